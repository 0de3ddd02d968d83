#include "platform/render/render_system.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <numeric>

#include "platform/core/log_stream.h"
#include "platform/render/camera.h"
#include "platform/render/opengl_probe.h"
#include "platform/render/software_blit.h"
#include "platform/window/screen.h"
#include "platform/window/window.h"

namespace eng {
namespace {
// SDL's software rasteriser sums its triangle edges in 32-bit fixed point: a triangle some
// thousands of pixels across (a tall card's middle on a supersampled phone screen) overflows them
// and it crashes. Triangles larger than this go in as four smaller ones, as often as needed; the
// texture and colour are interpolated linearly, as the rasteriser would.
constexpr float kMaxTriangleSide = 1024;

SDL_Vertex Midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
  auto mid = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((x + y + 1) / 2); };
  return {{(a.position.x + b.position.x) * 0.5f, (a.position.y + b.position.y) * 0.5f},
          {mid(a.color.r, b.color.r), mid(a.color.g, b.color.g), mid(a.color.b, b.color.b), mid(a.color.a, b.color.a)},
          {(a.tex_coord.x + b.tex_coord.x) * 0.5f, (a.tex_coord.y + b.tex_coord.y) * 0.5f}};
}

void PushTriangle(std::vector<SDL_Vertex>& verts, std::vector<int>& indices, int a, int b, int c) {
  const SDL_FPoint pa = verts[static_cast<std::size_t>(a)].position, pb = verts[static_cast<std::size_t>(b)].position,
                   pc = verts[static_cast<std::size_t>(c)].position;
  const float width = std::max({pa.x, pb.x, pc.x}) - std::min({pa.x, pb.x, pc.x});
  const float height = std::max({pa.y, pb.y, pc.y}) - std::min({pa.y, pb.y, pc.y});
  if (!(width > kMaxTriangleSide || height > kMaxTriangleSide)) {
    indices.insert(indices.end(), {a, b, c});
    return;
  }
  const int ab = static_cast<int>(verts.size());
  const SDL_Vertex mab = Midpoint(verts[static_cast<std::size_t>(a)], verts[static_cast<std::size_t>(b)]);
  const SDL_Vertex mbc = Midpoint(verts[static_cast<std::size_t>(b)], verts[static_cast<std::size_t>(c)]);
  const SDL_Vertex mca = Midpoint(verts[static_cast<std::size_t>(c)], verts[static_cast<std::size_t>(a)]);
  verts.insert(verts.end(), {mab, mbc, mca});
  const int bc = ab + 1, ca = ab + 2;
  PushTriangle(verts, indices, a, ab, ca);
  PushTriangle(verts, indices, ab, b, bc);
  PushTriangle(verts, indices, ca, bc, c);
  PushTriangle(verts, indices, ab, bc, ca);
}

SDL_Color ToSdl(Color c) {
  auto b = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// The smaller level of a texture that suits the size this item is drawn at. A filtering renderer
// takes the level nearest one texel per pixel; the software renderer samples the nearest texel,
// so it takes the next level up from the drawn size, never skipping texels (which would lose
// the anti-aliased edges).
int ChooseLevel(const Texture& tex, const SDL_Vertex* v, const int* idx, std::uint32_t indexCount, bool nearest) {
  if (tex.levelCount() <= 1 || indexCount < 3) return 0;
  float best = 0;
  for (int e = 0; e < 2; ++e) {
    const SDL_Vertex& a = v[idx[e]];
    const SDL_Vertex& b = v[idx[e + 1]];
    float px = std::hypot(b.position.x - a.position.x, b.position.y - a.position.y);
    float tx = std::hypot((b.tex_coord.x - a.tex_coord.x) * static_cast<float>(tex.width()),
                          (b.tex_coord.y - a.tex_coord.y) * static_cast<float>(tex.height()));
    if (px > 1e-3f) best = std::max(best, tx / px);
  }
  if (best <= 1.0f) return 0;
  const float l = std::log2(best);
  return std::clamp(static_cast<int>(nearest ? std::ceil(l - 0.05f) : std::floor(l + 0.4f)), 0, tex.levelCount() - 1);
}
}  // namespace

struct RenderSystem::FlushScratch {
  std::vector<float> depth;
  std::vector<std::uint32_t> order;
  std::vector<SDL_Vertex> batchVerts;
  std::vector<int> batchIdx;
  std::vector<SDL_Vertex> itemVerts;
  std::vector<int> directIdx;
};

