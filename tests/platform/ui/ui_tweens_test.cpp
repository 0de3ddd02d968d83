/*
 * Checks that tweens on a panel's position, size, alpha and colour are under way part-way through,
 * land exactly on their targets, and end when their object is destroyed.
 */
#include "platform/ui/ui_tweens.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"

namespace {

using namespace eng;

TEST(UITweens, AnimateRectsGroupsAndGraphicsAndStopWithTheirObject) {
  Engine engine;
  auto* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  auto& rt = CreateUIObject("Panel", canvas);
  auto& image = rt.gameObject().AddComponent<Image>();
  auto& group = rt.gameObject().AddComponent<CanvasGroup>();
  tween::AnchorPos(rt, {100, -50}, 0.5f);
  tween::SizeDelta(rt, {300, 20}, 0.5f);
  tween::Fade(group, 0, 0.5f);
  tween::ColorTo(image, {1, 0, 0, 1}, 0.5f);
  // These frames must end inside the half-second tweens, and the 30 after them must run past their
  // end.
  engine.RunFrames(15);
  EXPECT_GT(rt.anchoredPosition().x, 10);
  EXPECT_LT(rt.anchoredPosition().x, 100);
  engine.RunFrames(30);
  EXPECT_EQ(rt.anchoredPosition(), (Vector2{100, -50}));
  EXPECT_EQ(rt.sizeDelta(), (Vector2{300, 20}));
  EXPECT_EQ(group.alpha, 0);
  EXPECT_EQ(image.color, (Color{1, 0, 0, 1}));

  tween::Fade(image, 0, 1);
  GameObject::Destroy(&rt.gameObject());
  engine.RunFrames(5);  // the fade must not touch the destroyed image
  // Zero means the fade was already gone with its object, not stopped by this call.
  EXPECT_EQ(tween::KillTarget(&image), 0);
}

}  // namespace
