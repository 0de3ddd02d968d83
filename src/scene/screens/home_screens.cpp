// The full screens reached from the main menu: options, credits, shop and missions. Each has its
// title bar with a back button; the shop's items and the mission rows go under it.
#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "progression/mission_controller.h"
#include "scene/screens/screen_frame.h"
#include "scene/screens/screens.h"
#include "scene/screens/widgets.h"
#include "ui/screens/ui_credits.h"
#include "ui/screens/ui_info.h"
#include "ui/screens/ui_mission.h"
#include "ui/screens/ui_options.h"
#include "ui/screens/ui_shop.h"
#include "ui/style/ui_style.h"

namespace game::screens {
namespace {

// The title bar: a back button on the left and the title beside it, clear of the coin counter
// at the right.
void TitleBar(const ScreenFrame& frame, UIController& ui, const std::string& title) {
  auto back = widgets::IconButton(frame.panel, "Back Button", ui::Place::At({0, 1}, {12, -12}, {44, 44}), style::icon::kBack);
  back.button->onClick.AddListener(&ui, &UIController::UIHide);
  auto& text = widgets::Title(frame.panel, "Title Text", ui::Place::At({0, 1}, {66, -14}, {124, 40}), title, 28);
  text.alignment = eng::TextAnchor::MiddleLeft;
}

// The card of a screen's content, under the title bar.
eng::GameObject* ContentCard(const ScreenFrame& frame, float height) {
  return widgets::Card(frame.panel, "Content", ui::Place::At({0.5f, 1}, {0, -72}, {262, height}));
}

}  // namespace

UIOptions& BuildOptionsScreen(eng::GameObject* canvas, UIController& ui) {
  ScreenFrame frame = FullScreen(canvas, "UI Options", FullScreenAnimation(), true);
  TitleBar(frame, ui, "Options");
  eng::GameObject* card = ContentCard(frame, 132);
  widgets::Body(card, "Reset Caption", ui::Place::At({0.5f, 1}, {0, -16}, {230, 40}),
                "Start again from the first mission, with no coins and no best level.", 13);
  auto reset = widgets::Button(card, "Reset Button", ui::Place::At({0.5f, 0}, {0, 16}, {230, 48}), "Reset game",
                               widgets::ButtonKind::Destructive, style::icon::kWarning);
  auto& screen = AddScreen<UIOptions>(frame);
  reset.button->onClick.AddListener(&screen, &UIOptions::ConfirmResetGame);
  return screen;
}

UICredits& BuildCreditsScreen(eng::GameObject* canvas, UIController& ui) {
  ScreenFrame frame = FullScreen(canvas, "UI Credits", FullScreenAnimation(), true);
  TitleBar(frame, ui, "Credits");
  eng::GameObject* card = ContentCard(frame, 176);
  widgets::Title(card, "Game Name", ui::Place::At({0.5f, 1}, {0, -16}, {230, 32}), eng::Application::productName, 24);
  widgets::Body(card, "Made By", ui::Place::At({0.5f, 1}, {0, -52}, {230, 44}), "Made with care by a small studio.", 15);
  auto version = widgets::Button(card, "Version Button", ui::Place::At({0.5f, 0}, {0, 16}, {230, 48}), "Version",
                                 widgets::ButtonKind::Secondary, style::icon::kInfo);
  version.button->onClick.AddListener([&ui] {
    if (ui.UIInfo()) ui.UIInfo()->VersionInfo();
  });
  return AddScreen<UICredits>(frame);
}

UIShop& BuildShopScreen(eng::GameObject* canvas, UIController& ui) {
  ScreenFrame frame = FullScreen(canvas, "UI Shop", FullScreenAnimation(), true);
  TitleBar(frame, ui, "Shop");
  return AddScreen<UIShop>(frame);
}

UIMission& BuildMissionScreen(eng::GameObject* canvas, UIController& ui) {
  ScreenFrame frame = FullScreen(canvas, "UI Mission", FullScreenAnimation(), true);
  TitleBar(frame, ui, "Missions");
  return AddScreen<UIMission>(frame);
}

}  // namespace game::screens