// A quad whose corners make an upright rectangle on the target, in one colour.
struct QuadShape {
  bool rect = false;
  bool opaque = false;
  int topLeft = 0, bottomRight = 0, other1 = 0, other2 = 0;  // vertex numbers
};

// Two triangles over four vertices that form an upright rectangle (any corner order), all of
// one colour. The software renderer treats such quads as rectangles when they are split along
// the top-left to bottom-right diagonal; other quads and meshes are left as they are.
static QuadShape ClassifyQuad(const std::vector<SDL_Vertex>& v, const int* idx, std::uint32_t indexCount) {
  QuadShape q;
  if (v.size() != 4 || indexCount != 6) return q;
  bool used[4] = {false, false, false, false};
  for (std::uint32_t k = 0; k < 6; ++k) {
    if (idx[k] < 0 || idx[k] > 3) return q;
    used[idx[k]] = true;
  }
  if (!(used[0] && used[1] && used[2] && used[3])) return q;
  const SDL_Color c = v[0].color;
  for (const SDL_Vertex& p : v)
    if (p.color.r != c.r || p.color.g != c.g || p.color.b != c.b || p.color.a != c.a) return q;
  float minX = v[0].position.x, maxX = minX, minY = v[0].position.y, maxY = minY;
  for (const SDL_Vertex& p : v) {
    minX = std::min(minX, p.position.x);
    maxX = std::max(maxX, p.position.x);
    minY = std::min(minY, p.position.y);
    maxY = std::max(maxY, p.position.y);
  }
  if (!(maxX > minX && maxY > minY)) return q;
  int tl = -1, br = -1, others[2] = {-1, -1}, n = 0;
  for (int i = 0; i < 4; ++i) {
    const SDL_FPoint p = v[static_cast<std::size_t>(i)].position;
    const bool onX = p.x == minX || p.x == maxX, onY = p.y == minY || p.y == maxY;
    if (!onX || !onY) return q;
    if (p.x == minX && p.y == minY) tl = i;
    else if (p.x == maxX && p.y == maxY) br = i;
    else if (n < 2) others[n++] = i;
  }
  if (tl < 0 || br < 0 || n != 2) return q;
  q.rect = true;
  q.opaque = c.a == 255;
  q.topLeft = tl;
  q.bottomRight = br;
  q.other1 = others[0];
  q.other2 = others[1];
  return q;
}

RenderSystem::RenderSystem() = default;

RenderSystem::~RenderSystem() {
  const bool hadTarget = _renderer != nullptr;
  ReleaseTarget();
  // The next engine (the next test) starts from the default screen, not this target's size.
  if (hadTarget) Screen::ResetDefaults();
}

void RenderSystem::ReleaseTarget() {
  _stretches.Clear();
  if (_renderer) {
    Texture::ForgetRenderer(_renderer);
    SDL_DestroyRenderer(_renderer);
    _renderer = nullptr;
  }
  if (_surface) {
    SDL_FreeSurface(_surface);
    _surface = nullptr;
  }
  _window = nullptr;
}

bool RenderSystem::InitOffscreen(int width, int height, int supersample, std::string* error) {
  ReleaseTarget();
  width = std::max(width, 1);
  height = std::max(height, 1);
  _supersample = std::clamp(supersample, 1, 4);
  _surface = SDL_CreateRGBSurfaceWithFormat(0, width * _supersample, height * _supersample, 32, SDL_PIXELFORMAT_RGBA32);
  if (_surface) _renderer = SDL_CreateSoftwareRenderer(_surface);
  if (!_renderer) {
    std::string why = std::string("Cannot create the offscreen renderer: ") + SDL_GetError();
    if (error) *error = why;
    LogStream::EngineLog(why);
    ReleaseTarget();
    return false;
  }
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
  _nearestSampling = true;
  _softwareRasteriser = true;
  UpdateTargetSize();
  return true;
}

bool RenderSystem::InitOnWindow(Window& window, WindowRenderer choice, std::string* error) {
  ReleaseTarget();
  const bool software = choice == WindowRenderer::Software ||
                        (choice == WindowRenderer::Auto && OnlySoftwareOpenGL(window.handle()));
  if (!software) {
    Uint32 flags = SDL_RENDERER_ACCELERATED;
    if (window.vsync()) flags |= SDL_RENDERER_PRESENTVSYNC;
    _renderer = SDL_CreateRenderer(window.handle(), -1, flags);
  }
  if (!_renderer) {
    // The window's own surface, shown with the display server's shared memory. SDL would otherwise
    // test for a GPU to present it with by opening an OpenGL context, loading the very rasteriser
    // this renderer is chosen to avoid.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    _renderer = SDL_CreateRenderer(window.handle(), -1, SDL_RENDERER_SOFTWARE);
  }
  if (!_renderer) {
    if (error) *error = std::string("Cannot create a renderer for the window: ") + SDL_GetError();
    return false;
  }
  _window = &window;
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(_renderer, &info);
  _nearestSampling = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  _softwareRasteriser = _nearestSampling;
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
  UpdateTargetSize();
  return true;
}

