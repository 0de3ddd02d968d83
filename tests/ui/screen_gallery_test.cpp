// Every screen and dialog rendered at a phone's two usual sizes and in a wide desktop window, with
// the layout rules of the game's look checked on each: every text inside the screen and inside its
// own box at 12 units or more, every button inside the screen and, on a phone, a thumb's size. With SCREEN_GALLERY_DIR set the pictures are written there
// ("540x960_pause.png", ...) to be looked at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/text/text_layout.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "services/game/game_controller.h"
#include "ui/game_screens.h"
#include "ui/screens/ui_confirm.h"
#include "ui/screens/ui_info.h"

namespace game::testing {
namespace {

// One walk through a single session visits the screens and dialogs in turn, then restarts on an
// edited save, and the whole walk repeats for each window size. At each stop Shot renders one
// frame and hands the named screens to CheckLayout; rendering stays off between shots. The order
// of steps matters, since each tap or back key acts on the screen the step before left active.
struct Size {
  int width, height;
  bool phone = true;  // a phone held upright: every button a thumb's size
};

class ScreenGalleryTest : public GameScreensTest, public ::testing::WithParamInterface<Size> {
 protected:
  // CheckLayout's fatal assertion returns only from CheckLayout, so after a failed check the
  // picture is still written, to show what went wrong, and the shot still counts.
  void Shot(const std::string& name, std::initializer_list<UIType> checked) {
    render->SetEnabled(true);
    Frames(1);
    render->SetEnabled(false);
    for (UIType type : checked) CheckLayout(name, type);
    if (const char* out = std::getenv("SCREEN_GALLERY_DIR")) {
      const Size size = GetParam();
      const std::string file =
          std::string(out) + "/" + std::to_string(size.width) + "x" + std::to_string(size.height) + "_" + name + ".png";
      EXPECT_TRUE(render->SaveScreenshot(file)) << file;
    }
    ++shots;
  }

  // Screen bounds are checked in pixels through worldRect, while text is fitted in its box's own
  // units through rect. The half unit of slack absorbs rounding.
  void CheckLayout(const std::string& shot, UIType type) {
    UIScreen* screen = ui().ScreenOf(type);
    ASSERT_NE(screen, nullptr);
    const Size size = GetParam();
    std::vector<eng::Text*> texts;
    screen->Root().GetComponentsInChildren(texts);
    for (eng::Text* text : texts) {
      // A text that is empty or faded to alpha 0 draws nothing, so its box is held to no rule.
      if (text->text.empty() || text->color.a <= 0) continue;
      const std::string where = shot + ": " + text->gameObject().Path() + " \"" + text->text + "\"";
      const eng::Rect box = eng::RectTransform::Of(text->gameObject())->worldRect();
      EXPECT_GE(box.x, -0.5f) << where;
      EXPECT_GE(box.y, -0.5f) << where;
      EXPECT_LE(box.x + box.width, size.width + 0.5f) << where;
      EXPECT_LE(box.y + box.height, size.height + 0.5f) << where;
      const float fontSize = text->EffectiveFontSize();
      // Icon glyphs are not read as words, so they skip the minimum size but must still fit.
      if (text->font != "MaterialIcons") {
        EXPECT_GE(fontSize, 12.0f) << where;
      }
      // The text as drawn fits its box (in its own units, whatever scale it is shown at).
      eng::TextStyle style = text->Style();
      style.fontSize = fontSize;
      const eng::Rect local = eng::RectTransform::Of(text->gameObject())->rect();
      const eng::Vector2 units{local.width, local.height};
      // Wrapped text is measured at the box's width, so excess shows as height. Unwrapped text has
      // no limit, so a 230-unit line in a 200-unit box fails the width check.
      const eng::Vector2 need = eng::MeasureText(text->text, style, text->wrap ? units.x : std::numeric_limits<float>::infinity());
      EXPECT_LE(need.x, units.x + 0.5f) << where;
      EXPECT_LE(need.y, units.y + 0.5f) << where;
    }
    std::vector<eng::Button*> buttons;
    screen->Root().GetComponentsInChildren(buttons);
    for (eng::Button* button : buttons) {
      const eng::Rect box = eng::RectTransform::Of(button->gameObject())->worldRect();
      const std::string where = shot + ": " + button->gameObject().Path();
      if (size.phone) {
        // Dividing pixels by the canvas scale lets one minimum serve both phones: at scale 2, a
        // button 88 pixels wide measures 44 units.
        const float scale = ui().UICanvas()->scaleFactor();
        EXPECT_GE(box.width / scale + 0.5f, 44.0f) << where;
        EXPECT_GE(box.height / scale + 0.5f, 44.0f) << where;
      }
      EXPECT_GE(box.y, -0.5f) << where;
      EXPECT_LE(box.y + box.height, size.height + 0.5f) << where;
      EXPECT_GE(box.x, -0.5f) << where;
      EXPECT_LE(box.x + box.width, size.width + 0.5f) << where;
    }
  }

