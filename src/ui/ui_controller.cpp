/*
 * Moves the game between its screens: a request such as DisplayUIShop checks _activeUI, hides what
 * is up and displays the next screen, or logs a refusal. The navigation methods do not set
 * _activeUI themselves; it follows from PushUI and PopUI, which UIScreen calls when it displays or
 * hides. Order therefore matters: the old screen is hidden before the new one is displayed, and an
 * overlay comes off before the screen beneath it. The back key and the background tap both end in
 * UIHide, which chooses its action from the same state. SetScreens has to supply the screens
 * first, since a null one means a refusal or a skipped step.
 */
#include "ui/ui_controller.h"

#include "diagnostics/debug.h"
#include "marketing/ads/ad_controller.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "services/save/save_game_controller.h"
#include "ui/animation/ui_animator.h"
#include "ui/screen_services.h"
#include "ui/screens/ui_confirm.h"
#include "ui/screens/ui_credits.h"
#include "ui/screens/ui_game.h"
#include "ui/screens/ui_game_continue.h"
#include "ui/screens/ui_game_over.h"
#include "ui/screens/ui_info.h"
#include "ui/screens/ui_main_menu.h"
#include "ui/screens/ui_mission.h"
#include "ui/screens/ui_options.h"
#include "ui/screens/ui_pause.h"
#include "ui/screens/ui_rate_game.h"
#include "ui/screens/ui_shop.h"
#include "ui/screens/ui_tutorial.h"