void RenderSystem::OnWindowClosing(Window& window) {
  if (_window == &window) ReleaseTarget();
}

void RenderSystem::UpdateTargetSize() {
  if (!_renderer) return;
  int w = 0, h = 0;
  if (_surface) {
    w = _surface->w / _supersample;
    h = _surface->h / _supersample;
  } else {
    SDL_GetRendererOutputSize(_renderer, &w, &h);
  }
  if (w > 0 && h > 0 && (w != _width || h != _height)) {
    _width = w;
    _height = h;
    if (_window) _window->UpdateScreenSize();
    Screen::SetSize(w, h);
  }
}

bool RenderSystem::Registered(const Drawable& d) const {
  // A slot from an earlier render system (an engine before this one) does not count.
  const int i = d._renderSlot.index;
  return i >= 0 && static_cast<std::size_t>(i) < _drawables.size() && _drawables[static_cast<std::size_t>(i)] == &d;
}

void RenderSystem::AddDrawable(Drawable* d) {
  if (!d || Registered(*d)) return;
  d->_renderSlot.index = static_cast<int>(_drawables.size());
  _drawables.push_back(d);
}

void RenderSystem::RemoveDrawable(Drawable* d) {
  if (!d || !Registered(*d)) return;
  _drawables[static_cast<std::size_t>(d->_renderSlot.index)] = nullptr;
  d->_renderSlot.index = -1;
  ++_drawableHoles;
  // Without frames drawn (headless), the list is closed up once it is half holes.
  if (_drawableHoles * 2 > _drawables.size()) CloseDrawableHoles();
  // Removed while the frame draws (one drawable switching another off): skip it this frame.
  if (_drawing) std::replace(_drawOrder.begin(), _drawOrder.end(), d, static_cast<Drawable*>(nullptr));
}

void RenderSystem::CloseDrawableHoles() {
  if (_drawableHoles == 0) return;
  std::size_t kept = 0;
  for (Drawable* d : _drawables) {
    if (!d) continue;
    d->_renderSlot.index = static_cast<int>(kept);
    _drawables[kept++] = d;
  }
  _drawables.resize(kept);
  _drawableHoles = 0;
}

void RenderSystem::Render() {
  if (!_enabled || !_renderer) {
    _list.Clear();
    return;
  }
  UpdateTargetSize();
  Texture::AdvanceUseClock();
  // In place, keeping its room; an insertion sort keeps registration order among equals and costs
  // next to nothing on a list that is nearly sorted already.
  CloseDrawableHoles();
  _drawOrder.assign(_drawables.begin(), _drawables.end());
  for (std::size_t i = 1; i < _drawOrder.size(); ++i)
    for (std::size_t j = i; j > 0 && _drawOrder[j]->drawOrder() < _drawOrder[j - 1]->drawOrder(); --j)
      std::swap(_drawOrder[j], _drawOrder[j - 1]);
  _drawing = true;
  for (Drawable* d : _drawOrder)
    if (d) Guarded(dynamic_cast<const Component*>(d), "Draw", [&] { d->Draw(_list); });
  _drawing = false;
  _stats = Flush(_list);
  _stretches.EndFrame();
  // The frame's list is kept so that a window screenshot can draw it again offscreen.
  std::swap(_list, _lastList);
  _list.Clear();
  ++_framesRendered;
  if (!_surface) SDL_RenderPresent(_renderer);
}

