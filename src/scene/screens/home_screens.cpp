// The full screens reached from the main menu: options, credits, shop and missions. Each has its
// title bar with a back button; their lists and controls are built on these frames.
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

// The title bar: a back button on the left, the title in the middle. Returns the content card
// below it.
eng::GameObject* TitleBar(const ScreenFrame& frame, UIController& ui, const std::string& title, float cardHeight) {
  auto back = widgets::IconButton(frame.panel, "Back Button", ui::Place::At({0, 1}, {12, -12}, {44, 44}), style::icon::kBack);
  back.button->onClick.AddListener(&ui, &UIController::UIHide);
  widgets::Title(frame.panel, "Title Text", ui::Place::At({0.5f, 1}, {0, -14}, {180, 40}), title, 30);
  return widgets::Card(frame.panel, "Content", ui::Place::At({0.5f, 1}, {0, -72}, {262, cardHeight}));
}

}  // namespace

UIOptions& BuildOptionsScreen(eng::GameObject* canvas, UIController& ui) {
  ScreenFrame frame = FullScreen(canvas, "UI Options", FullScreenAnimation(), true);
  eng::GameObject* card = TitleBar(frame, ui, "Options", 132);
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
  eng::GameObject* card = TitleBar(frame, ui, "Credits", 176);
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
  TitleBar(frame, ui, "Shop", 360);
  return AddScreen<UIShop>(frame);
}

UIMission& BuildMissionScreen(eng::GameObject* canvas, UIController& ui) {
  ScreenFrame frame = FullScreen(canvas, "UI Mission", FullScreenAnimation(), true);
  TitleBar(frame, ui, "Missions", 360);
  return AddScreen<UIMission>(frame);
}

}  // namespace game::screens
