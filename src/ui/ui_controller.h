#pragma once
// The single owner of the game's screens: the UI canvas, one shared dimmed background that sits
// behind whichever overlay is open, the stack of screen types that records what is on screen, and
// one navigation operation per destination that knows from which screens it may be reached and
// which screen must be hidden first. It also turns the back key (Escape on desktops, the phone's
// back button) and a tap on the dimmed background into one back action whose meaning depends on
// the active screen.
//
// Every screen is a component of its own (ui/screens/) that shows and hides itself through its
// UIAnimator and reports itself here by pushing and popping its type. Kept across scene loads.
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace eng {
class Canvas;
class CanvasScaler;
class GameObject;
class RectTransform;
class Button;
}  // namespace eng

namespace game {

class UIGame;
class UIMainMenu;
class UIOptions;
class UICredits;
class UIShop;
class UIMission;
class UIPause;
class UIGameContinue;
class UIGameOver;
class UITutorial;
class UIRateGame;
class UIConfirm;
class UIInfo;
class UIPrivacyController;

class UIController : public eng::ComponentOf<UIController> {
 public:
  enum class UIType : int {
    Display = 0,  // nothing shown yet; the bottom entry of the stack
    Game = 1,
    Privacy = 2,
    MainMenu = 3,
    Options = 4,
    Credits = 5,
    Shop = 6,
    Mission = 8,
    Pause = 9,
    GameContinue = 10,
    GameOver = 11,
    Tutorial = 12,
    RateGame = 13,
    Confirm = 14,
    Info = 15,
  };
  // The screen left in place when every screen is hidden at launch.
  enum class FirstUIType : int { MainMenu = 0, Game = 1 };
  enum class DeviceOrientationType : int { Portrait = 0, Landscape = 1 };

  // The screens, as the scene sets them.
  struct Screens {
    game::UIGame* game = nullptr;
    game::UIMainMenu* mainMenu = nullptr;
    game::UIOptions* options = nullptr;
    game::UICredits* credits = nullptr;
    game::UIShop* shop = nullptr;
    game::UIMission* mission = nullptr;
    game::UIPause* pause = nullptr;
    game::UIGameContinue* gameContinue = nullptr;
    game::UIGameOver* gameOver = nullptr;
    game::UITutorial* tutorial = nullptr;
    game::UIRateGame* rateGame = nullptr;
    game::UIConfirm* confirm = nullptr;
    game::UIInfo* info = nullptr;
    game::UIPrivacyController* privacy = nullptr;
  };

  struct Settings {
    bool hideAllExceptFirstUIOnLaunch = true;
    FirstUIType firstUI = FirstUIType::MainMenu;
    DeviceOrientationType deviceOrientation = DeviceOrientationType::Portrait;
  };

  static inline UIController* Instance = nullptr;

  UIController() = default;
  // The background template: a full-screen rectangle with an image and a button.
  UIController(Settings settings, eng::GameObject* uiBackgroundTemplate)
      : _settings(settings), _uiBackgroundTemplate(uiBackgroundTemplate) {}

  // Whether the in-game screen is the active one. A play field built without screens (tests and
  // tools) plays as though it were.
  static bool InGameScreenActive() { return !Instance || Instance->ActiveUI() == UIType::Game; }

  void SetScreens(const Screens& screens) { _screens = screens; }

  eng::Canvas* UICanvas() const { return _uiCanvas; }
  eng::GameObject* UIBackgroundGO() const { return _uiBackgroundGO; }
  eng::RectTransform* UIBackgroundRectTransform() const { return _uiBackgroundRectTransform; }
  eng::Button* UIBackgroundButton() const { return _uiBackgroundButton; }
  DeviceOrientationType DeviceOrientation() const { return _settings.deviceOrientation; }
  const std::vector<UIType>& UIStack() const { return _uiStack; }
  UIType ActiveUI() const { return _activeUI; }
  UIType PreviousUI() const { return _previousUI; }
  UIType PreviouslyUsedUI() const { return _previouslyUsedUI; }
  bool UIHideEnabled() const { return _uiHideEnabled; }
  FirstUIType FirstUI() const { return _settings.firstUI; }