RenderStats RenderSystem::Flush(const DrawList& list) {
  RenderStats stats;
  const auto& items = list.items();
  const auto& verts = list.vertices();
  const auto& indices = list.indices();
  stats.items = static_cast<int>(items.size());

  Camera* cam = Camera::main();
  Color bg = cam ? cam->backgroundColor : Color::Black();
  SDL_Color c = ToSdl(bg);
  SDL_RenderSetClipRect(_renderer, nullptr);

  // Depth of world items (mean z of their vertices) for back-to-front ties.
  // The working lists are the system's own, reused frame after frame.
  if (!_scratchLists) _scratchLists = std::make_unique<FlushScratch>();
  FlushScratch& scratch = *_scratchLists;
  std::vector<float>& depth = scratch.depth;
  depth.assign(items.size(), 0.0f);
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].key.space == DrawSpace::World) {
      float z = 0;
      for (std::uint32_t k = 0; k < items[i].vertexCount; ++k) z += verts[items[i].firstVertex + k].position.z;
      depth[i] = z / static_cast<float>(std::max<std::uint32_t>(items[i].vertexCount, 1));
    }
  std::vector<std::uint32_t>& order = scratch.order;
  order.resize(items.size());
  std::iota(order.begin(), order.end(), 0u);
  // Submission order (the sequence) breaks every tie, so this order is total and an unstable sort
  // gives the stable one's result without its buffer.
  std::sort(order.begin(), order.end(), [&](std::uint32_t ia, std::uint32_t ib) {
    const auto& a = items[ia];
    const auto& b = items[ib];
    if (a.key.space != b.key.space) return a.key.space < b.key.space;
    if (a.key.layer != b.key.layer) return a.key.layer < b.key.layer;
    if (a.key.order != b.key.order) return a.key.order < b.key.order;
    if (a.key.space == DrawSpace::World) {
      if (depth[ia] != depth[ib]) return depth[ia] > depth[ib];
      // World sprites of one order and depth have no defined stacking: grouping them by texture
      // lets a field of dots and coins draw in two calls. The screen keeps submission order (a UI
      // child draws over its earlier siblings).
      const std::uint64_t ta = a.texture ? a.texture->id() : 0, tb = b.texture ? b.texture->id() : 0;
      if (ta != tb) return ta < tb;
    }
    return a.sequence < b.sequence;
  });

  const float W = static_cast<float>(_width), H = static_cast<float>(_height);
  const float ss = static_cast<float>(_supersample);
  std::vector<SDL_Vertex>& batchVerts = scratch.batchVerts;
  std::vector<int>& batchIdx = scratch.batchIdx;
  std::vector<SDL_Vertex>& itemVerts = scratch.itemVerts;
  batchVerts.clear();
  batchIdx.clear();
  SDL_Texture* batchTex = nullptr;
  int batchClip = -2;
  bool batchOpen = false;

  auto ClipRect = [&](int clipIndex) {
    const Rect& r = list.clips()[static_cast<std::size_t>(clipIndex)];
    return SDL_Rect{static_cast<int>(std::floor(r.x * ss)), static_cast<int>(std::floor((H - (r.y + r.height)) * ss)),
                    static_cast<int>(std::ceil(r.width * ss)), static_cast<int>(std::ceil(r.height * ss))};
  };
  auto SetClip = [&](int clipIndex) {
    if (clipIndex >= 0) {
      const SDL_Rect clip = ClipRect(clipIndex);
      SDL_RenderSetClipRect(_renderer, &clip);
    } else {
      SDL_RenderSetClipRect(_renderer, nullptr);
    }
  };
  auto flushBatch = [&] {
    if (!batchOpen || batchIdx.empty()) {
      batchVerts.clear();
      batchIdx.clear();
      return;
    }
    SetClip(batchClip);
    SDL_RenderGeometry(_renderer, batchTex, batchVerts.data(), static_cast<int>(batchVerts.size()), batchIdx.data(),
                       static_cast<int>(batchIdx.size()));
    ++stats.geometryCalls;
    stats.vertices += static_cast<int>(batchVerts.size());
    batchVerts.clear();
    batchIdx.clear();
  };

  // On the software renderer, a screen item that paints every pixel opaque (a screen's floor)
  // hides all that came before it: the clear and those items are not drawn at all.
  std::size_t first = 0;
  if (_softwareRasteriser && _softwareShortcuts)
    for (std::size_t k = order.size(); k-- > 0;)
      if (CoversTargetOpaquely(list, items[order[k]])) {
        first = k;
        break;
      }
  if (first == 0) {
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, 255);
    SDL_RenderClear(_renderer);
  }

  for (std::size_t position = first; position < order.size(); ++position) {
    const std::uint32_t i = order[position];
    const auto& item = items[i];
    itemVerts.resize(item.vertexCount);
    bool culled = false;
    // A texture that grew since the item was submitted keeps its pixels in place: scale the uvs.
    float uScale = 1, vScale = 1;
    if (item.texture && item.textureWidth > 0 && item.textureHeight > 0 && item.texture->width() > 0 &&
        item.texture->height() > 0) {
      uScale = static_cast<float>(item.textureWidth) / static_cast<float>(item.texture->width());
      vScale = static_cast<float>(item.textureHeight) / static_cast<float>(item.texture->height());
    }
    for (std::uint32_t k = 0; k < item.vertexCount; ++k) {
      const DrawVertex& dv = verts[item.firstVertex + k];
      SDL_Vertex& sv = itemVerts[k];
      if (item.key.space == DrawSpace::World) {
        if (!cam) {
          culled = true;
          break;
        }
        Vector3 s = cam->WorldToScreenPoint(dv.position);
        if (s.z < cam->nearClipPlane || s.z > cam->farClipPlane) {
          culled = true;
          break;
        }
        sv.position = {s.x * ss, (H - s.y) * ss};
      } else {
        sv.position = {dv.position.x * ss, (H - dv.position.y) * ss};
      }
      sv.tex_coord = {dv.uv.x * uScale, dv.uv.y * vScale};
      sv.color = ToSdl(dv.color);
    }
    if (culled) continue;
    // Items wholly outside the target cost nothing further.
    constexpr float kInf = std::numeric_limits<float>::infinity();
    float minX = kInf, minY = kInf, maxX = -kInf, maxY = -kInf;
    for (const SDL_Vertex& sv : itemVerts) {
      minX = std::min(minX, sv.position.x);
      maxX = std::max(maxX, sv.position.x);
      minY = std::min(minY, sv.position.y);
      maxY = std::max(maxY, sv.position.y);
    }
    if (maxX < 0 || maxY < 0 || minX > W * ss || minY > H * ss) continue;

    const int* idx = indices.data() + item.firstIndex;
    SDL_Texture* tex = nullptr;
    int level = 0;
    if (item.texture) {
      level = ChooseLevel(*item.texture, itemVerts.data(), idx, item.indexCount, _nearestSampling);
      tex = item.texture->Resolve(_renderer, level);
      if (!tex) continue;
    }
    QuadShape quad;
    if (_softwareRasteriser) {
      quad = ClassifyQuad(itemVerts, idx, item.indexCount);
      if (quad.rect && !tex && quad.opaque) {
        // An opaque fill (the field, its grid, panels) is a plain rectangle fill, without blending.
        flushBatch();
        batchOpen = false;
        SetClip(item.clip);
        FillOpaqueRect(itemVerts, quad);
        ++stats.geometryCalls;
        ++stats.drawnItems;
        continue;
      }
      SoftwareCopy copy;
      const SDL_Rect clip = item.clip >= 0 ? ClipRect(item.clip) : SDL_Rect{};
      const SDL_Rect* clipOrNull = item.clip >= 0 ? &clip : nullptr;
      Rgba8 texel;
      if (_softwareShortcuts && tex && quad.rect && SoftwareCopyOf(tex, clipOrNull, itemVerts, quad, copy)) {
        const SDL_Color tint = itemVerts.front().color;
        software::Target target;
        if (item.texture->Uniform(level, &texel)) {
          // A plain sprite (the floor, a bar, a dim backdrop): every pixel of SDL's stretch comes out
          // the same texel, blended alike; drawn as that blend over the rectangle.
          const Uint8 bytes[4] = {texel.r, texel.g, texel.b, texel.a};
          if (software::DescribeTarget(copy.surface, clipOrNull, target)) {
            flushBatch();
            batchOpen = false;
            SDL_RenderFlush(_renderer);
            if (software::BlendUniformRect(target, copy.dst, bytes, tint)) {
              ++stats.geometryCalls;
              ++stats.drawnItems;
              continue;
            }
          }
        } else if (copy.stretched) {
          // A sprite drawn at another size (a glyph, a circle): SDL's stretch of it, kept from
          // frame to frame (or made in the cache's scratch image), blended as SDL blends its own.
          const StretchCache::Key key{item.texture->id(), item.texture->contentStamp(), tex, copy.src, copy.dst.w, copy.dst.h};
          if (const StretchCache::Image stretched = _stretches.Get(key)) {
            flushBatch();
            batchOpen = false;
            SDL_RenderFlush(_renderer);
            SDL_Surface* from = stretched.surface;
            const software::Source image{static_cast<const Uint8*>(from->pixels), from->pitch, stretched.rect.w,
                                         stretched.rect.h};
            if (!software::DescribeTarget(copy.surface, clipOrNull, target) ||
                !software::BlendTintedImage(target, copy.dst, image, tint)) {
              SDL_SetSurfaceColorMod(from, tint.r, tint.g, tint.b);
              SDL_SetSurfaceAlphaMod(from, tint.a);
              SDL_SetClipRect(copy.surface, clipOrNull);
              SDL_Rect part = stretched.rect, at = copy.dst;
              SDL_BlitSurface(from, &part, copy.surface, &at);
            }
            ++stats.geometryCalls;
            ++stats.drawnItems;
            continue;
          }
        }
      }
      if (_softwareShortcuts && tex && !quad.rect) {
        // Textured triangles (a nine-slice panel, a turned sprite): drawn straight onto the
        // target, the same pixels without SDL's slow per-pixel path.
        software::Target target;
        if (PrepareDirectTriangles(clipOrNull, itemVerts, idx, item.indexCount, target)) {
          flushBatch();  // everything submitted before draws first
          batchOpen = false;
          if (DrawDirectTriangles(tex, target, itemVerts)) {
            ++stats.geometryCalls;
            ++stats.drawnItems;
            continue;
          }
        }
      }
    }
    if (!batchOpen || tex != batchTex || item.clip != batchClip) {
      flushBatch();
      if (batchOpen) ++stats.textureSwitches;
      batchTex = tex;
      batchClip = item.clip;
      batchOpen = true;
    }
    const int base = static_cast<int>(batchVerts.size());
    if (quad.rect) {
      // Whole pixels, as the rasteriser would truncate them: the rectangle copy then covers the
      // pixels the two triangles would.
      for (SDL_Vertex& sv : itemVerts) sv.position = {std::trunc(sv.position.x), std::trunc(sv.position.y)};
    }
    batchVerts.insert(batchVerts.end(), itemVerts.begin(), itemVerts.end());
    if (quad.rect) {
      // Split along the top-left to bottom-right diagonal: the software renderer copies such a
      // pair of triangles as one rectangle instead of rasterising two.
      for (int k : {quad.topLeft, quad.other1, quad.bottomRight, quad.topLeft, quad.bottomRight, quad.other2})
        batchIdx.push_back(base + k);
    } else if (_softwareRasteriser) {
      for (std::uint32_t k = 0; k + 2 < item.indexCount; k += 3)
        PushTriangle(batchVerts, batchIdx, base + idx[k], base + idx[k + 1], base + idx[k + 2]);
    } else {
      for (std::uint32_t k = 0; k < item.indexCount; ++k) batchIdx.push_back(base + idx[k]);
    }
    ++stats.drawnItems;
  }
  flushBatch();
  SDL_RenderSetClipRect(_renderer, nullptr);
  SDL_RenderFlush(_renderer);
  return stats;
}

