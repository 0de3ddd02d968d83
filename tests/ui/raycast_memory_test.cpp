// The pointer raycast and the drawing read what each UI object carries (its graphics, canvas
// group, mask, nested canvas) from its rectangle's memory. That memory must follow the component
// set: a graphic, group or mask added or removed changes what the very next raycast finds. And a
// button's target graphic is held by a handle, so a graphic destroyed before its button leaves
// the button tinting nothing instead of writing into freed memory (the sanitizer build shows it).
#include <gtest/gtest.h>

#include <string>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/window/screen.h"

namespace {

using namespace eng;

struct RaycastMemoryTest : ::testing::Test {
  Engine engine;
  Canvas* canvas = nullptr;

  void SetUp() override {
    Input::Get().SetScreenSize(1000, 1000);
    canvas = &GameObject::Create("Canvas")->AddComponent<Canvas>();
  }
  void TearDown() override { Screen::ResetDefaults(); }
  RectTransform& Square(const char* name, Vector2 at, float size, GameObject* parent = nullptr) {
    auto& rt = CreateUIObject(name, parent ? parent : &canvas->gameObject());
    rt.SetSizeDelta({size, size});
    rt.SetPosition({at.x, at.y, 0});
    return rt;
  }
  std::string Hit(Vector2 p) {
    GameObject* o = EventSystem::Get().Raycast(p);
    return o ? o->name : "none";
  }
};

TEST_F(RaycastMemoryTest, WhatTheRaycastFindsFollowsTheComponentsAsTheyComeAndGo) {
  RectTransform& panel = Square("Panel", {500, 500}, 400);
  RectTransform& icon = Square("Icon", {500, 500}, 100, &panel.gameObject());
  engine.RunFrames(1);
  EXPECT_EQ(Hit({500, 500}), "none") << "nothing to hit yet";

  auto& panelImage = panel.gameObject().AddComponent<Image>();
  EXPECT_EQ(Hit({500, 500}), "Panel");
  Image& iconImage = icon.gameObject().AddComponent<Image>();
  EXPECT_EQ(Hit({500, 500}), "Icon") << "the child over its parent";
  EXPECT_EQ(Hit({650, 650}), "Panel");

  iconImage.raycastTarget = false;
  EXPECT_EQ(Hit({500, 500}), "Panel") << "a graphic that takes no pointers";
  iconImage.raycastTarget = true;

  auto& group = panel.gameObject().AddComponent<CanvasGroup>();
  group.blocksRaycasts = false;
  EXPECT_EQ(Hit({500, 500}), "none") << "a group that lets pointers through";
  panel.gameObject().DestroyComponent(&group);
  engine.RunFrames(1);
  EXPECT_EQ(Hit({500, 500}), "Icon");

  // A mask clips the hits of what lies outside it.
  icon.SetPosition({690, 500, 0});
  EXPECT_EQ(Hit({730, 500}), "Icon");
  auto& mask = panel.gameObject().AddComponent<RectMask2D>();
  EXPECT_EQ(Hit({730, 500}), "none");
  EXPECT_EQ(Hit({660, 500}), "Icon");
  mask.SetEnabled(false);
  EXPECT_EQ(Hit({730, 500}), "Icon");

  icon.gameObject().DestroyComponent(&iconImage);
  engine.RunFrames(1);
  EXPECT_EQ(Hit({660, 500}), "Panel") << "the icon's graphic is gone";
  panel.gameObject().DestroyComponent(&panelImage);
  engine.RunFrames(1);
  EXPECT_EQ(Hit({500, 500}), "none");
}

TEST_F(RaycastMemoryTest, AButtonWhoseTargetGraphicIsDestroyedFirstTintsNothing) {
  RectTransform& body = Square("Button", {500, 500}, 200);
  body.gameObject().AddComponent<Image>();
  RectTransform& label = Square("Label", {500, 500}, 100, &body.gameObject());
  auto& tinted = label.gameObject().AddComponent<Image>();
  auto& button = body.gameObject().AddComponent<Button>();
  button.targetGraphic = &tinted;
  engine.RunFrames(1);
  ASSERT_EQ(button.targetGraphic.get(), &tinted);

  GameObject::Destroy(&label.gameObject());
  engine.RunFrames(1);  // freed at the end of the frame
  EXPECT_EQ(button.targetGraphic.get(), nullptr);

  // Every state change tints the target: a press, a release, switching off, on again.
  Input& input = Input::Get();
  input.InjectPointerDown(0, {500, 500});
  engine.RunFrames(1);
  input.InjectPointerUp(0);
  engine.RunFrames(2);
  button.SetInteractable(false);
  engine.RunFrames(10);
  button.SetInteractable(true);
  engine.RunFrames(10);
  EXPECT_EQ(button.targetGraphic.get(), nullptr);
}

}  // namespace
