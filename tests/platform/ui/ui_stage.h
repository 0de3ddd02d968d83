#pragma once
// A screen-space canvas on an engine of its own, with the pointer's screen set to 1000 x 1000
// pixels; the screen's defaults come back after.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/window/screen.h"

namespace ui_test {

struct UIStageTest : ::testing::Test {
  eng::Engine engine;
  eng::Input& input = eng::Input::Get();
  eng::GameObject* canvas = nullptr;

  void SetUp() override {
    input.SetScreenSize(1000, 1000);
    canvas = eng::GameObject::Create("Canvas");
    canvas->AddComponent<eng::Canvas>();
  }
  void TearDown() override { eng::Screen::ResetDefaults(); }

  // A UI object of this size under the parent.
  eng::RectTransform& Rect(const char* name, eng::GameObject* parent, eng::Vector2 size) {
    auto& rt = eng::CreateUIObject(name, parent);
    rt.SetSizeDelta(size);
    return rt;
  }
};

}  // namespace ui_test
