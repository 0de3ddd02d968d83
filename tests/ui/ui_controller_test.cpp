// The screen controller's own rules: one instance, the stack at launch, the canvas layout, and the
// back action switched off during a payout.
#include <gtest/gtest.h>

#include "platform/ui/canvas.h"
#include "ui/game_screens.h"
#include "ui/screens/ui_main_menu.h"

namespace game::testing {
namespace {

class UIControllerTest : public GameScreensTest {};

TEST_F(UIControllerTest, ASecondControllerGoesAndTheFirstKeepsItsStack) {
  Start();
  UIController* first = UIController::Instance;
  const auto stack = first->UIStack();
  eng::GameObject* other = eng::GameObject::Create("Second UI Controller");
  other->AddComponent<UIController>();
  EXPECT_TRUE(other->destroyed());
  Frames(1);
  EXPECT_EQ(UIController::Instance, first);
  EXPECT_EQ(first->UIStack(), stack);
}

TEST_F(UIControllerTest, AtLaunchOnlyTheFirstScreenIsInPlaceAndTheStackHoldsDisplayUntilItIsShown) {
  eng::Random::Seed(7);
  engine = std::make_unique<eng::Engine>(eng::EngineSettings{.headless = true});
  RegisterScenes(*engine);
  engine->scenes().LoadScene(kGameScene);
  for (int i = 0; i < 120 && Active() == UIType::Display; ++i) Frames(1);
  // The scene has started: every screen hidden but the first, which the privacy gate displayed.
  EXPECT_EQ(ui().UIStack(), (std::vector<UIType>{UIType::Display, UIType::MainMenu}));
  EXPECT_EQ(ui().PreviousUI(), UIType::Display);
  // Every other screen waits off screen.
  for (UIType type : {UIType::Game, UIType::Pause, UIType::GameContinue, UIType::GameOver, UIType::Confirm, UIType::Info}) {
    eng::GameObject* panel = ui().ScreenOf(type)->Root().child(0);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(eng::RectTransform::Of(*panel)->anchoredPosition().y, -1000) << panel->Path();
  }
  // The back key with nothing but Display beneath would only log; from the menu it asks to exit.
  ui().PopUI();
  EXPECT_EQ(ui().ActiveUI(), UIType::Display);
  EXPECT_EQ(ui().PreviouslyUsedUI(), UIType::MainMenu);
  ui().UIHide();
  EXPECT_EQ(ui().ActiveUI(), UIType::Display);
}

TEST_F(UIControllerTest, TheOrientationPicksTheReferenceResolutionWidthFirst) {
  Start();
  auto* scaler = ui().UICanvas()->gameObject().GetComponent<eng::CanvasScaler>();
  ui().SetDeviceOrientation(UIController::DeviceOrientationType::Portrait);
  EXPECT_EQ(scaler->referenceResolution, (eng::Vector2{480, 320}));
  EXPECT_EQ(scaler->matchWidthOrHeight, 0.5f);
  ui().SetDeviceOrientation(UIController::DeviceOrientationType::Landscape);
  EXPECT_EQ(scaler->referenceResolution, (eng::Vector2{320, 480}));
  EXPECT_EQ(ui().DeviceOrientation(), UIController::DeviceOrientationType::Landscape);
}

TEST_F(UIControllerTest, WhileTheBackActionIsOffNeitherTheKeyNorTheBackgroundDoesAnything) {
  Start();
  Tap(UIType::MainMenu, "Missions Button");
  ASSERT_EQ(Active(), UIType::Mission);
  ui().DisableUIHide();  // a reward being paid out
  Back();
  EXPECT_EQ(Active(), UIType::Mission);
  ui().EnableUIHide();
  Back();
  EXPECT_EQ(Active(), UIType::MainMenu);
}

}  // namespace
}  // namespace game::testing