bool RenderSystem::PrepareDirectTriangles(const SDL_Rect* clip, std::vector<SDL_Vertex>& verts, const int* idx,
                                          std::uint32_t indexCount, software::Target& target) {
  // One colour over the whole item, as the direct blitter draws it, and texels inside the texture
  // (SDL would read past it).
  const SDL_Color c = verts.front().color;
  for (const SDL_Vertex& v : verts) {
    if (v.color.r != c.r || v.color.g != c.g || v.color.b != c.b || v.color.a != c.a) return false;
    if (!(v.tex_coord.x >= 0 && v.tex_coord.x <= 1 && v.tex_coord.y >= 0 && v.tex_coord.y <= 1)) return false;
  }
  // Only onto the surface itself: a target texture (a window screenshot) is left to SDL.
  if (SDL_GetRenderTarget(_renderer)) return false;
  SDL_Surface* surface = _surface ? _surface : (_window ? SDL_GetWindowSurface(_window->handle()) : nullptr);
  if (!software::DescribeTarget(surface, clip, target)) return false;
  // The same triangles SDL would get, large ones split alike; pairs that SDL would copy as one
  // rectangle stay with SDL.
  std::vector<int>& tri = _scratchLists->directIdx;
  tri.clear();
  for (std::uint32_t k = 0; k + 2 < indexCount; k += 3) PushTriangle(verts, tri, idx[k], idx[k + 1], idx[k + 2]);
  int prev[3] = {-1, -1, -1};
  for (std::size_t k = 0; k + 2 < tri.size(); k += 3) {
    if (software::SdlTakesPairAsRectangle(verts.data(), prev, tri[k], tri[k + 1], tri[k + 2])) return false;
    prev[0] = tri[k], prev[1] = tri[k + 1], prev[2] = tri[k + 2];
  }
  return true;
}

