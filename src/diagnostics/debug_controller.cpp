/*
 * Builds six panels under a canvas below the debug object and moves overlays between them.
 * OnCreate claims the single instance, finds or makes the root and calls BuildPanels, which fills
 * the panel arrays from a constant table. SetAnchorPosition then reads those arrays, so until they
 * are filled it moves nothing.
 */
#include "diagnostics/debug_controller.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "util/rect_transform_extension.h"

namespace game {
namespace {

// One row per anchor. textAlignment goes to the overlay's text; the panel's own layout is
// UpperLeft for every row.
struct PanelSpec {
  const char* name;
  void (*anchor)(eng::RectTransform&);
  eng::Vector2 pivot;
  eng::TextAnchor textAlignment;
};

// In the order of DebugController::AnchorType.
constexpr PanelSpec kPanels[DebugController::kAnchorCount] = {
    {"Top Left", &RectTransformExtension::SetTopLeftAnchor, {0, 1}, eng::TextAnchor::UpperLeft},
    {"Top Center", &RectTransformExtension::SetTopCenterAnchor, {0.5f, 1}, eng::TextAnchor::UpperRight},
    {"Top Right", &RectTransformExtension::SetTopRightAnchor, {1, 1}, eng::TextAnchor::UpperRight},
    {"Bottom Left", &RectTransformExtension::SetBottomLeftAnchor, {0, 0}, eng::TextAnchor::UpperLeft},
    {"Bottom Center", &RectTransformExtension::SetBottomCenterAnchor, {0.5f, 0}, eng::TextAnchor::UpperLeft},
    {"Bottom Right", &RectTransformExtension::SetBottomRightAnchor, {1, 0}, eng::TextAnchor::UpperRight},
};

// Guards each index into the table and the arrays: 0 to 5 pass, while a cast value such as -1 or 6
// fails.
bool InRange(DebugController::AnchorType anchor) {
  const int i = static_cast<int>(anchor);
  return i >= 0 && i < DebugController::kAnchorCount;
}

}  // namespace

DebugController* DebugController::Instance = nullptr;

const char* DebugController::PanelName(AnchorType anchor) {
  return InRange(anchor) ? kPanels[static_cast<int>(anchor)].name : "";
}

DebugController::AnchorType DebugController::Opposite(AnchorType anchor) {
  switch (anchor) {
    case AnchorType::TopLeft: return AnchorType::TopRight;
    case AnchorType::TopRight: return AnchorType::TopLeft;
    case AnchorType::BottomLeft: return AnchorType::BottomRight;
    case AnchorType::BottomRight: return AnchorType::BottomLeft;
    // The centres and values outside the enumeration come back unchanged, so a caller comparing
    // old and new anchors sees no move.
    default: return anchor;
  }
}

void DebugController::OnCreate() {
  // A component that fails to get the claim stops here with null panels.
  if (!eng::ClaimInstance(Instance, this)) return;
  if (!gameObject().parent()) eng::GameObject::DontDestroyOnLoad(&gameObject());
  // The overlay canvas is the first one below the debug object; the overlays' root is its first
  // child, made here when the scene did not lay one out.
  _debugCanvas = gameObject().GetComponentInChildren<eng::Canvas>(true);
  if (!_debugCanvas) return;
  eng::GameObject& canvasObject = _debugCanvas->gameObject();
  _debugGO = canvasObject.child(0);
  _debugRectTransform = _debugGO ? eng::RectTransform::Of(*_debugGO) : nullptr;
  // This also catches a first child without a RectTransform: a new root is made under the same
  // canvas, and both root pointers then refer to it.
  if (!_debugRectTransform) {
    _debugRectTransform = &eng::CreateUIObject("Debug", &canvasObject);
    _debugGO = &_debugRectTransform->gameObject();
  }
  _debugRectTransform->SetAnchoredPosition({0, 0});
  _debugRectTransform->SetSizeDelta({0, 0});
  RectTransformExtension::SetStretchStretchAnchor(*_debugRectTransform);
  _debugRectTransform->SetPivot({0.5f, 0.5f});
  _debugGO->transform().SetLocalScale({1, 1, 1});
  BuildPanels();
}

// Needs _debugGO to be set. Panels are made in table order, so _panelGO[i] belongs to the
// AnchorType of value i. A second run would add six more objects and lose the pointers to the
// first ones.
void DebugController::BuildPanels() {
  for (int i = 0; i < kAnchorCount; ++i) {
    const PanelSpec& spec = kPanels[i];
    auto& rect = eng::CreateUIObject(spec.name, _debugGO);
    spec.anchor(rect);
    // The pivot is the anchored corner or edge, so the panel grows inwards: at the top right, {1,
    // 1}, it extends left and down.
    rect.SetPivot(spec.pivot);
    rect.SetAnchoredPosition({0, 0});
    eng::GameObject& panelObject = rect.gameObject();
    auto& layout = panelObject.AddComponent<eng::VerticalLayoutGroup>();
    layout.padding = {2, 2, 2, 2};
    layout.spacing = 1;
    layout.childAlignment = eng::TextAnchor::UpperLeft;
    layout.childControlWidth = layout.childControlHeight = true;
    layout.childForceExpandWidth = layout.childForceExpandHeight = true;
    auto& fitter = panelObject.AddComponent<eng::ContentSizeFitter>();
    fitter.horizontalFit = fitter.verticalFit = eng::ContentSizeFitter::FitMode::PreferredSize;
    auto& image = panelObject.AddComponent<eng::Image>();
    image.color = eng::Color{0, 0, 0, _backgroundAlpha};
    image.raycastTarget = false;  // the overlay inside takes the taps
    // The image is disabled, not left out, so _panelImage has an entry for each panel either way.
    if (!_displayBackgrounds) image.SetEnabled(false);
    _panelGO[i] = &panelObject;
    _panelRectTransform[i] = &rect;
    _panelImage[i] = &image;
    panelObject.SetActive(false);
  }
}

void DebugController::OnDestroy() { eng::ReleaseInstance(Instance, this); }

eng::GameObject* DebugController::panel(AnchorType anchor) const {
  return InRange(anchor) ? _panelGO[static_cast<int>(anchor)] : nullptr;
}

void DebugController::SetAnchorPosition(AnchorType aPosition, eng::RectTransform& rect) {
  if (eng::GameObject* target = panel(aPosition)) {
    if (!target->activeSelf()) target->SetActive(true);
    rect.gameObject().SetParent(target, false);
  }
  // This must follow the move: the panel the overlay has just left counts as empty only then. Null
  // entries are skipped, which covers a call before set-up.
  for (eng::GameObject* p : _panelGO)
    if (p && p->childCount() == 0 && p->activeSelf()) p->SetActive(false);
}

void DebugController::SetAnchorPosition(AnchorType aPosition, eng::RectTransform& rect, eng::Text& text) {
  // The alignment comes from the table, so it is applied even when the panels do not exist yet.
  if (InRange(aPosition)) text.alignment = kPanels[static_cast<int>(aPosition)].textAlignment;
  SetAnchorPosition(aPosition, rect);
}

}  // namespace game
