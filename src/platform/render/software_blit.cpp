#include "platform/render/software_blit.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng::software {
namespace {

// SDL's rasteriser works in fixed point with one fractional bit: corners are whole pixels times two,
// and pixel centres fall on odd numbers.
constexpr int kFixedOne = 2;

struct Point {
  int x, y;
};

// (b - a) x (c - a), as SDL's rasteriser computes its edge functions (in 32 bits).
int Cross(Point a, Point b, int cx, int cy) { return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x); }

// Edges on the top or the left own their pixel centres, the others do not (SDL's bias of -1).
bool IsTopLeft(Point a, Point b, bool clockwise) {
  if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
  return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

std::int64_t FloorDiv(std::int64_t n, std::int64_t d) {  // d > 0
  std::int64_t q = n / d;
  if ((n % d) != 0 && n < 0) --q;
  return q;
}

// A value n / d stepped by a constant, without dividing at each step: q = floor(n / d), 0 <= r < d.
struct SteppedQuotient {
  std::int64_t q = 0, r = 0, stepQ = 0, stepR = 0, d = 1;
  SteppedQuotient(std::int64_t n, std::int64_t step, std::int64_t divisor) : d(divisor) {
    q = FloorDiv(n, d);
    r = n - q * d;
    stepQ = FloorDiv(step, d);
    stepR = step - stepQ * d;
  }
  void Step() {
    q += stepQ;
    r += stepR;
    if (r >= d) {
      r -= d;
      ++q;
    }
  }
};

struct Tint {
  unsigned r, g, b, a;
};

template <int R, int G, int B, int A>  // channel shifts; A < 0: no alpha channel
struct FixedLayout {
  static constexpr int r = R, g = G, b = B, a = A;
};
struct RuntimeLayout {
  int r, g, b, a;
};

// One row's covered pixels: each texel tinted and blended as SDL blends it (modulate the colour,
// then the alpha, premultiply, then source plus (255 - alpha) of the destination), in integers.
// Blends one premultiplied colour over `count` pixels four at a time, SDL's arithmetic exactly
// (x / 255 as (x + 1 + (x >> 8)) >> 8, which agrees for every product of two bytes); returns how
// many it did (the rest, fewer than four, are left to the caller).
template <class Layout>
int BlendConstantRun(Layout layout, Uint32* p, int count, unsigned sr, unsigned sg, unsigned sb, unsigned sa) {
#if defined(__SSE2__) && SDL_BYTEORDER == SDL_LIL_ENDIAN
  const int rs = layout.r, gs = layout.g, bs = layout.b, as = layout.a;
  if (count < 4) return 0;
  // Per byte of a pixel: what the source adds, and whether the byte is kept (a window's unused
  // byte is written as 0, as SDL writes it).
  alignas(16) std::int16_t add[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  alignas(16) std::int16_t keepMask[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  for (int half = 0; half < 2; ++half) {
    add[half * 4 + rs / 8] = static_cast<std::int16_t>(sr);
    add[half * 4 + gs / 8] = static_cast<std::int16_t>(sg);
    add[half * 4 + bs / 8] = static_cast<std::int16_t>(sb);
    keepMask[half * 4 + rs / 8] = keepMask[half * 4 + gs / 8] = keepMask[half * 4 + bs / 8] = -1;
    if (as >= 0) {
      add[half * 4 + as / 8] = static_cast<std::int16_t>(sa);
      keepMask[half * 4 + as / 8] = -1;
    }
  }
  const __m128i addV = _mm_load_si128(reinterpret_cast<const __m128i*>(add));
  const __m128i maskV = _mm_load_si128(reinterpret_cast<const __m128i*>(keepMask));
  const __m128i keepV = _mm_set1_epi16(static_cast<short>(255 - sa)), one = _mm_set1_epi16(1), zero = _mm_setzero_si128();
  auto blend = [&](__m128i d) {  // 2 pixels as 8 16-bit lanes
    const __m128i m = _mm_mullo_epi16(d, keepV);
    const __m128i q = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(m, one), _mm_srli_epi16(m, 8)), 8);
    return _mm_and_si128(_mm_add_epi16(q, addV), maskV);
  };
  int k = 0;
  for (; k + 4 <= count; k += 4) {
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k));
    const __m128i lo = blend(_mm_unpacklo_epi8(d, zero)), hi = blend(_mm_unpackhi_epi8(d, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + k), _mm_packus_epi16(lo, hi));
  }
  return k;
#else
  (void)layout, (void)p, (void)count, (void)sr, (void)sg, (void)sb, (void)sa;
  return 0;