bool RenderSystem::CoversTargetOpaquely(const DrawList& list, const DrawList::Item& item) const {
  if (item.key.space != DrawSpace::Screen || item.clip >= 0 || item.vertexCount != 4 || item.indexCount != 6) return false;
  const DrawVertex* v = list.vertices().data() + item.firstVertex;
  // One opaque colour, and a texture (if any) of one opaque texel: drawn by our own fills.
  for (int k = 0; k < 4; ++k)
    if (!(v[k].color.a >= 1.0f) || !(v[k].color == v[0].color)) return false;
  Rgba8 texel;
  if (item.texture && !(item.texture->Uniform(0, &texel) && texel.a == 255 && item.texture->levelCount() >= 1)) return false;
  // An upright rectangle whose whole pixels take in the whole target.
  const float ss = static_cast<float>(_supersample), H = static_cast<float>(_height);
  float minX = v[0].position.x, maxX = minX, minY = v[0].position.y, maxY = minY;
  for (int k = 1; k < 4; ++k) {
    minX = std::min(minX, v[k].position.x), maxX = std::max(maxX, v[k].position.x);
    minY = std::min(minY, v[k].position.y), maxY = std::max(maxY, v[k].position.y);
  }
  for (int k = 0; k < 4; ++k) {
    const bool onX = v[k].position.x == minX || v[k].position.x == maxX, onY = v[k].position.y == minY || v[k].position.y == maxY;
    if (!onX || !onY) return false;
  }
  const float left = std::trunc(minX * ss), right = std::trunc(maxX * ss);
  const float top = std::trunc((H - maxY) * ss), bottom = std::trunc((H - minY) * ss);
  return left <= 0 && top <= 0 && right >= static_cast<float>(_width) * ss && bottom >= H * ss;
}

