#pragma once
// Canvases: the roots that UI rectangles are laid out, drawn and hit-tested in.
//
// A screen canvas covers the screen: its rectangle is the screen size divided by its scale factor,
// and one of its units is scaleFactor pixels, so the world positions of everything on it are screen
// pixels (origin bottom-left). A world canvas is an ordinary rectangle in the world (its sizeDelta,
// position and scale are set by its owner), used for labels that follow objects.
//
// Screen canvases draw over world canvases; within each kind a higher sorting order draws later,
// and equal orders draw in the order the canvases were enabled. Inside a canvas, children draw
// over their parent and over earlier siblings.
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/layout_inputs.h"
#include "platform/ui/layout_mark.h"

namespace eng {

class RectTransform;

class Canvas : public ComponentOf<Canvas> {
 public:
  enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

  explicit Canvas(RenderMode mode = RenderMode::ScreenSpaceOverlay) : _renderMode(mode) {}

  RenderMode renderMode() const { return _renderMode; }
  // Leaving screen space puts the canvas back at its parent's origin with scale 1.
  void SetRenderMode(RenderMode mode);
  int sortingOrder = 0;
  // World canvases sort among the world's sprites by layer, then order, like sprite renderers.
  int sortingLayer = 0;

  // Canvas units to pixels: the scaler's factor on a screen canvas (1 without a scaler); 1 on a
  // world canvas.
  float scaleFactor() const;
  // Not nested in another canvas.
  bool isRootCanvas() const;
  // A root screen canvas sizes and places its own rectangle over the screen.
  bool drivesOwnRect() const { return _renderMode == RenderMode::ScreenSpaceOverlay && isRootCanvas(); }
  Vector2 screenCanvasSize() const;
  RectTransform& rectTransform() const;

  // Places a root screen canvas over the screen and brings its rectangles up to date. Returns
  // whether a layout group or size fitter below has work (see RectTransform::SyncTree).
  bool UpdateLayout();
  // The rectangles with layout work that the last UpdateLayout found, parents first.
  const std::vector<RectTransform*>& layoutNodes() const { return _layoutNodes; }
  // Runs the automatic layout over layoutNodes(), unless the last run moved nothing and nothing
  // it reads has changed since (see LayoutInputs).
  void LayOut();

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { ++Presence::generation; }  // ancestors stop finding it now

  long registrationIndex() const { return _registration; }

 private:
  friend class UISystem;
  // What the rectangles were last brought up to date for. Their placements follow from the shape
  // of the tree, the canvas's own rectangle and the components that rectangles look for (canvases,
  // groups, fitters), all of which move the tree's version when they change; while none did, the
  // walk over the tree is skipped, and while the rectangle is the same, only the changed branches
  // are walked. Changes of a rectangle itself bring its children up to date at once.
  struct SyncedTree {
    bool valid = false;
    std::uint64_t treeVersion = 0;
    Rect rect;
  };

  // isRootCanvas is asked several times a frame for every canvas. Its answer changes only when an
  // object moves under another parent or a canvas comes or goes, so it is kept until one does.
  struct Presence {
    Presence() { ++generation; }
    Presence(const Presence&) { ++generation; }
    Presence& operator=(const Presence&) { return *this; }
    ~Presence() { ++generation; }
    static inline std::uint64_t generation = 0;
  };
  struct RootAnswer {
    bool valid = false;
    bool root = true;
    std::uint64_t canvases = 0, parenting = 0;
    RootAnswer() = default;
    RootAnswer(const RootAnswer&) {}  // a copy sits elsewhere and asks for itself
    RootAnswer& operator=(const RootAnswer&) { return *this; }
  };

  RenderMode _renderMode;
  Presence _presence;
  mutable RootAnswer _rootAnswer;
  long _registration = 0;
  SyncedTree _synced;
  std::vector<RectTransform*> _layoutNodes;
  // What the last layout run left, whether that run moved nothing (so running again on the same
  // inputs moves nothing either), and a reading to compare with it.
  LayoutInputs _laidOut, _reading, _afterRun;
  bool _layoutSteady = false;
  LayoutMark _mark;
};

// The height-to-width ratio of the phone screens layouts are made for (9:16 portrait): a canvas
// whose minimumCanvasHeight comes from it shows wider windows at a phone's scale, with room at the
// sides.
inline constexpr float kPhoneScreenHeightOverWidth = 16.0f / 9.0f;

class CanvasScaler : public ComponentOf<CanvasScaler> {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1;                  // ConstantPixelSize
  Vector2 referenceResolution{800, 600};  // ScaleWithScreenSize
  float matchWidthOrHeight = 0;           // 0 follows the width, 1 the height, on a log scale
  // ScaleWithScreenSize: the canvas is never fewer units high than this (0: no limit), so that a
  // screen wider than the design (a desktop window in landscape) shows all of it, with room at the
  // sides.
  float minimumCanvasHeight = 0;

  void SetScaleWithScreenSize(Vector2 reference, float match) {
    uiScaleMode = ScaleMode::ScaleWithScreenSize;
    referenceResolution = reference;
    matchWidthOrHeight = match;
  }
  float ComputeScaleFactor(Vector2 screen) const;
  // 2 ^ lerp(log2(w / refW), log2(h / refH), match); 1 when a size is not positive.
  static float ScaleForScreen(Vector2 screen, Vector2 reference, float match);
  // The same, never larger than makes the canvas minimumCanvasHeight units high (0: no limit).
  static float ScaleForScreen(Vector2 screen, Vector2 reference, float match, float minimumCanvasHeight);
  // How many units high a canvas scaled with match 0.5 is on a screen of this height-to-width
  // ratio: as minimumCanvasHeight, screens wider than that ratio keep its scale.
  static float CanvasHeightAtAspect(Vector2 reference, float heightOverWidth);

 private:
  // The last factor worked out, with what it was worked out from: the layout asks for it many
  // times a frame, and the screen and the settings seldom change.
  struct Computed {
    bool valid = false;
    Vector2 screen;
    ScaleMode mode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 0, matchWidthOrHeight = 0, minimumCanvasHeight = 0;
    Vector2 referenceResolution;
    float result = 1;
    bool From(const CanvasScaler& s, Vector2 size) const {
      return valid && screen == size && mode == s.uiScaleMode && scaleFactor == s.scaleFactor &&
             matchWidthOrHeight == s.matchWidthOrHeight && minimumCanvasHeight == s.minimumCanvasHeight &&
             referenceResolution == s.referenceResolution;
    }
  };
  mutable Computed _computed;
};

}  // namespace eng