#endif
}

// One row of an RGBA32 image blended 1:1 with a tint, two pixels at a time, SDL's arithmetic
// exactly (as in BlendConstantRun); returns how many pixels it did.
template <class Layout>
int BlendImageRow(Layout layout, Uint32* p, const Uint8* src, int count, const Tint& tint) {
#if defined(__SSE2__) && SDL_BYTEORDER == SDL_LIL_ENDIAN
  const int rs = layout.r, gs = layout.g, bs = layout.b, as = layout.a;
  const bool sameOrder = rs == 0 && gs == 8 && bs == 16, swapped = rs == 16 && gs == 8 && bs == 0;
  if (!(sameOrder || swapped) || (as >= 0 && as != 24) || count < 2) return 0;
  const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
  const __m128i tintV = _mm_set_epi16(static_cast<short>(tint.a), static_cast<short>(tint.b), static_cast<short>(tint.g),
                                      static_cast<short>(tint.r), static_cast<short>(tint.a), static_cast<short>(tint.b),
                                      static_cast<short>(tint.g), static_cast<short>(tint.r));
  const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
  const __m128i keepLanes = as >= 0 ? _mm_set1_epi16(-1) : _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
  const __m128i all255 = _mm_set1_epi16(255);
  auto div255 = [&](__m128i m) { return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(m, one), _mm_srli_epi16(m, 8)), 8); };
  int k = 0;
  for (; k + 2 <= count; k += 2) {
    __m128i s = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(src + k * 4)), zero);  // R G B A R G B A
    s = div255(_mm_mullo_epi16(s, tintV));                                                                 // tinted
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    // Premultiplied colour, the alpha itself in its lane.
    s = _mm_or_si128(_mm_andnot_si128(alphaLanes, div255(_mm_mullo_epi16(s, a))), _mm_and_si128(alphaLanes, a));
    if (swapped) s = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
    const __m128i d = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + k)), zero);
    const __m128i out = _mm_and_si128(_mm_add_epi16(s, div255(_mm_mullo_epi16(d, _mm_sub_epi16(all255, a)))), keepLanes);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p + k), _mm_packus_epi16(out, out));
  }
  return k;
#else
  (void)layout, (void)p, (void)src, (void)count, (void)tint;
  return 0;
#endif
}

template <class Layout>
void BlendSpan(Layout layout, Uint32* out, int count, const Source& src, SteppedQuotient& u, SteppedQuotient& v,
               const Tint& tint) {
  const int rs = layout.r, gs = layout.g, bs = layout.b, as = layout.a;
  const bool modColor = tint.r != 255 || tint.g != 255 || tint.b != 255;
  const bool modAlpha = tint.a != 255;
  const Uint32 rgbMask = (0xffu << rs) | (0xffu << gs) | (0xffu << bs);
  // `run` pixels from p on, blended with the texel at s.
  auto blend = [&](Uint32* p, int run, const Uint8* s) {
    unsigned sr = s[0], sg = s[1], sb = s[2], sa = s[3];
    if (modColor) {
      sr = sr * tint.r / 255;
      sg = sg * tint.g / 255;
      sb = sb * tint.b / 255;
    }
    if (modAlpha) sa = sa * tint.a / 255;
    if (sa < 255) {
      sr = sr * sa / 255;
      sg = sg * sa / 255;
      sb = sb * sa / 255;
    }
    if (sa == 255) {
      std::fill_n(p, run, (sr << rs) | (sg << gs) | (sb << bs) | (as >= 0 ? 0xffu << as : 0u));
    } else if (sa == 0) {
      if (as < 0)  // SDL writes the colour back without the unused byte
        for (int k = 0; k < run; ++k) p[k] &= rgbMask;
    } else {
      const unsigned keep = 255 - sa;
      for (int k = BlendConstantRun(layout, p, run, sr, sg, sb, sa); k < run; ++k) {
        const Uint32 d = p[k];
        Uint32 result = ((sr + keep * ((d >> rs) & 0xff) / 255) << rs) |
                        ((sg + keep * ((d >> gs) & 0xff) / 255) << gs) | ((sb + keep * ((d >> bs) & 0xff) / 255) << bs);
        if (as >= 0) result |= (sa + keep * ((d >> as) & 0xff) / 255) << as;
        p[k] = result;
      }
    }
  };
  if (!(v.stepQ == 0 && v.stepR == 0 && u.stepQ == 0)) {
    // The texel changes from pixel to pixel (a sprite drawn smaller, a turned one): the texels of
    // a stretch of the row are gathered, then blended as one image row.
    Uint32 gathered[64];
    for (int x = 0; x < count;) {
      const int n = std::min(count - x, 64);
      for (int k = 0; k < n; ++k, u.Step(), v.Step())
        std::memcpy(&gathered[k], src.pixels + v.q * src.pitch + u.q * 4, 4);
      const Uint8* bytes = reinterpret_cast<const Uint8*>(gathered);
      for (int k = BlendImageRow(layout, out + x, bytes, n, tint); k < n; ++k) blend(out + x + k, 1, bytes + k * 4);
      x += n;
    }
    return;
  }
  // The row keeps to one texel row and moves less than a texel a pixel (a sprite drawn larger): the
  // run of pixels on one texel is counted at once and filled or blended with one tinted value.
  for (int x = 0; x < count;) {
    const Uint8* s = src.pixels + v.q * src.pitch + u.q * 4;
    // Steps until the remainder passes the divisor (the next texel), or the rest of the row.
    const std::int64_t left = count - x;
    const int run = static_cast<int>(u.stepR == 0 ? left : std::min<std::int64_t>(left, (u.d - 1 - u.r) / u.stepR + 1));
    u.r += run * u.stepR;
    while (u.r >= u.d) {
      u.r -= u.d;
      ++u.q;
    }
    blend(out + x, run, s);
    x += run;
  }
}

