/*
 * Fits screen canvases over the screen, works out their scale, and combines the say of canvas
 * groups along the parent chain. UpdateLayout comes first: it places the canvas, syncs the
 * rectangles below and collects those with layout work, over which LayOut then runs. Both skip
 * work while the tree's version and their earlier results still match.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace eng {

// ---- Canvas ---------------------------------------------------------------------------------

void Canvas::OnCreate() {
  if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
  UISystem::Get().Register(this);
  UpdateLayout();  // objects placed right after creating the canvas land where they are put
  Engine::Get().System<EventSystem>();  // pointers reach the canvas from now on
}

void Canvas::OnDisable() {
  // The collected nodes are raw pointers into the tree, so none are kept while disabled, and the
  // invalid sync makes the next UpdateLayout walk everything.
  _synced.valid = false;
  _layoutSteady = false;
  _layoutNodes.clear();
  if (Engine::Exists())
    if (auto* ui = Engine::Get().FindSystem<UISystem>()) ui->Unregister(this);
}

void Canvas::SetRenderMode(RenderMode mode) {
  if (_renderMode == mode) return;
  // Asked before the new mode is stored, because the answer depends on the mode. Canvases that did
  // not drive their rectangle keep their transform.
  if (drivesOwnRect()) {
    Transform& t = transform();
    t.SetLocalPosition({});
    t.SetLocalScale({1, 1, 1});
    t.SetLocalEulerAngles({});
  }
  _renderMode = mode;
  _synced.valid = false;
  if (isActiveAndEnabled()) UpdateLayout();
}

RectTransform& Canvas::rectTransform() const {
  if (auto* r = RectTransform::Of(gameObject())) return *r;
  return gameObject().AddComponent<RectTransform>();
}

bool Canvas::isRootCanvas() const {
  RootAnswer& answer = _rootAnswer;
  const std::uint64_t canvases = Presence::generation, parenting = GameObject::parentingVersion();
  // Two counters stand for everything the walk reads: canvases coming or going, and objects
  // changing parent. If neither moved, the kept answer holds.
  if (answer.valid && answer.canvases == canvases && answer.parenting == parenting) return answer.root;
  bool root = true;
  for (const GameObject* o = gameObject().parent(); o && root; o = o->parent())
    if (o->GetComponent<Canvas>()) root = false;
  answer.valid = true;
  answer.root = root;
  answer.canvases = canvases;
  answer.parenting = parenting;
  return root;
}

float Canvas::scaleFactor() const {
  if (_renderMode == RenderMode::WorldSpace) return 1;
  // The recursion goes one level at most: the canvas found is a root, so it returns 1 in world
  // space or reads its own scaler.
  if (!isRootCanvas()) {
    // A nested canvas uses its root's scale.
    for (const GameObject* o = gameObject().parent(); o; o = o->parent())
      if (auto* c = o->GetComponent<Canvas>(); c && c->isRootCanvas()) return c->scaleFactor();
  }
  auto* scaler = gameObject().GetComponent<CanvasScaler>();
  return scaler ? scaler->ComputeScaleFactor(Input::Get().screenSize()) : 1.0f;
}

Vector2 Canvas::screenCanvasSize() const { return Input::Get().screenSize() / scaleFactor(); }

bool Canvas::UpdateLayout() {
  RectTransform& rt = rectTransform();
  const bool drives = drivesOwnRect();
  Rect own;
  if (drives) {
    // The position set below is the middle of the screen, which covers it only with a centred
    // pivot.
    if (rt.pivot() != Vector2{0.5f, 0.5f}) rt.SetPivot({0.5f, 0.5f});
    Transform& t = transform();
    float s = scaleFactor();
    Vector2 screen = Input::Get().screenSize();
    // Placed in world terms so that a parent's transform cannot move the screen.
    Vector3 parentScale = t.parent() ? t.parent()->lossyScale() : Vector3{1, 1, 1};
    // Dividing by the parent's scale cancels it: a factor of 1.5 under a parent scaled by 3 gives
    // a local 0.5. An axis with almost no parent scale is left undivided.
    auto div = [](float a, float b) { return std::fabs(b) > 1e-8f ? a / b : a; };
    t.SetLocalScale({div(s, parentScale.x), div(s, parentScale.y), div(1, parentScale.z)});
    t.SetRotationZ(0);
    // Local z is read back after the rotation above, so only x and y are cleared here.
    t.SetLocalEulerAngles({0, 0, t.localEulerAngles().z});
    t.SetPosition({screen.x * 0.5f, screen.y * 0.5f, 0});
    // The rectangle rt.rect() would measure: the screen in canvas units, about the centre.
    const Vector2 size = screen / s;
    // A 1080x1920 screen at factor 1.5 gives {-360, -640, 720, 1280}.
    own = {-0.5f * size.x, -0.5f * size.y, size.x, size.y};
  } else {
    own = rt.rect();
  }
  // Read after the canvas is placed but before the walk, so a version moved by the walk itself
  // causes another walk next time.
  const std::uint64_t version = gameObject().treeVersion();
  const bool sameRect = _synced.valid && _synced.rect.x == own.x && _synced.rect.y == own.y &&
                        _synced.rect.width == own.width && _synced.rect.height == own.height;
  // With the same tree and rectangle, the nodes from the last walk still stand and answer the
  // question again.
  if (sameRect && _synced.treeVersion == version) {
    rt.Refresh();
    return !_layoutNodes.empty();
  }
  // Under the same rectangle only the branches that changed are walked.
  const bool work = rt.SyncTree(_layoutNodes, !sameRect);
  _synced = {true, version, own};
  _layoutSteady = false;  // sizes may have changed with the tree or the screen
  return work;
}

void Canvas::LayOut() {
  const std::uint64_t version = gameObject().treeVersion();
  _reading.Read(_layoutNodes, version);
  if (_layoutSteady && _reading == _laidOut) return;
  layout::Run(_layoutNodes);
  // The version is read again because the run may have moved it. Equal readings before and after
  // mean the layout has settled; otherwise the next call runs again.
  _afterRun.Read(_layoutNodes, gameObject().treeVersion());
  _layoutSteady = _afterRun == _reading;
  _laidOut.Swap(_afterRun);
}

// ---- CanvasScaler -----------------------------------------------------------------------------

float CanvasScaler::ScaleForScreen(Vector2 screen, Vector2 reference, float match) {
  // Averaging logarithms makes opposite stretches cancel: 1600x300 against 800x600 gives 1 and -1,
  // so match 0.5 yields a factor of 1, where a plain average of 2 and 0.5 would give 1.25.
  if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
  float t = mathf::Clamp01(match);
  float logW = std::log2(screen.x / reference.x);
  float logH = std::log2(screen.y / reference.y);
  return std::exp2(logW + (logH - logW) * t);
}

float CanvasScaler::ScaleForScreen(Vector2 screen, Vector2 reference, float match, float minimumCanvasHeight) {
  float s = ScaleForScreen(screen, reference, match);
  // A 1920x1080 screen against 1080x1920 at match 0.5 scales by 1, leaving 1080 units of height. A
  // minimum of 1920 lowers the factor to 0.5625.
  if (minimumCanvasHeight > 0 && screen.y > 0) s = std::min(s, screen.y / minimumCanvasHeight);
  return s;
}

float CanvasScaler::CanvasHeightAtAspect(Vector2 reference, float heightOverWidth) {
  // At match 0.5 the factor is sqrt(w * h / (refW * refH)), and dividing h by it leaves this root.
  // For 1080x1920 and 16:9 it is 1920.
  return std::sqrt(std::max(0.0f, reference.x * reference.y * heightOverWidth));
}

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
  // The settings are public fields without setters, so each is compared by value to notice a
  // direct write.
  if (_computed.From(*this, screen)) return _computed.result;
  float s = uiScaleMode == ScaleMode::ScaleWithScreenSize
                ? ScaleForScreen(screen, referenceResolution, matchWidthOrHeight, minimumCanvasHeight)
                : scaleFactor;
  // A zero or negative factor would make the canvas infinitely large.
  s = std::isfinite(s) && s >= 0.01f ? s : (s > 0 ? 0.01f : 1.0f);
  _computed = {true, screen, uiScaleMode, scaleFactor, matchWidthOrHeight, minimumCanvasHeight, referenceResolution, s};
  return s;
}

// ---- CanvasGroup ----------------------------------------------------------------------------

void CanvasGroup::SetInteractable(bool interactable) {
  // Setting the same value again returns before the counter moves, which spares controls a
  // needless new walk over their groups.
  if (_interactable == interactable) return;
  _interactable = interactable;
  ++_interactionVersion;
}

void CanvasGroup::SetIgnoreParentGroups(bool ignore) {
  if (_ignoreParentGroups == ignore) return;
  _ignoreParentGroups = ignore;
  ++_interactionVersion;
}

CanvasGroup* CanvasGroup::On(const GameObject& object) {
  if (const RectTransform* rect = RectTransform::Of(object)) return rect->ownCanvasGroup();
  return object.GetComponent<CanvasGroup>();
}

float CanvasGroup::GroupAlpha(const GameObject& object) {
  float a = 1;
  for (const GameObject* o = &object; o; o = o->parent()) {
    auto* g = On(*o);
    if (!g || !g->enabled()) continue;
    // Alphas multiply, so 0.5 under 0.5 gives 0.25. A group that ignores its parents still counts
    // itself before the walk stops, while a disabled one is skipped along with its ignore flag.
    a *= mathf::Clamp01(g->alpha);
    if (g->ignoreParentGroups()) break;
  }
  return a;
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent()) {
    auto* g = On(*o);
    if (!g || !g->enabled()) continue;
    // Checked before the ignore flag, so a group cut off from its parents can still refuse input
    // itself.
    if (!g->interactable()) return false;
    if (g->ignoreParentGroups()) break;
  }
  return true;
}

}  // namespace eng
