#pragma once
// The end of a run: records the level reached and the best level, keeps the last ten levels,
// saves, adjusts the difficulty, counts down the ad delay, offers a reward of a mission completed
// during the run, and chooses between the rate-the-game request and an interstitial ad. From here
// the player plays again or goes home.
#include "ui/ui_screen.h"

namespace eng {
class Text;
}

namespace game {

class UIGameOver : public UIScreenOf<UIGameOver> {
 public:
  // How many recent levels the save record keeps, newest first.
  static constexpr std::size_t kScoreListLength = 10;

  void SetViews(eng::Text* scoreText, eng::Text* highScoreText) {
    _scoreText = scoreText;
    _highScoreText = highScoreText;
  }

  UIType Type() const override { return UIType::GameOver; }
  void Display(bool displayUIBackground) override;
  void Hide(bool hideUIBackground) override;

  // "Level Reached: " and "Best: " with the saved values.
  void SetScoreText();
  void SetHighScoreText();

 private:
  eng::Text* _scoreText = nullptr;
  eng::Text* _highScoreText = nullptr;
};

}  // namespace game