// Calls rows(layout) with the target's channel layout: the window's and the offscreen image's with
// their shifts known at compile time, others as they come.
template <class Rows>
void WithLayout(const Target& t, Rows&& rows) {
  if (!t.hasAlpha && t.rShift == 16 && t.gShift == 8 && t.bShift == 0) rows(FixedLayout<16, 8, 0, -1>{});
  else if (t.hasAlpha && t.rShift == 0 && t.gShift == 8 && t.bShift == 16 && t.aShift == 24) rows(FixedLayout<0, 8, 16, 24>{});
  else if (t.hasAlpha && t.rShift == 16 && t.gShift == 8 && t.bShift == 0 && t.aShift == 24) rows(FixedLayout<16, 8, 0, 24>{});
  else rows(RuntimeLayout{t.rShift, t.gShift, t.bShift, t.hasAlpha ? t.aShift : -1});
}

}  // namespace

bool DescribeTarget(SDL_Surface* surface, const SDL_Rect* clip, Target& out) {
  if (!surface || !surface->pixels || !surface->format || surface->format->BytesPerPixel != 4) return false;
  const SDL_PixelFormat& f = *surface->format;
  if (f.Rloss || f.Gloss || f.Bloss || (f.Amask && f.Aloss) || SDL_ISPIXELFORMAT_INDEXED(f.format)) return false;
  if (f.Rmask != 0xffu << f.Rshift || f.Gmask != 0xffu << f.Gshift || f.Bmask != 0xffu << f.Bshift) return false;
  if (surface->pitch % 4 != 0 || SDL_MUSTLOCK(surface)) return false;
  out.pixels = static_cast<Uint32*>(surface->pixels);
  out.pitch = surface->pitch / 4;
  out.rShift = f.Rshift;
  out.gShift = f.Gshift;
  out.bShift = f.Bshift;
  out.aShift = f.Ashift;
  out.hasAlpha = f.Amask != 0;
  SDL_Rect all{0, 0, surface->w, surface->h};
  if (clip) {
    if (!SDL_IntersectRect(clip, &all, &out.clip)) out.clip = {0, 0, 0, 0};
  } else {
    out.clip = all;
  }
  return true;
}