bool RenderSystem::SoftwareCopyOf(SDL_Texture* texture, const SDL_Rect* clip, const std::vector<SDL_Vertex>& verts,
                                  const QuadShape& quad, SoftwareCopy& copy) {
  if (SDL_GetRenderTarget(_renderer)) return false;
  copy.surface = _surface ? _surface : (_window ? SDL_GetWindowSurface(_window->handle()) : nullptr);
  if (!copy.surface) return false;
  // The source and destination rectangles as SDL derives them from the two triangles.
  int tw = 0, th = 0;
  if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0) return false;
  const SDL_Vertex& a = verts[static_cast<std::size_t>(quad.topLeft)];
  const SDL_Vertex& b = verts[static_cast<std::size_t>(quad.bottomRight)];
  const float ftw = static_cast<float>(tw), fth = static_cast<float>(th);
  SDL_Rect& src = copy.src;
  src = {static_cast<int>(a.tex_coord.x * ftw), static_cast<int>(a.tex_coord.y * fth), 0, 0};
  src.w = static_cast<int>(b.tex_coord.x * ftw - static_cast<float>(src.x));
  src.h = static_cast<int>(b.tex_coord.y * fth - static_cast<float>(src.y));
  if (src.w <= 0 || src.h <= 0) return false;  // a flip or a sliver: SDL takes other paths
  const SDL_Rect whole{0, 0, tw, th};
  if (!SDL_IntersectRect(&src, &whole, &src)) return false;
  // SDL takes the pair for a copy only with every u inside the texture.
  for (const SDL_Vertex& v : verts)
    if (!(v.tex_coord.x >= 0 && v.tex_coord.x <= 1)) return false;
  // Corners in whole pixels, as the batch hands them to SDL.
  const int x0 = static_cast<int>(a.position.x), y0 = static_cast<int>(a.position.y);
  copy.dst = {x0, y0, static_cast<int>(b.position.x) - x0, static_cast<int>(b.position.y) - y0};
  const SDL_Rect& dst = copy.dst;
  if (dst.w <= 0 || dst.h <= 0) return false;
  copy.stretched = src.w != dst.w || src.h != dst.h;
  // Hanging off the surface, SDL stretches the whole copy first and blits that, clipped; inside it,
  // SDL stretches only what the clip leaves, rounding its own edges: such a cut copy is left to it.
  const bool crossesEdge = dst.x < 0 || dst.y < 0 || dst.x + dst.w > copy.surface->w || dst.y + dst.h > copy.surface->h;
  if (copy.stretched && !crossesEdge && clip) {
    SDL_Rect inside;
    if (!SDL_IntersectRect(&dst, clip, &inside) || !SDL_RectEquals(&inside, &dst)) return false;
  }
  return true;
}

bool RenderSystem::DrawDirectTriangles(SDL_Texture* texture, const software::Target& target,
                                       const std::vector<SDL_Vertex>& verts) {
  int width = 0, height = 0, pitch = 0;
  void* pixels = nullptr;
  if (SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) != 0) return false;
  SDL_RenderFlush(_renderer);  // the queue lands on the surface before these pixels do
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
  const software::Source source{static_cast<const Uint8*>(pixels), pitch, width, height};
  const std::vector<int>& tri = _scratchLists->directIdx;
  for (std::size_t k = 0; k + 2 < tri.size(); k += 3)
    software::BlitTriangle(source, target, verts[static_cast<std::size_t>(tri[k])], verts[static_cast<std::size_t>(tri[k + 1])],
                           verts[static_cast<std::size_t>(tri[k + 2])]);
  SDL_UnlockTexture(texture);
  return true;
}

