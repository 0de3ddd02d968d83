// The in-game HUD: the pause button, the level and its progress, and the current mission's line.
// Its reward buttons sit on the main menu, where they are offered between runs.
#include "platform/core/game_object.h"
#include "platform/render/sprite_library.h"
#include "platform/ui/focus_scope.h"
#include "scene/screens/screen_frame.h"
#include "scene/screens/screens.h"
#include "scene/screens/widgets.h"
#include "services/game/ui_view_counter.h"
#include "ui/screens/ui_confirm.h"
#include "ui/screens/ui_game.h"
#include "ui/style/ui_style.h"

namespace game::screens {

UIGame& BuildHudScreen(eng::GameObject* canvas, UIController& ui, eng::GameObject* mainMenuPanel, HudParts& parts) {
  ScreenFrame frame = FullScreen(canvas, "UI Game", HudAnimation(), false);
  // In a run the arrow keys steer; the gamepad's d-pad still reaches the pause button.
  frame.root->GetComponent<eng::FocusScope>()->keyboardNavigation = false;
  eng::GameObject* panel = frame.panel;
  parts.hudPanel = panel;

  auto pause = widgets::IconButton(panel, "Pause Button", ui::Place::At({0, 1}, {12, -12}, {44, 44}), style::icon::kPause);
  pause.button->onClick.AddListener(&ui, &UIController::DisplayUIPause);

  // Beside the pause button: the level, and under it how much of the level is cleared.
  auto& level = widgets::Title(panel, "Level Text", ui::Place::At({0, 1}, {66, -10}, {120, 28}), "Level 1", 22);
  level.alignment = eng::TextAnchor::MiddleLeft;
  parts.score = &level.gameObject().AddComponent<UIViewScore>();
  parts.score->SetText(&level);
  parts.progressFill = &widgets::Bar(panel, "Progress Bar", ui::Place::At({0, 1}, {66, -42}, {110, 10}), style::kAccent);
  parts.progressFill->fillAmount = 0;

  // The mission line: a translucent strip under the level, its text on the left, the count on the right.
  auto& strip = ui::Image(panel, "Mission", ui::Place::At({0.5f, 1}, {0, -64}, {262, 34}), eng::SpriteLibrary::Get(style::kButtonSprite),
                          {1, 1, 1, 0.78f}, eng::ImageType::Sliced);
  strip.pixelsPerUnitMultiplier = style::kSlicePixelsPerUnit;
  strip.raycastTarget = false;
  eng::GameObject* line = &strip.gameObject();
  widgets::Icon(line, "Mission Icon", ui::Place::At({0, 0.5f}, {8, 0}, {20, 20}), style::icon::kMissions, 18, style::kAccent);
  UIGame::Views views;
  views.pauseButton = pause.button;
  views.missionLine = line;
  views.missionContentText = &widgets::Body(line, "Mission Content Text", ui::Place::At({0, 0.5f}, {32, 0}, {168, 30}), "",
                                            13, eng::TextAnchor::MiddleLeft);
  views.missionCurrentCounterText = &widgets::Title(line, "Mission Current Counter Text",
                                                    ui::Place::At({1, 0.5f}, {-40, 0}, {36, 26}), "", 16);
  views.missionCurrentCounterText->alignment = eng::TextAnchor::MiddleRight;
  views.missionCurrentCounterText->color = style::kPrimaryFill;
  views.missionMaxCounterText = &widgets::Caption(line, "Mission Max Counter Text", ui::Place::At({1, 0.5f}, {-8, 0}, {32, 26}), "",
                                                  eng::TextAnchor::MiddleLeft);
  views.missionCompleteText = &widgets::Title(panel, "Mission Complete Text", ui::Place::At({0.5f, 1}, {0, -102}, {220, 26}),
                                              "Mission Complete!", 20);
  views.missionCompleteText->color = style::kPrimaryFill;
  views.missionCompleteText->gameObject().SetActive(false);

  // Between runs the main menu offers a rewarded video: coins, or an hour without ads.
  auto coins = widgets::Button(mainMenuPanel, "Reward Video Coins Button", ui::Place::At({0.5f, 0}, {0, 24}, {220, 44}),
                               "Free coins", widgets::ButtonKind::Secondary, style::icon::kVideo);
  coins.button->onClick.AddListener([&ui] {
    if (ui.UIConfirm()) ui.UIConfirm()->RewardBasedVideoAdCurrency();
  });
  auto noAds = widgets::Button(mainMenuPanel, "Reward Video No Ads Button", ui::Place::At({0.5f, 0}, {0, 24}, {220, 44}),
                               "An hour without ads", widgets::ButtonKind::Secondary, style::icon::kBlock);
  noAds.button->onClick.AddListener([&ui] {
    if (ui.UIConfirm()) ui.UIConfirm()->RewardBasedVideoAdsTemporarilyDisabled();
  });
  views.currencyButton = coins.object();
  views.adsTemporarilyDisabledButton = noAds.object();
  views.adsDisabledTimeLeftText = &widgets::Caption(mainMenuPanel, "Ads Disabled Time Left", ui::Place::At({0.5f, 0}, {0, 30}, {220, 20}), "");
  views.adsDisabledTimeLeftText->gameObject().SetActive(false);

  return AddScreen<UIGame>(frame, UIGame::DisplayRewardVasedVideoAdType::Currency, views);
}

}  // namespace game::screens