  game::UIGame* UIGame() const { return _screens.game; }
  game::UIMainMenu* UIMainMenu() const { return _screens.mainMenu; }
  game::UIOptions* UIOptions() const { return _screens.options; }
  game::UICredits* UICredits() const { return _screens.credits; }
  game::UIShop* UIShop() const { return _screens.shop; }
  game::UIMission* UIMission() const { return _screens.mission; }
  game::UIPause* UIPause() const { return _screens.pause; }
  game::UIGameContinue* UIGameContinue() const { return _screens.gameContinue; }
  game::UIGameOver* UIGameOver() const { return _screens.gameOver; }
  game::UITutorial* UITutorial() const { return _screens.tutorial; }
  game::UIRateGame* UIRateGame() const { return _screens.rateGame; }
  game::UIConfirm* UIConfirm() const { return _screens.confirm; }
  game::UIInfo* UIInfo() const { return _screens.info; }
  game::UIPrivacyController* UIPrivacyController() const { return _screens.privacy; }

  // ---- the stack --------------------------------------------------------------------------
  void PushUI(UIType activeUI);
  void PopUI();

  // ---- launch and layout ------------------------------------------------------------------
  void HideAllUI();
  void HideAllUIExceptFirstUI();
  void HideAllUIExceptFirstUIOnLaunch();
  void SetFirstUI(FirstUIType firstUI) { _settings.firstUI = firstUI; }
  void SetDeviceOrientation(DeviceOrientationType deviceOrientationType);
  void SetCanvasScalerReferenceResolution(int width, int height);

  // ---- navigation: each plays the click (except where noted) and refuses, with a log line,
  // when the active screen does not lead there ----------------------------------------------
  void DisplayUIGame();
  void DisplayUIMainMenu();
  void DisplayUIOptions();
  void DisplayUICredits();
  void DisplayUIShop();
  void DisplayUIMission();
  void DisplayUIPause();
  void DisplayUIGameContinue();
  void DisplayUIGameOver();
  void DisplayUITutorial();  // no click
  void DisplayUIRateGame();  // no click
  void DisplayUIConfirm();   // no click
  void DisplayUIInfo();

  // ---- back and background ----------------------------------------------------------------
  // The back action of the active screen.
  void UIHide();
  // The dimmed background's tap: the back action, except on the screens that only their own
  // buttons close.
  void UIBackground();
  void EnableUIHide() { _uiHideEnabled = true; }
  void DisableUIHide() { _uiHideEnabled = false; }
  // Taps on the background do nothing from now on (the tampered-save message).
  void RemoveUIBackgroundButtonListeners();
  // Puts the background back under the screen beneath the one that is hiding.
  void SetUIBackgroundToPreviousUI();

  // The screen component of a type (null for Display, Privacy and unknown values).
  class UIScreen* ScreenOf(UIType type) const;

  void OnCreate() override;
  void OnSceneStart() override;
  void OnFrame() override;
  void OnDestroy() override;

  static const char* kDisplayRefused;  // "The display for this UI is not implemented yet..."
  static const char* kHideRefused;     // "The hide for this UI is not implemented yet..."

 private:
  void Click() const;
  void Refuse() const;
  bool BackKeyAllowed() const;

  Settings _settings;
  eng::GameObject* _uiBackgroundTemplate = nullptr;
  eng::Canvas* _uiCanvas = nullptr;
  eng::GameObject* _uiBackgroundGO = nullptr;
  eng::RectTransform* _uiBackgroundRectTransform = nullptr;
  eng::Button* _uiBackgroundButton = nullptr;
  std::vector<UIType> _uiStack;
  UIType _activeUI = UIType::Display;
  UIType _previousUI = UIType::Display;
  UIType _previouslyUsedUI = UIType::Display;
  bool _uiHideEnabled = true;
  Screens _screens;
  bool _owner = false;
};

}  // namespace game
