#pragma once
// Builds the screen controller, its UI canvas and every screen of the game, laid out on the
// reference screen in the game's one look. One builder per screen; BuildScreens puts them together
// and hands the controller its screens.
#include "ui/ui_controller.h"

namespace eng {
class GameObject;
class Image;
class Text;
}  // namespace eng

namespace game {
class UIViewScore;
class UIViewCoin;
}

namespace game::screens {

// What the HUD gives the rest of the scene.
struct HudParts {
  UIViewScore* score = nullptr;
  UIViewCoin* coin = nullptr;
  eng::GameObject* coinContainer = nullptr;  // shown during runs and on the shop and missions
  eng::GameObject* hudPanel = nullptr;       // the joystick goes here
  eng::Image* progressFill = nullptr;
  eng::Text* continueProgressText = nullptr;  // "40% Complete" of the level, on the continue offer
  eng::Text* gameOverProgressText = nullptr;  // and on the game-over screen
};

struct Built {
  UIController* controller = nullptr;
  HudParts hud;
};

// The HUD canvas below (joystick, coin counter, floating texts) is built by the game scene.
Built BuildScreens();

// The builders, each under the UI canvas.
UIGame& BuildHudScreen(eng::GameObject* canvas, UIController& ui, eng::GameObject* mainMenuPanel, HudParts& parts);
UIMainMenu& BuildMainMenuScreen(eng::GameObject* canvas, UIController& ui);
UIOptions& BuildOptionsScreen(eng::GameObject* canvas, UIController& ui);
UICredits& BuildCreditsScreen(eng::GameObject* canvas, UIController& ui);
UIShop& BuildShopScreen(eng::GameObject* canvas, UIController& ui);
UIMission& BuildMissionScreen(eng::GameObject* canvas, UIController& ui);
UIPause& BuildPauseScreen(eng::GameObject* canvas, UIController& ui);
UIGameContinue& BuildContinueScreen(eng::GameObject* canvas, UIController& ui, HudParts& parts);
UIGameOver& BuildGameOverScreen(eng::GameObject* canvas, UIController& ui, HudParts& parts);
UITutorial& BuildTutorialScreen(eng::GameObject* canvas, UIController& ui);
UIRateGame& BuildRateScreen(eng::GameObject* canvas, UIController& ui);
UIConfirm& BuildConfirmDialog(eng::GameObject* canvas, UIController& ui);
UIInfo& BuildInfoDialog(eng::GameObject* canvas, UIController& ui);

}  // namespace game::screens