void RenderSystem::FillOpaqueRect(const std::vector<SDL_Vertex>& v, const QuadShape& quad) {
  // The same pixels the triangles would cover: the software rasteriser truncates corners to whole
  // pixels and fills the pixels whose centres lie inside.
  const SDL_FPoint a = v[static_cast<std::size_t>(quad.topLeft)].position;
  const SDL_FPoint b = v[static_cast<std::size_t>(quad.bottomRight)].position;
  const int x0 = static_cast<int>(a.x), y0 = static_cast<int>(a.y);
  const int x1 = static_cast<int>(b.x), y1 = static_cast<int>(b.y);
  if (x1 <= x0 || y1 <= y0) return;
  const SDL_Color c = v[0].color;
  const SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, 255);
  SDL_RenderFillRect(_renderer, &r);
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

PixelBuffer RenderSystem::ReadPixels() {
  if (!_renderer) return {};
  if (_surface) {
    SDL_RenderFlush(_renderer);
    PixelBuffer full(_surface->w, _surface->h);
    SDL_LockSurface(_surface);
    for (int y = 0; y < _surface->h; ++y)
      std::memcpy(&full.at(0, y), static_cast<const Uint8*>(_surface->pixels) + y * _surface->pitch,
                  static_cast<std::size_t>(_surface->w) * 4);
    SDL_UnlockSurface(_surface);
    if (_supersample == 1) return full;
    // The frame was drawn larger; averaging each block gives its edges their anti-aliasing.
    const int k = _supersample;
    PixelBuffer out(_width, _height);
    for (int y = 0; y < _height; ++y)
      for (int x = 0; x < _width; ++x) {
        int sum[4] = {0, 0, 0, 0};
        for (int dy = 0; dy < k; ++dy)
          for (int dx = 0; dx < k; ++dx) {
            const Rgba8& p = full.at(x * k + dx, y * k + dy);
            sum[0] += p.r; sum[1] += p.g; sum[2] += p.b; sum[3] += p.a;
          }
        const int n = k * k;
        out.at(x, y) = {static_cast<std::uint8_t>((sum[0] + n / 2) / n), static_cast<std::uint8_t>((sum[1] + n / 2) / n),
                        static_cast<std::uint8_t>((sum[2] + n / 2) / n), static_cast<std::uint8_t>((sum[3] + n / 2) / n)};
      }
    return out;
  }
  if (_framesRendered == 0) return {};
  // The presented image is gone: draw the last frame's list again into a texture and read that.
  SDL_Texture* target =
      SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, _width, _height);
  if (!target) return {};
  PixelBuffer out(_width, _height);
  SDL_SetRenderTarget(_renderer, target);
  Flush(_lastList);
  int rc = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.pixels.data(), _width * 4);
  SDL_SetRenderTarget(_renderer, nullptr);
  SDL_DestroyTexture(target);
  if (rc != 0) return {};
  return out;
}

bool RenderSystem::SaveScreenshot(const std::string& path, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = why;
    LogStream::EngineLog(why);
    return false;
  };
  if (!_renderer) return fail("No render target to take a screenshot of");
  PixelBuffer px = ReadPixels();
  if (px.empty()) return fail("The frame could not be read");
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.pixels.data(), px.width, px.height, 32, px.width * 4,
                                                      SDL_PIXELFORMAT_RGBA32);
  if (!s) return fail(std::string("Cannot wrap the frame: ") + SDL_GetError());
  int rc = IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  if (rc != 0) return fail("Cannot write " + path + ": " + IMG_GetError());
  return true;
}

std::string RenderSystem::rendererName() const {
  SDL_RendererInfo info{};
  if (!_renderer || SDL_GetRendererInfo(_renderer, &info) != 0 || !info.name) return {};
  return info.name;
}

RenderSystem& CreateOffscreenRenderer(int width, int height, int supersample) {
  RenderSystem& rs = Engine::Get().System<RenderSystem>();
  rs.InitOffscreen(width, height, supersample);
  return rs;
}

RenderSystem* CreateWindowRenderer(Window& window, WindowRenderer choice, std::string* error) {
  RenderSystem& rs = Engine::Get().System<RenderSystem>();
  return rs.InitOnWindow(window, choice, error) ? &rs : nullptr;
}

}  // namespace eng