void BlitTriangle(const Source& src, const Target& dst, const SDL_Vertex& va, const SDL_Vertex& vb,
                  const SDL_Vertex& vc) {
  // Corners and texels as SDL queues them: truncated to whole pixels and texels.
  const float tw = static_cast<float>(src.width), th = static_cast<float>(src.height);
  Point s0{static_cast<int>(va.tex_coord.x * tw), static_cast<int>(va.tex_coord.y * th)};
  Point s1{static_cast<int>(vb.tex_coord.x * tw), static_cast<int>(vb.tex_coord.y * th)};
  Point s2{static_cast<int>(vc.tex_coord.x * tw), static_cast<int>(vc.tex_coord.y * th)};
  const Point d0{static_cast<int>(va.position.x) * kFixedOne, static_cast<int>(va.position.y) * kFixedOne};
  const Point d1{static_cast<int>(vb.position.x) * kFixedOne, static_cast<int>(vb.position.y) * kFixedOne};
  const Point d2{static_cast<int>(vc.position.x) * kFixedOne, static_cast<int>(vc.position.y) * kFixedOne};

  int area = Cross(d0, d1, d2.x, d2.y);
  if (area == 0) return;

  // The pixels of the bounding box, inside the clip.
  const int minX = std::min({d0.x, d1.x, d2.x}), maxX = std::max({d0.x, d1.x, d2.x});
  const int minY = std::min({d0.y, d1.y, d2.y}), maxY = std::max({d0.y, d1.y, d2.y});
  SDL_Rect box{minX / kFixedOne, minY / kFixedOne, (maxX - minX) / kFixedOne, (maxY - minY) / kFixedOne};
  // (SDL shifts right, which floors: the same as dividing for the even numbers these are.)
  if (box.w <= 0 || box.h <= 0) return;
  SDL_Rect rect;
  if (!SDL_IntersectRect(&box, &dst.clip, &rect)) return;

  // The texel interpolation reaches its maxima inclusively: SDL pulls them in by one.
  {
    const int sMaxX = std::max({s0.x, s1.x, s2.x}), sMinX = std::min({s0.x, s1.x, s2.x});
    const int sMaxY = std::max({s0.y, s1.y, s2.y}), sMinY = std::min({s0.y, s1.y, s2.y});
    if (sMaxX - sMinX > 0)
      for (Point* s : {&s0, &s1, &s2})
        if (s->x == sMaxX) --s->x;
    if (sMaxY - sMinY > 0)
      for (Point* s : {&s0, &s1, &s2})
        if (s->y == sMaxY) --s->y;
  }

  const bool clockwise = area > 0;
  area = std::abs(area);
  // Edge function steps for one pixel right (x) and one pixel down (y).
  int step0x = (d1.y - d2.y) * kFixedOne, step1x = (d2.y - d0.y) * kFixedOne, step2x = (d0.y - d1.y) * kFixedOne;
  int step0y = (d2.x - d1.x) * kFixedOne, step1y = (d0.x - d2.x) * kFixedOne, step2y = (d1.x - d0.x) * kFixedOne;
  const int px = rect.x * kFixedOne + kFixedOne / 2, py = rect.y * kFixedOne + kFixedOne / 2;
  int w0Row = Cross(d1, d2, px, py), w1Row = Cross(d2, d0, px, py), w2Row = Cross(d0, d1, px, py);
  if (!clockwise) {
    step0x = -step0x, step1x = -step1x, step2x = -step2x;
    step0y = -step0y, step1y = -step1y, step2y = -step2y;
    w0Row = -w0Row, w1Row = -w1Row, w2Row = -w2Row;
  }
  // A pixel is in when every edge function reaches its threshold (1 on edges that are not top-left).
  const int need0 = IsTopLeft(d1, d2, clockwise) ? 0 : 1;
  const int need1 = IsTopLeft(d2, d0, clockwise) ? 0 : 1;
  const int need2 = IsTopLeft(d0, d1, clockwise) ? 0 : 1;

  const std::int64_t s2s0x = s0.x - s2.x, s2s1x = s1.x - s2.x, s2s0y = s0.y - s2.y, s2s1y = s1.y - s2.y;
  const std::int64_t baseX = static_cast<std::int64_t>(s2.x) * area, baseY = static_cast<std::int64_t>(s2.y) * area;
  const std::int64_t texStepX = step0x * s2s0x + step1x * s2s1x, texStepY = step0x * s2s0y + step1x * s2s1y;

  const Tint tint{va.color.r, va.color.g, va.color.b, va.color.a};
  const Target& t = dst;
  auto rows = [&](auto layout) {
    for (int y = 0; y < rect.h; ++y) {
      const int w0 = w0Row + y * step0y, w1 = w1Row + y * step1y, w2 = w2Row + y * step2y;
      // The covered span of this row: each edge function is linear in x.
      std::int64_t lo = 0, hi = rect.w - 1;
      auto limit = [&](std::int64_t w, std::int64_t step, int need) {
        if (step > 0) lo = std::max(lo, -FloorDiv(w - need, step));  // ceil((need - w) / step)
        else if (step < 0) hi = std::min(hi, FloorDiv(w - need, -step));
        else if (w < need) hi = -1;
      };
      limit(w0, step0x, need0);
      limit(w1, step1x, need1);
      limit(w2, step2x, need2);
      if (lo > hi) continue;
      const std::int64_t a0 = w0 + lo * step0x, a1 = w1 + lo * step1x;
      SteppedQuotient u(a0 * s2s0x + a1 * s2s1x + baseX, texStepX, area);
      SteppedQuotient v(a0 * s2s0y + a1 * s2s1y + baseY, texStepY, area);
      Uint32* out = t.pixels + static_cast<std::ptrdiff_t>(rect.y + y) * t.pitch + rect.x;
      BlendSpan(layout, out + lo, static_cast<int>(hi - lo + 1), src, u, v, tint);
    }
  };
  WithLayout(t, rows);
}

