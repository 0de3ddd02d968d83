#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/text/font_library.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/focus_navigator.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_draw.h"
#include "platform/ui/ui_node.h"

namespace eng {
namespace {
constexpr std::uint64_t kAtlasSweepFrames = 60;
constexpr std::uint64_t kAtlasIdleFrames = 1800;
}  // namespace
namespace {

// Parents first, then children in sibling order: later ones draw over earlier ones. The focus ring
// goes right after the focused control's own tree, over it and under whatever comes later.
void DrawTree(const GameObject& o, DrawList& list, const UIDrawContext& context, const FocusNavigator* focus) {
  if (!o.activeInHierarchy()) return;
  const UINode node(o);
  if (node.canvas && !node.canvas->enabled()) return;
  node.AnyGraphic([&](const Graphic& g) {
    if (g.isActiveAndEnabled()) g.Draw(list, context);
    return false;
  });
  bool clipped = false;
  if (node.mask && node.mask->enabled() && context.key.space == DrawSpace::Screen && node.rect) {
    list.PushClip(node.rect->worldRect());
    clipped = true;
  }
  for (const GameObject* ch : o.children()) DrawTree(*ch, list, context, focus);
  if (clipped) list.PopClip();
  if (focus && &o == focus->focused()) focus->DrawRing(o, list, context);
}

}  // namespace

// ---- UISystem -------------------------------------------------------------------------------

void UISystem::Register(Canvas* canvas) {
  if (std::find(_canvases.begin(), _canvases.end(), canvas) != _canvases.end()) return;
  canvas->_registration = _nextRegistration++;
  _canvases.push_back(canvas);
}

void UISystem::Unregister(Canvas* canvas) { std::erase(_canvases, canvas); }

const std::vector<Canvas*>& UISystem::RootCanvasesInDrawOrder() const {
  // Rebuilt in place each time (a canvas may change its order or switch off at any moment), in a
  // list that keeps its room: a frame allocates nothing for it. The registration index makes the
  // order total, so an insertion sort is as stable as it needs to be.
  auto before = [](const Canvas* a, const Canvas* b) {
    bool aScreen = a->renderMode() == Canvas::RenderMode::ScreenSpaceOverlay;
    bool bScreen = b->renderMode() == Canvas::RenderMode::ScreenSpaceOverlay;
    if (aScreen != bScreen) return !aScreen;
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->registrationIndex() < b->registrationIndex();
  };
  std::vector<Canvas*>& roots = _drawOrder;
  roots.clear();
  for (Canvas* c : _canvases)
    if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
  for (std::size_t i = 1; i < roots.size(); ++i)
    for (std::size_t j = i; j > 0 && before(roots[j], roots[j - 1]); --j) std::swap(roots[j], roots[j - 1]);
  return roots;
}

void UISystem::Layout() {
  for (Canvas* c : RootCanvasesInDrawOrder())
    if (c->UpdateLayout()) c->LayOut();
}

void UISystem::Render() {
  Layout();
  auto* render = Engine::Get().FindSystem<RenderSystem>();
  if (!render || !render->hasTarget() || !render->enabled()) return;  // nothing to draw on
  // Glyph atlases of sizes no text has drawn for thirty seconds of drawn frames go (a size that
  // comes back within a level finds its atlas still there); before drawing,
  // so that this frame's texts lay out again into fresh ones.
  if (Texture::useClock() % kAtlasSweepFrames == 0) FontLibrary::ReleaseUnusedAtlases(kAtlasIdleFrames);
  DrawList& list = render->drawList();
  Camera* camera = Camera::main();
  const FocusNavigator* focus = Engine::Get().FindSystem<FocusNavigator>();
  if (focus && !focus->focusVisible()) focus = nullptr;
  const bool building = Engine::Get().scenes().buildingInSteps();
  for (Canvas* canvas : RootCanvasesInDrawOrder()) {
    // A scene built a step a frame is drawn from its start, as if it had been built at once.
    if (building && !canvas->started()) continue;
    UIDrawContext context;
    if (canvas->renderMode() == Canvas::RenderMode::ScreenSpaceOverlay) {
      context.key = {DrawSpace::Screen, canvas->sortingOrder, 0};
      context.canvasScale = canvas->scaleFactor();
    } else {
      context.key = {DrawSpace::World, canvas->sortingLayer, canvas->sortingOrder};
      context.pixelsPerWorldUnit = 100;
      if (camera) {
        float distance = canvas->transform().position().z - camera->transform().position().z;
        float height = camera->FrustumHeightAtDistance(std::max(distance, camera->nearClipPlane));
        if (height > 0) context.pixelsPerWorldUnit = static_cast<float>(camera->pixelHeight()) / height;
      }
    }
    DrawTree(canvas->gameObject(), list, context, focus);
  }
}

}  // namespace eng
