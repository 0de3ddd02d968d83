#pragma once
// The render system: each frame it asks every registered drawable to submit into the draw list,
// then sorts the list and draws it in batches through SDL_Renderer + SDL_RenderGeometry, on a
// window or into an offscreen image (headless screenshots), as set up by one of the Create*
// functions below. Without a target (plain headless runs) or while disabled it does nothing at
// all, so bots and benchmarks pay nothing for rendering.
//
//   eng::Engine engine;
//   auto& render = eng::CreateOffscreenRenderer(540, 960);   // or CreateWindowRenderer(window, &err)
//   ... build the scene, engine.RunFrames(n) ...
//   render.SaveScreenshot("/tmp/frame.png");
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/draw_list.h"
#include "platform/render/stretch_cache.h"
#include "platform/render/texture.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace eng {

class Window;
struct QuadShape;
namespace software {
struct Target;
}

// How a window is drawn. Auto takes the accelerated (OpenGL) renderer unless the only OpenGL here is
// a software rasteriser: then SDL's own software renderer, with the render system's blitters for
// what SDL draws slowly (software_blit.h), draws the same frames several times faster on one core,
// in well under half the memory (the rasteriser maps its compiler and a thread per core).
enum class WindowRenderer { Auto, Accelerated, Software };

// Something that submits into the draw list every frame while registered.
class Drawable {
 public:
  virtual ~Drawable() = default;
  virtual void Draw(DrawList& list) = 0;
  // Lower draws (submits) first; ties keep registration order.
  virtual int drawOrder() const { return 0; }

 private:
  friend class RenderSystem;
  // Where the render system keeps it while registered, so that registering and leaving (a pooled
  // sprite at every use) take no search. A copy starts unregistered.
  struct Slot {
    int index = -1;
    Slot() = default;
    Slot(const Slot&) {}
    Slot& operator=(const Slot&) { return *this; }
  };
  Slot _renderSlot;
};

class RenderSystem : public EngineSystem {
 public:
  RenderSystem();
  ~RenderSystem() override;

  int Order() const override { return 1000; }  // after every system that submits in its Render
  void Render() override;

  // Draws into an offscreen image of this many pixels. Needs no display. The software renderer does
  // not filter textures, so the frame is drawn `supersample` times larger and averaged down when
  // read, for anti-aliased edges. False with `error` set when SDL cannot make the image.
  bool InitOffscreen(int width, int height, int supersample = 2, std::string* error = nullptr);
  // Draws on the window, presenting each frame.
  bool InitOnWindow(Window& window, WindowRenderer choice = WindowRenderer::Auto, std::string* error = nullptr);
  // The window is going away: its renderer goes first.
  void OnWindowClosing(Window& window);
  bool hasTarget() const { return _renderer != nullptr; }
  bool offscreen() const { return _surface != nullptr; }

  // On SDL's software renderer, textured triangles and plain stretched sprites are drawn by our own
  // blitters (the same pixels, much faster); off leaves every item to SDL, for comparing the two.
  void SetSoftwareShortcuts(bool on) { _softwareShortcuts = on; }

  // Switching off skips drawables and drawing entirely (the last image stays).
  void SetEnabled(bool enabled) { _enabled = enabled; }
  bool enabled() const { return _enabled; }

  void AddDrawable(Drawable* drawable);
  void RemoveDrawable(Drawable* drawable);
  // Room taken in the list of drawables, the holes left by those gone included.
  std::size_t drawableCount() const { return _drawables.size(); }

  // The list of the frame being built; cleared after every render.
  DrawList& drawList() { return _list; }
  // What the last rendered frame did.
  const RenderStats& stats() const { return _stats; }
  int framesRendered() const { return _framesRendered; }

  // Size of the render target in pixels (the window's drawable size, or the offscreen image).
  int targetWidth() const { return _width; }
  int targetHeight() const { return _height; }

  // The last rendered frame's pixels (empty when there is none).
  PixelBuffer ReadPixels();
  // Writes the last rendered frame as a PNG.
  bool SaveScreenshot(const std::string& path, std::string* error = nullptr);

  SDL_Renderer* renderer() const { return _renderer; }
  // The SDL renderer's name ("software", "opengl", ...); empty without a target.
  std::string rendererName() const;

 private:
  void ReleaseTarget();
  void UpdateTargetSize();
  RenderStats Flush(const DrawList& list);
  void FillOpaqueRect(const std::vector<SDL_Vertex>& vertices, const QuadShape& quad);
  // Software rasteriser: an item's textured triangles blended straight onto the target surface
  // (see software_blit.h). Prepare says whether that gives SDL's very pixels (one colour, the
  // surface itself, a format it knows) and lists the triangles; Draw draws them after SDL's queue.
  bool PrepareDirectTriangles(const SDL_Rect* clip, std::vector<SDL_Vertex>& vertices, const int* indices,
                              std::uint32_t indexCount, software::Target& target);
  // A screen item that paints every pixel of the target opaque, through our own fills.
  bool CoversTargetOpaquely(const DrawList& list, const DrawList::Item& item) const;
  // How SDL's software renderer would copy a rectangle quad: onto which surface, from which texels
  // to which pixels, stretched or not. False where it would take another path, or where our own
  // copy could not give its very pixels (a stretch cut by a clip).
  struct SoftwareCopy {
    SDL_Surface* surface = nullptr;
    SDL_Rect src{}, dst{};
    bool stretched = false;
  };
  bool SoftwareCopyOf(SDL_Texture* texture, const SDL_Rect* clip, const std::vector<SDL_Vertex>& vertices,
                      const QuadShape& quad, SoftwareCopy& copy);
  bool DrawDirectTriangles(SDL_Texture* texture, const software::Target& target, const std::vector<SDL_Vertex>& vertices);

  SDL_Renderer* _renderer = nullptr;
  SDL_Surface* _surface = nullptr;   // offscreen image
  Window* _window = nullptr;
  int _width = 0, _height = 0;
  bool _enabled = true;
  bool _nearestSampling = false;
  bool _softwareRasteriser = false;  // SDL's own rasteriser: quads drawn as rectangles where they can
  bool _softwareShortcuts = true;
  StretchCache _stretches;  // the software renderer's stretched sprites
  int _supersample = 1;  // the software renderer does not filter textures
  DrawList _list;
  RenderStats _stats;
  int _framesRendered = 0;
  // In registration order; a drawable that leaves leaves a hole (null), closed up before the next
  // frame is drawn.
  std::vector<Drawable*> _drawables;
  std::size_t _drawableHoles = 0;
  void CloseDrawableHoles();
  bool Registered(const Drawable& drawable) const;
  std::vector<Drawable*> _drawOrder;  // this frame's drawables, in order
  bool _drawing = false;
  DrawList _lastList;  // the last frame's items, for window screenshots
  struct FlushScratch;  // the working lists of Flush, kept from frame to frame
  std::unique_ptr<FlushScratch> _scratchLists;
};

// The engine's render system drawing offscreen (headless screenshots). Call after the engine is
// made. On failure (which needs a broken SDL) the system stays without a target and logs why.
RenderSystem& CreateOffscreenRenderer(int width = 540, int height = 960, int supersample = 2);
// The engine's render system on the window; null with `error` set on failure.
RenderSystem* CreateWindowRenderer(Window& window, WindowRenderer choice = WindowRenderer::Auto,
                                   std::string* error = nullptr);

}  // namespace eng
