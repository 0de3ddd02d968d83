#pragma once
// Draws the play field: a dark floor with a grid (so that moving reads as moving even on an empty
// stretch), the darker space outside it, and a bright boundary line along its edge.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/render_system.h"

namespace game {

struct FieldLook {
  eng::Rect bounds{-16, -20, 32, 40};
  float gridSpacing = 2;
  float gridLineWidth = 0.05f;
  float borderWidth = 0.25f;
  float outsideMargin = 60;  // how far the outside shade reaches
  eng::Color floor{0.933f, 0.945f, 0.965f, 1};
  eng::Color grid{0.855f, 0.875f, 0.914f, 1};
  eng::Color outside{0.741f, 0.773f, 0.831f, 1};
  eng::Color border{0.447f, 0.557f, 0.741f, 1};
};

class FieldView : public eng::ComponentOf<FieldView>, public eng::Drawable {
 public:
  FieldView() = default;
  explicit FieldView(FieldLook look) : _look(look) {}
  FieldView(const FieldView& other) : eng::ComponentOf<FieldView>(other), eng::Drawable(), _look(other._look) {}

  const FieldLook& look() const { return _look; }

  void OnEnable() override;
  void OnDisable() override;
  void Draw(eng::DrawList& list) override;
  int drawOrder() const override { return -1000; }  // under everything in the world

 private:
  FieldLook _look;
};

}  // namespace game