  // The test framework builds a new fixture for each size, so the count starts at zero, and it
  // carries on across the restart within a walk.
  int shots = 0;
};

TEST_P(ScreenGalleryTest, EveryScreenAndDialogLaysOutWithinTheScreen) {
  const Size size = GetParam();
  Start(size.width, size.height);
  ASSERT_EQ(Active(), UIType::MainMenu);
  Shot("main_menu", {UIType::MainMenu});

  Tap(UIType::MainMenu, "Play Button");
  ASSERT_EQ(Active(), UIType::Tutorial);
  Seconds(1);
  Shot("tutorial", {UIType::Tutorial});
  Tap(UIType::Tutorial, "Close Button", 3);
  ASSERT_EQ(Active(), UIType::Game);
  Shot("hud", {UIType::Game});

  Tap(UIType::Game, "Pause Button");
  ASSERT_EQ(Active(), UIType::Pause);
  Shot("pause", {UIType::Pause});
  Tap(UIType::Pause, "Resume Button");

  Die();
  ASSERT_EQ(Active(), UIType::GameContinue);
  // The wait must outlast the delay before No can be tapped, yet end before the countdown closes
  // the offer.
  Seconds(1.5f);
  Shot("continue", {UIType::GameContinue});
  Tap(UIType::GameContinue, "No Button");
  ASSERT_EQ(Active(), UIType::GameOver);
  Shot("game_over", {UIType::GameOver});

  // This dialog and the video message are opened by direct calls over the game-over screen, and
  // Back returns there.
  ui().UIConfirm()->MissionComplete();
  Seconds(0.5f);
  Shot("confirm_mission_complete", {UIType::Confirm});
  Back();
  ui().UIInfo()->FailedToLoadRewardBasedVideoAd();
  Seconds(0.5f);
  Shot("info_video_ad", {UIType::Info});
  Back();
  for (int i = 0; i < 5; ++i) GameController::Instance->IncrementGamePlayCounter();
  ui().DisplayUIRateGame();
  ASSERT_EQ(Active(), UIType::RateGame);
  Seconds(1);
  Shot("rate_game", {UIType::RateGame});
  Tap(UIType::RateGame, "No Button");
  ASSERT_EQ(Active(), UIType::GameOver);

  Tap(UIType::GameOver, "Home Button");
  ASSERT_EQ(Active(), UIType::MainMenu);
  Tap(UIType::MainMenu, "Reward Video Coins Button");
  ASSERT_EQ(Active(), UIType::Confirm);
  Shot("confirm_reward_coins", {UIType::Confirm});
  // The first Back closes the coins question; the second, on the main menu, raises the exit
  // question.
  Back();
  Back();
  ASSERT_EQ(Active(), UIType::Confirm);
  Shot("confirm_exit", {UIType::Confirm});
  Back();

  Tap(UIType::MainMenu, "Options Button");
  Shot("options", {UIType::Options});
  Tap(UIType::Options, "Reset Button");
  ASSERT_EQ(Active(), UIType::Confirm);
  Shot("confirm_reset", {UIType::Confirm});
  Back();
  Back();
  Tap(UIType::MainMenu, "Credits Button");
  Shot("credits", {UIType::Credits});
  Tap(UIType::Credits, "Version Button");
  ASSERT_EQ(Active(), UIType::Info);
  Shot("info_version", {UIType::Info});
  Back();
  Back();
  Tap(UIType::MainMenu, "Shop Button");
  Shot("shop", {UIType::Shop});
  Back();
  Tap(UIType::MainMenu, "Missions Button");
  Shot("missions", {UIType::Mission});
  Back();

  // A tampered save: the message nothing closes.
  Stop();
  // The edit falls between Stop and Start, so the new session loads the changed file.
  const std::string path = SaveGameController::FilePath();
  std::stringstream text;
  text << std::ifstream(path).rdbuf();
  std::string edited = text.str();
  // The 13 characters matched are the key, colon and space, so a 9 lands before the old digits: 1
  // becomes 91, and the stored hash no longer matches. If the key were absent, replace would throw
  // and fail the test.
  edited.replace(edited.find("\"HighScore\": "), 13, "\"HighScore\": 9");
  // The temporary stream closes at the end of this statement, so the text is on disk before Start
  // reads it.
  std::ofstream(path, std::ios::trunc) << edited;
  Start(size.width, size.height);
  ASSERT_EQ(Active(), UIType::Info);
  Shot("info_hacked", {UIType::Info});
  // Adding or removing a Shot call means changing this number.
  EXPECT_EQ(shots, 18);
}

// Phones upright, and a desktop window in full screen, where the cards shrink to fit its height.
INSTANTIATE_TEST_SUITE_P(PhoneSizes, ScreenGalleryTest,
                         ::testing::Values(Size{540, 960}, Size{1080, 1920}, Size{1280, 720, false}),
                         [](const ::testing::TestParamInfo<Size>& size) {
                           // Test names must be unique and may hold only letters, digits and
                           // underscores, hence the x, as in 1280x720.
                           return std::to_string(size.param.width) + "x" + std::to_string(size.param.height);
                         });

}  // namespace
}  // namespace game::testing