namespace game {

const char* UIController::kDisplayRefused = "The display for this UI is not implemented yet...";
const char* UIController::kHideRefused = "The hide for this UI is not implemented yet...";

namespace {

using UIType = UIController::UIType;

bool OneOf(UIType type, std::initializer_list<UIType> types) {
  for (UIType t : types)
    if (t == type) return true;
  return false;
}

// The overlays that leave only through their own buttons, timers and handlers.
bool ClosedOnlyByOwnControls(UIType type) {
  // Shared by UIBackground and BackKeyAllowed, so a type added here loses both the background tap
  // and the back key. A direct call to UIHide does not consult it.
  return OneOf(type, {UIType::Pause, UIType::GameContinue, UIType::GameOver, UIType::Tutorial, UIType::RateGame});
}

}  // namespace

// ---- creation -------------------------------------------------------------------------------

void UIController::OnCreate() {
  // A controller that fails to claim the instance stops here with _owner false and no canvas,
  // background or stack entry.
  if (!eng::ClaimInstance(Instance, this)) return;
  _owner = true;
  if (!gameObject().parent()) eng::GameObject::DontDestroyOnLoad(&gameObject());
  _uiCanvas = gameObject().GetComponentInChildren<eng::Canvas>(true);
  // Without a template or a canvas the background pointers stay null, which is why the later
  // background methods test them.
  if (_uiBackgroundTemplate && _uiCanvas) {
    _uiBackgroundGO = eng::GameObject::Clone(*_uiBackgroundTemplate, &_uiCanvas->gameObject());
    _uiBackgroundGO->name = "UI Background";
    _uiBackgroundGO->SetActive(true);
    _uiBackgroundRectTransform = eng::RectTransform::Of(*_uiBackgroundGO);
    // The first sibling lies behind the canvas's other children, so the screens stay in front of
    // the background.
    _uiBackgroundGO->SetAsFirstSibling();
    _uiBackgroundButton = _uiBackgroundGO->GetComponent<eng::Button>();
    if (_uiBackgroundButton) _uiBackgroundButton->onClick.AddListener(this, &UIController::UIBackground);
  }
  // Seeds the stack with its bottom entry, so the first real screen has Display as its
  // _previousUI.
  PushUI(UIType::Display);
}

void UIController::OnDestroy() {
  // Only the controller that made the claim gives it up; a duplicate being destroyed leaves the
  // working Instance in place.
  if (_owner) eng::ReleaseInstance(Instance, this);
}

void UIController::OnSceneStart() {
  if (Instance != this) return;
  // Has to run before the tampered-save message below: Info is among the screens HideAllUI hides,
  // so the other order would take the message away again.
  HideAllUIExceptFirstUIOnLaunch();
  if (SaveGameController::Instance && SaveGameController::Instance->Hacked() && _screens.info) _screens.info->Hacked();
}

// ---- the stack ------------------------------------------------------------------------------

void UIController::PushUI(UIType activeUI) {
  // Remembers what was active just before this push, which is not always the entry below the top.
  // Going from the main menu to the options pops MainMenu first, so the stack goes from [Display,
  // MainMenu] to [Display, Options] and _previousUI becomes Display, while _previouslyUsedUI holds
  // MainMenu.
  _previousUI = _activeUI;
  _uiStack.push_back(activeUI);
  _activeUI = activeUI;
}

// Drops the top entry without checking whose it is, so screens must be hidden from the top down.
// _previousUI is left as the last push set it: after Pause is pushed over Game and popped, both
// _activeUI and _previousUI are Game. An empty stack counts as Display.
void UIController::PopUI() {
  _previouslyUsedUI = _activeUI;
  if (!_uiStack.empty()) _uiStack.pop_back();
  _activeUI = _uiStack.empty() ? UIType::Display : _uiStack.back();
}

// ---- launch and layout ----------------------------------------------------------------------

void UIController::HideAllUI() {
  // Talks to the animators directly instead of hiding each screen through HideScreen, and does not
  // itself touch the stack. Screens that are unset or have no animator are skipped.
  for (UIType type : {UIType::Game, UIType::MainMenu, UIType::Options, UIType::Credits, UIType::Shop, UIType::Mission,
                      UIType::Pause, UIType::GameContinue, UIType::GameOver, UIType::Tutorial, UIType::RateGame,
                      UIType::Confirm, UIType::Info})
    if (UIScreen* screen = ScreenOf(type))
      if (UIAnimator* animator = screen->Animator()) animator->HideUI();
}

void UIController::HideAllUIExceptFirstUI() {
  HideAllUI();
  UIScreen* first = _settings.firstUI == FirstUIType::Game ? ScreenOf(UIType::Game) : ScreenOf(UIType::MainMenu);
  if (first && first->Animator()) first->Animator()->DisplayUI();
}

void UIController::HideAllUIExceptFirstUIOnLaunch() {
  if (_settings.hideAllExceptFirstUIOnLaunch) HideAllUIExceptFirstUI();
}

void UIController::SetDeviceOrientation(DeviceOrientationType deviceOrientationType) {
  _settings.deviceOrientation = deviceOrientationType;
  // Width first: portrait is laid out 480 wide by 320 high.
  if (deviceOrientationType == DeviceOrientationType::Portrait) SetCanvasScalerReferenceResolution(480, 320);
  else SetCanvasScalerReferenceResolution(320, 480);
}

void UIController::SetCanvasScalerReferenceResolution(int width, int height) {
  // With no scaler below this object the call does nothing, though SetDeviceOrientation has
  // already stored the new orientation by then.
  auto* scaler = gameObject().GetComponentInChildren<eng::CanvasScaler>(true);
  if (!scaler) return;
  scaler->SetScaleWithScreenSize({static_cast<float>(width), static_cast<float>(height)}, 0.5f);
}

// Converting each pointer to UIScreen* needs the complete screen class, hence the screen headers
// included above. A null result also means a screen that SetScreens left unset, so callers must
// check it.
UIScreen* UIController::ScreenOf(UIType type) const {
  switch (type) {
    case UIType::Game: return _screens.game;
    case UIType::MainMenu: return _screens.mainMenu;
    case UIType::Options: return _screens.options;
    case UIType::Credits: return _screens.credits;
    case UIType::Shop: return _screens.shop;
    case UIType::Mission: return _screens.mission;
    case UIType::Pause: return _screens.pause;
    case UIType::GameContinue: return _screens.gameContinue;
    case UIType::GameOver: return _screens.gameOver;
    case UIType::Tutorial: return _screens.tutorial;
    case UIType::RateGame: return _screens.rateGame;
    case UIType::Confirm: return _screens.confirm;
    case UIType::Info: return _screens.info;
    default: return nullptr;
  }
}

// ---- navigation -----------------------------------------------------------------------------

void UIController::Click() const { screen_services::Click(); }
void UIController::Refuse() const { Debug::Log(kDisplayRefused); }

void UIController::DisplayUIGame() {
  // The click comes before the checks, so a refused request is still heard.
  Click();
  auto* game = _screens.game;
  if (!game) return Refuse();
  switch (_activeUI) {
    case UIType::MainMenu:
      if (_screens.mainMenu) _screens.mainMenu->Hide(false);
      game->Display(false);
      break;
    case UIType::Display: game->Display(false); break;
    case UIType::GameContinue:
      if (_screens.gameContinue) _screens.gameContinue->Hide(true);
      game->Display(false);
      break;
    case UIType::GameOver:
      if (_screens.gameOver) _screens.gameOver->Hide(true);
      game->Display(false);
      break;
    default: Refuse();
  }
}

void UIController::DisplayUIMainMenu() {
  Click();
  auto* menu = _screens.mainMenu;
  if (!menu) return Refuse();
  switch (_activeUI) {
    case UIType::Options:
      if (_screens.options) _screens.options->Hide(false);
      menu->Display(false);
      break;
    case UIType::Display: menu->Display(false); break;
    // Two screens are up here, with the stack at [Display, Game, Pause]. Pause must go first,
    // because PopUI removes whatever is on top.
    case UIType::Pause:
      if (_screens.pause) _screens.pause->Hide(true);
      if (_screens.game) _screens.game->Hide(false);
      menu->Display(false);
      break;
    case UIType::GameOver:
      if (_screens.gameOver) _screens.gameOver->Hide(true);
      if (_screens.game) _screens.game->Hide(false);
      menu->Display(false);
      break;
    case UIType::Info: break;  // the message stays; nothing is logged
    default: Refuse();
  }
}

namespace {
// From the main menu to one of the full screens it leads to.
template <class Screen>
void FromMainMenu(UIController& ui, UIMainMenu* menu, Screen* screen, void (UIController::*refuse)() const) {
  // Refuse is private, so this free function cannot name it; the member functions that call it
  // pass the pointer in. The checks come before anything is hidden, so a refusal leaves the main
  // menu as it was.
  if (ui.ActiveUI() != UIType::MainMenu || !menu || !screen) return (ui.*refuse)();
  menu->Hide(false);
  screen->Display(false);
}
}  // namespace

void UIController::DisplayUIOptions() {
  Click();
  FromMainMenu(*this, _screens.mainMenu, _screens.options, &UIController::Refuse);
}

void UIController::DisplayUICredits() {
  Click();
  FromMainMenu(*this, _screens.mainMenu, _screens.credits, &UIController::Refuse);
}

void UIController::DisplayUIShop() {
  Click();
  FromMainMenu(*this, _screens.mainMenu, _screens.shop, &UIController::Refuse);
}

void UIController::DisplayUIMission() {
  Click();
  FromMainMenu(*this, _screens.mainMenu, _screens.mission, &UIController::Refuse);
}

void UIController::DisplayUIPause() {
  Click();
  // Game is not hidden: the overlay is pushed above it, and popping the overlay makes Game active
  // again.
  if (_activeUI != UIType::Game || !_screens.pause) return Refuse();
  _screens.pause->Display(true);
}

void UIController::DisplayUIGameContinue() {
  Click();
  if (_activeUI != UIType::Game || !_screens.gameContinue) return Refuse();
  _screens.gameContinue->Display(true);
}

void UIController::DisplayUIGameOver() {
  Click();
  if (_activeUI != UIType::Game || !_screens.gameOver) return Refuse();
  _screens.gameOver->Display(true);
}

void UIController::DisplayUITutorial() {
  if (_activeUI != UIType::Game || !_screens.tutorial) return Refuse();
  _screens.tutorial->Display(true);
}

void UIController::DisplayUIRateGame() {
  // Unlike the pause and game-over overlays, this one may open over several screens, so UIHide has
  // to look at _previousUI to decide what becomes of the background.
  if (!OneOf(_activeUI, {UIType::MainMenu, UIType::Credits, UIType::GameOver}) || !_screens.rateGame) return Refuse();
  _screens.rateGame->Display(true);
}

void UIController::DisplayUIConfirm() {
  if (!OneOf(_activeUI, {UIType::Game, UIType::MainMenu, UIType::Options, UIType::Credits, UIType::Shop,
                         UIType::Mission, UIType::GameOver}) ||
      !_screens.confirm)
    return Refuse();
  _screens.confirm->Display(true);
}

void UIController::DisplayUIInfo() {
  Click();
  // Comes before the list check because Confirm is not in that list and would otherwise be logged
  // as a refusal. The caller gets no sign that the message was not shown.
  if (_activeUI == UIType::Confirm) return;  // dialogs do not stack; dropped silently
  if (!OneOf(_activeUI, {UIType::Display, UIType::Game, UIType::MainMenu, UIType::Options, UIType::Credits,
                         UIType::Shop, UIType::Mission, UIType::GameOver}) ||
      !_screens.info)
    return Refuse();
  _screens.info->Display(true);
}

// ---- back and background --------------------------------------------------------------------

void UIController::UIHide() {
  // Tested before the click, so a disabled back action is silent. This one switch stops the back
  // key, the background tap and direct calls alike.
  if (!_uiHideEnabled) return;
  Click();
  // A full screen goes back to the main menu.
  auto backToMenu = [this](UIScreen* screen) {
    if (screen) screen->Hide(false);
    if (_screens.mainMenu) _screens.mainMenu->Display(false);
  };
  // A dialog keeps the background when the screen beneath shows it itself.
  auto keepsBackground = [this](std::initializer_list<UIType> beneath) { return !OneOf(_previousUI, beneath); };
  switch (_activeUI) {
    case UIType::Game:
      // Displays the pause screen directly; DisplayUIPause would play the click a second time.
      if (_screens.pause) _screens.pause->Display(true);
      break;
    case UIType::MainMenu:
      if (_screens.confirm) _screens.confirm->QuitApplication();
      break;
    case UIType::Options: backToMenu(_screens.options); break;
    case UIType::Credits: backToMenu(_screens.credits); break;
    case UIType::Shop: backToMenu(_screens.shop); break;
    case UIType::Mission: backToMenu(_screens.mission); break;
    // UIBackground and OnFrame filter out Pause, GameContinue, GameOver, Tutorial and RateGame
    // beforehand, so their cases here run only when UIHide is called directly.
    case UIType::Pause:
      if (_screens.pause) _screens.pause->Hide(true);
      break;
    case UIType::GameContinue:
      if (_screens.gameContinue) _screens.gameContinue->Hide(true);
      break;
    case UIType::GameOver: DisplayUIGame(); break;
    case UIType::Tutorial:
      if (_screens.tutorial) _screens.tutorial->Hide(true);
      break;
    case UIType::RateGame:
      if (_screens.rateGame)
        _screens.rateGame->Hide(keepsBackground({UIType::Pause, UIType::GameOver, UIType::Tutorial, UIType::Confirm,
                                                 UIType::Info}));
      break;
    case UIType::Confirm:
      // The helper returns true when _previousUI is not in the list, and that value goes to Hide
      // unchanged. Confirm over MainMenu gives true; Confirm over GameOver gives false, the value
      // for which HideScreen hands the background back to the screen beneath.
      if (_screens.confirm)
        _screens.confirm->Hide(keepsBackground({UIType::Pause, UIType::GameOver, UIType::Tutorial, UIType::RateGame,
                                                UIType::Info}));
      break;
    case UIType::Info:
      if (_screens.info)
        _screens.info->Hide(keepsBackground({UIType::Pause, UIType::GameOver, UIType::Tutorial, UIType::RateGame,
                                             UIType::Confirm}));
      break;
    // Reached for Display and Privacy, which have no back action.
    default: Debug::Log(kHideRefused);
  }
}

void UIController::UIBackground() {
  if (ClosedOnlyByOwnControls(_activeUI)) return;
  UIHide();
}

void UIController::RemoveUIBackgroundButtonListeners() {
  // Disables the button but leaves its listener attached. The back key does not pass through this
  // button and is held off separately, in BackKeyAllowed.
  if (_uiBackgroundButton) _uiBackgroundButton->SetEnabled(false);
}

void UIController::SetUIBackgroundToPreviousUI() {
  // HideScreen calls this when the background is to stay. With Display as the previous type there
  // is no screen to move it to, so it keeps its present parent.
  if (!_uiBackgroundGO || _previousUI == UIType::Display) return;
  if (UIScreen* beneath = ScreenOf(_previousUI)) {
    // When Confirm closes over GameOver, the background becomes the first child of GameOver's
    // root, behind that screen's own controls.
    _uiBackgroundGO->SetParent(&beneath->Root(), false);
    _uiBackgroundGO->SetAsFirstSibling();
    return;
  }
  // Gets here when ScreenOf finds nothing, for Privacy or for a screen that was never set.
  Debug::Log("The UI background previous UI is not implemented yet...");
  _uiBackgroundGO->SetParent(nullptr, false);
  _uiBackgroundGO->SetAsFirstSibling();
}

bool UIController::BackKeyAllowed() const {
  if (AdController::Instance && AdController::Instance->CustomAdDisplaying()) return false;
  if (eng::Application::platform == eng::Application::Platform::IPhonePlayer) return false;
  // Keeps the back key from dismissing the tampered-save message; the block lasts as long as
  // Hacked() holds, whichever screen is active.
  if (SaveGameController::Instance && SaveGameController::Instance->Hacked()) return false;
  return !ClosedOnlyByOwnControls(_activeUI);
}

void UIController::OnFrame() {
  // Controllers other than Instance ignore input, so one press cannot act twice. The engine check
  // comes before Input::Get is used.
  if (Instance != this || !eng::Engine::Exists()) return;
  if (eng::Input::Get().backPressed() && BackKeyAllowed()) UIHide();
}

}  // namespace game