bool BlendUniformRect(const Target& dst, const SDL_Rect& rect, const Uint8 texel[4], SDL_Color tint) {
  const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
  // Untinted, SDL picks its blitters by path (stretched or not), and they differ in what they
  // leave in a window's unused byte: only the offscreen image's layout is certain.
  if (!tinted && (texel[3] != 255 || !dst.hasAlpha)) return false;
  SDL_Rect r;
  if (!SDL_IntersectRect(&rect, &dst.clip, &r)) return true;
  const Source one{texel, 4, 1, 1};
  const Tint t{tint.r, tint.g, tint.b, tint.a};
  auto rows = [&](auto layout) {
    for (int y = 0; y < r.h; ++y) {
      SteppedQuotient u(0, 0, 1), v(0, 0, 1);
      BlendSpan(layout, dst.pixels + static_cast<std::ptrdiff_t>(r.y + y) * dst.pitch + r.x, r.w, one, u, v, t);
    }
  };
  WithLayout(dst, rows);
  return true;
}

bool BlendTintedImage(const Target& dst, const SDL_Rect& at, const Source& image, SDL_Color tint) {
  if (tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255) return false;
  const SDL_Rect placed{at.x, at.y, image.width, image.height};
  SDL_Rect r;
  if (!SDL_IntersectRect(&placed, &dst.clip, &r)) return true;
  const Tint t{tint.r, tint.g, tint.b, tint.a};
  auto rows = [&](auto layout) {
    for (int y = 0; y < r.h; ++y) {
      Uint32* out = dst.pixels + static_cast<std::ptrdiff_t>(r.y + y) * dst.pitch + r.x;
      const Uint8* row = image.pixels + static_cast<std::ptrdiff_t>(r.y - at.y + y) * image.pitch + (r.x - at.x) * 4;
      const int done = BlendImageRow(layout, out, row, r.w, t);
      if (done == r.w) continue;
      SteppedQuotient u(r.x - at.x + done, 1, 1), v(r.y - at.y + y, 0, 1);
      BlendSpan(layout, out + done, r.w - done, image, u, v, t);
    }
  };
  WithLayout(dst, rows);
  return true;
}

bool SdlTakesPairAsRectangle(const SDL_Vertex* v, const int prev[3], int k0, int k1, int k2) {
  if (prev[0] < 0) return false;
  int shared = 0;
  for (int j = 0; j < 3; ++j)
    if (prev[j] == k0 || prev[j] == k1 || prev[j] == k2) ++shared;
  if (shared != 2) return false;
  auto at = [&](int k) { return v[k].position; };
  const SDL_FPoint p0 = at(k0), p1 = at(k1), p2 = at(k2);
  // Its top-left and bottom-right corners, found as SDL finds them.
  int a, b;
  if (p0.x <= p1.x && p0.y <= p1.y) a = (p0.x <= p2.x && p0.y <= p2.y) ? k0 : k2;
  else a = (p1.x <= p2.x && p1.y <= p2.y) ? k1 : k2;
  if (p0.x >= p1.x && p0.y >= p1.y) b = (p0.x >= p2.x && p0.y >= p2.y) ? k0 : k2;
  else b = (p1.x >= p2.x && p1.y >= p2.y) ? k1 : k2;
  const int c = (k0 != a && k0 != b) ? k0 : (k1 != a && k1 != b) ? k1 : k2;
  const int c2 = (prev[0] != a && prev[0] != b) ? prev[0] : (prev[1] != a && prev[1] != b) ? prev[1] : prev[2];
  const SDL_FPoint pa = at(a), pb = at(b);
  auto corner = [&](SDL_FPoint q) { return (pa.x == q.x && pb.y == q.y) || (pa.y == q.y && pb.x == q.x); };
  if (!corner(at(c)) || !corner(at(c2))) return false;
  auto same = [](SDL_Color x, SDL_Color y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; };
  return same(v[a].color, v[b].color) && same(v[a].color, v[c].color) && same(v[a].color, v[c2].color);
}

}  // namespace eng::software
