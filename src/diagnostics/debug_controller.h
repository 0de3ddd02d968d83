#pragma once
// The developer overlays' frame: six panels on an overlay canvas, anchored at the screen's corners
// and edge centres. Each overlay (the on-screen log, the frame-rate panel) sits in the panel of
// its anchor; a panel is shown only while it holds an overlay. Lives on the debug object, which
// persists across scene loads once the controller holds the single instance.
#include <array>

#include "platform/core/component.h"

namespace eng {
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace eng

namespace game {

class DebugScreen;
class DebugFPS;

class DebugController : public eng::ComponentOf<DebugController> {
 public:
  enum class AnchorType { TopLeft = 0, TopCenter = 1, TopRight = 2, BottomLeft = 3, BottomCenter = 4, BottomRight = 5 };
  static constexpr int kAnchorCount = 6;

  static DebugController* Instance;

  DebugController() = default;
  // The editor values, read at creation.
  DebugController(bool displayBackgrounds, float backgroundAlpha)
      : _displayBackgrounds(displayBackgrounds), _backgroundAlpha(backgroundAlpha) {}
  DebugController(const DebugController& other)
      : ComponentOf(other), _displayBackgrounds(other._displayBackgrounds), _backgroundAlpha(other._backgroundAlpha) {}

  // Moves an overlay's rectangle into the panel of the anchor (keeping its local values) and hides
  // every panel left empty; with the text, also aligns it as that panel wants.
  void SetAnchorPosition(AnchorType aPosition, eng::RectTransform& rect);
  void SetAnchorPosition(AnchorType aPosition, eng::RectTransform& rect, eng::Text& text);

  // The panel of an anchor (null before set-up or for a value out of range).
  eng::GameObject* panel(AnchorType anchor) const;
  static const char* PanelName(AnchorType anchor);
  static bool IsBottom(AnchorType anchor) {
    return anchor == AnchorType::BottomLeft || anchor == AnchorType::BottomCenter || anchor == AnchorType::BottomRight;
  }
  // Where a tap sends an overlay: left and right swap, the centres stay.
  static AnchorType Opposite(AnchorType anchor);

  // Editor values; read at creation.
  bool displayBackgrounds() const { return _displayBackgrounds; }
  void SetDisplayBackgrounds(bool display) { _displayBackgrounds = display; }
  float backgroundAlpha() const { return _backgroundAlpha; }
  void SetBackgroundAlpha(float alpha) { _backgroundAlpha = alpha; }

  void OnCreate() override;
  void OnDestroy() override;

 private:
  void BuildPanels();

  bool _displayBackgrounds = true;
  float _backgroundAlpha = 0.35f;
  eng::GameObject* _debugGO = nullptr;
  eng::RectTransform* _debugRectTransform = nullptr;
  // Table order: top left, top centre, top right, bottom left, bottom centre, bottom right.
  std::array<eng::GameObject*, kAnchorCount> _panelGO{};
  std::array<eng::RectTransform*, kAnchorCount> _panelRectTransform{};
  std::array<eng::Image*, kAnchorCount> _panelImage{};
  eng::Canvas* _debugCanvas = nullptr;
};

}  // namespace game
