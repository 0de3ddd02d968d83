#include "scene/screens/screens.h"

#include "marketing/privacy/ui_privacy_controller.h"
#include "platform/core/game_object.h"
#include "platform/render/sprite_library.h"
#include "platform/ui/button.h"
#include "scene/ui_builder.h"
#include "ui/screens/ui_game.h"
#include "ui/screens/ui_main_menu.h"
#include "ui/screens/ui_mission.h"
#include "services/game/ui_view_counter.h"
#include "ui/animation/ui_animator.h"
#include "ui/style/ui_style.h"

namespace game::screens {
namespace {

// The UI canvas draws over the HUD canvas of the field (joystick, coin counter, floating texts).
constexpr int kUICanvasOrder = 20;

// The dimmed background: a full-screen tap target behind overlays.
eng::GameObject* BuildBackgroundTemplate(eng::GameObject* holder) {
  auto& image = ui::Image(holder, "UI Background Template", ui::Place::Stretch(), eng::SpriteLibrary::Get("Square"), style::kDim);
  image.raycastTarget = true;
  auto& button = image.gameObject().AddComponent<eng::Button>();
  button.transition = eng::Selectable::Transition::None;
  button.navigable = false;  // a tap beside the dialog, not one of its choices
  // Off screen and not taking taps until an overlay pulls it behind itself.
  button.SetInteractable(false);
  eng::RectTransform::Of(image.gameObject())->SetAnchoredPosition({0, -UIAnimator::kOffScreen});
  return &image.gameObject();
}

void BuildCoinCounter(eng::GameObject* canvas, HudParts& parts) {
  auto& coins = ui::Rect(canvas, "Coin Container", ui::Place::At({1, 1}, {-12, -14}, {92, 40}));
  parts.coinContainer = &coins.gameObject();
  auto& pill = ui::Image(parts.coinContainer, "Pill", ui::Place::Stretch(), eng::SpriteLibrary::Get(style::kButtonSprite),
                         style::kInk, eng::ImageType::Sliced);
  pill.pixelsPerUnitMultiplier = style::kSlicePixelsPerUnit;
  pill.raycastTarget = false;
  // The coin on the left, the amount right-aligned beside it with a little air between.
  auto& icon = ui::Image(parts.coinContainer, "Coin Icon", ui::Place::At({0, 0.5f}, {8, 0}, {22, 22}),
                         eng::SpriteLibrary::Get("Coin"), eng::Color::White());
  icon.raycastTarget = false;
  parts.coinIcon = icon.rectTransform();
  auto& text = ui::Label(parts.coinContainer, "Coin Text", ui::Place::At({1, 0.5f}, {-10, 0}, {50, 30}), "0", 18,
                         style::kCurrency, eng::TextAnchor::MiddleRight, style::kTitleFont);
  text.bestFit = true;
  text.bestFitMinSize = 12;
  text.bestFitMaxSize = 18;
  parts.coin = &text.gameObject().AddComponent<UIViewCoin>();
  parts.coin->SetText(&text);
  parts.coinContainer->SetActive(false);
}

}  // namespace

Built BuildScreens() {
  Built built;
  eng::GameObject* root = eng::GameObject::Create("UI Controller");
  auto& canvas = ui::ScreenCanvas("UI Canvas", kUICanvasOrder, root);
  eng::GameObject* templates = eng::GameObject::Create("UI Templates", root);
  templates->SetActive(false);
  eng::GameObject* backgroundTemplate = BuildBackgroundTemplate(templates);

  auto& ui = root->AddComponent<UIController>(UIController::Settings{}, backgroundTemplate);
  built.controller = &ui;
  eng::GameObject* c = &canvas.gameObject();

  UIController::Screens s;
  // Drawn in this order: the HUD lowest, the info dialog on top of everything.
  s.mainMenu = &BuildMainMenuScreen(c, ui);
  s.game = &BuildHudScreen(c, ui, s.mainMenu->FindControl("Column"), built.hud);
  s.game->Root().SetSiblingIndex(1);  // under the main menu, over the background's first place
  s.options = &BuildOptionsScreen(c, ui);
  s.credits = &BuildCreditsScreen(c, ui);
  s.shop = &BuildShopScreen(c, ui);
  s.mission = &BuildMissionScreen(c, ui);
  // The coin counter draws over the full screens (the shop and missions show it) and under the
  // overlays.
  BuildCoinCounter(c, built.hud);
  s.mission->SetCoinIcon(built.hud.coinIcon);
  s.pause = &BuildPauseScreen(c, ui);
  s.gameContinue = &BuildContinueScreen(c, ui, built.hud);
  s.gameOver = &BuildGameOverScreen(c, ui, built.hud);
  s.tutorial = &BuildTutorialScreen(c, ui);
  s.rateGame = &BuildRateScreen(c, ui);
  s.confirm = &BuildConfirmDialog(c, ui);
  s.info = &BuildInfoDialog(c, ui);
  // The age gate covers everything until it is answered.
  s.privacy = &BuildPrivacyScreen(c, eng::GameObject::Create("UI Privacy Controller", root));
  ui.SetScreens(s);
  return built;
}

}  // namespace game::screens
