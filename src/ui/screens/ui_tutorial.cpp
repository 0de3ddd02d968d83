/*
 * Shows the tutorial's pages one at a time, with a dot for each page and animations that follow
 * the current page. DisplayTutorial decides whether a run start opens the screen, and Display
 * pauses the game and goes to the first page. The buttons move _currentTutorialPageIndex and the
 * pager together, while OnFrame picks up page changes the pager made by itself. These paths meet
 * in PageChanged, which redraws the dots and restarts the animations.
 */
#include "ui/screens/ui_tutorial.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <string>

#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "services/game/game_controller.h"
#include "services/save/save_game_controller.h"
#include "settings/scene_settings.h"
#include "ui/animators/decoration_animator.h"
#include "ui/pager/ui_scroll_rect_snap_scroll.h"
#include "ui/screen_services.h"

namespace game {
namespace {
// The names stand in the order of DisplayType's values, 0 and 1, and have to stay in step with
// them.
constexpr std::array<std::string_view, 2> kDisplayTypeNames{"FirstLaunch", "Always"};
const settings::Section<UITutorial::Settings> kTutorialSettings{"tutorial", {{
    settings::Flag("tutorialEnabled", &UITutorial::Settings::tutorialEnabled),
    settings::Enum("displayType", &UITutorial::Settings::displayType, kDisplayTypeNames),
}}};
}  // namespace

UITutorial::Settings UITutorial::Settings::FromSceneSettings() { return kTutorialSettings.Read(); }

void UITutorial::OnCreate() {
  UIScreen::OnCreate();
  _tutorialPageUIScrollRectSnapScroll = gameObject().GetComponentInChildren<UIScrollRectSnapScroll>(true);
  SetupTutorial();
}

// A copied screen needs its own pages, dots and buttons; SetupTutorial would otherwise read and
// change those of the source.
void UITutorial::OnCloned(const eng::CloneMap& map) {
  _views.tutorialPageContainer = map.Map(_views.tutorialPageContainer);
  _views.tutorialPageIndexContainer = map.Map(_views.tutorialPageIndexContainer);
  _views.previousTutorialPageButtonObject = map.Map(_views.previousTutorialPageButtonObject);
  _views.nextTutorialPageButtonObject = map.Map(_views.nextTutorialPageButtonObject);
}

void UITutorial::SetupTutorial() {
  _tutorialPageList.clear();
  if (_views.tutorialPageContainer)
    for (eng::GameObject* page : _views.tutorialPageContainer->children()) _tutorialPageList.push_back(page);
  // A single page, or none, needs no navigation, so the dots and both arrow buttons are hidden.
  const bool severalPages = _tutorialPageList.size() > 1;
  for (eng::GameObject* object : {_views.tutorialPageIndexContainer, _views.previousTutorialPageButtonObject,
                                  _views.nextTutorialPageButtonObject})
    if (object) object->SetActive(severalPages);
  _currentTutorialPageIndex = 0;
  _maxTutorialPages = static_cast<int>(_tutorialPageList.size());
  _tutorialPageIndexArray.clear();
  if (eng::GameObject* dots = _views.tutorialPageIndexContainer; dots && dots->childCount() > 0) {
    const eng::GameObject& templateDot = *dots->child(0);
    // The first dot stands for page 1, so three pages need two copies, named (2) and (3). A second
    // call would clone further dots, so this is meant to run once per screen.
    for (int i = 1; i < _maxTutorialPages; ++i)
      eng::GameObject::Clone(templateDot, dots)->name = "Tutorial Page Selected (" + std::to_string(i + 1) + ")";
    dots->GetComponentsInChildren(_tutorialPageIndexArray, true);
  }
  RefreshPageIndex();
  StopAllTutorialPageAnimations();
}

void UITutorial::OnSceneStart() {
  // The container's size is reset first, so that SetupPages works with the final layout.
  if (_views.tutorialPageContainer)
    if (auto* rect = eng::RectTransform::Of(*_views.tutorialPageContainer)) rect->SetSizeDelta({0, 0});
  if (_tutorialPageUIScrollRectSnapScroll) _tutorialPageUIScrollRectSnapScroll->SetupPages();
}

void UITutorial::DisplayTutorial() {
  if (!_settings.tutorialEnabled) return;
  // The player's own switch from the options; without a save controller only the scene's settings
  // count.
  if (SaveGameController::Instance && !SaveGameController::Instance->SaveGameData().TutorialEnabled) return;
  // FirstLaunch needs a game controller whose run counter is at most 1, while Always is due even
  // without one.
  const bool due = _settings.displayType == DisplayType::Always ||
                   (GameController::Instance && GameController::Instance->GamePlayCounter() <= 1);
  if (due && UIController::Instance) UIController::Instance->DisplayUITutorial();
}

void UITutorial::Display(bool displayUIBackground) {
  DisplayScreen(displayUIBackground);
  screen_services::PauseGame();
  FirstTutorialPage();
  screen_services::Analytics("UITutorial");
}

void UITutorial::Hide(bool hideUIBackground) {
  HideScreen(hideUIBackground);
  screen_services::ResumeGame();
  StopAllTutorialPageAnimations();
  FirstTutorialPage();
}

// The index and the pager are reset together; if they differed, OnFrame would take the difference
// for a page change.
void UITutorial::FirstTutorialPage() {
  _currentTutorialPageIndex = 0;
  if (_tutorialPageUIScrollRectSnapScroll) _tutorialPageUIScrollRectSnapScroll->FirstPageNoAnimation();
  PageChanged();
}

void UITutorial::PreviousTutorialPage() {
  if (_currentTutorialPageIndex <= 0) return;
  _currentTutorialPageIndex -= 1;
  // The pager steps by one from its own page, just as the index did, so OnFrame finds them equal
  // and does not handle the change again.
  if (auto* pager = _tutorialPageUIScrollRectSnapScroll) pager->SetPageNoAnimation(pager->CurrentPage() - 1);
  PageChanged();
}

void UITutorial::NextTutorialPage() {
  // With three pages, index 2 is the last: 2 + 1 >= 3 returns. An empty page list returns here
  // too.
  if (_currentTutorialPageIndex + 1 >= _maxTutorialPages) return;
  _currentTutorialPageIndex += 1;
  if (auto* pager = _tutorialPageUIScrollRectSnapScroll) pager->SetPageNoAnimation(pager->CurrentPage() + 1);
  PageChanged();
}

void UITutorial::OnFrame() {
  auto* pager = _tutorialPageUIScrollRectSnapScroll;
  if (!pager || pager->CurrentPage() == _currentTutorialPageIndex) return;
  // The inner max keeps the upper bound at 0 when there are no pages; std::clamp requires a lower
  // bound that is not above the upper one.
  _currentTutorialPageIndex = std::clamp(pager->CurrentPage(), 0, std::max(0, _maxTutorialPages - 1));
  PageChanged();
}

// Everything is stopped before the current page starts, so the animations of the page just left do
// not run on.
void UITutorial::PageChanged() {
  RefreshPageIndex();
  StopAllTutorialPageAnimations();
  StartAnimationsCurrentTutorialPage();
}

void UITutorial::RefreshPageIndex() {
  auto apply = [](eng::Image* dot, const TutorialPageIndexData& look) {
    dot->sprite = look.Sprite;
    dot->color = look.Color;
    dot->transform().SetLocalScale({look.Scale.x, look.Scale.y, 1});
  };
  // All dots get the plain look first and the selected one is then painted over, so the previously
  // selected dot needs no tracking.
  for (eng::Image* dot : _tutorialPageIndexArray) apply(dot, _views.tutorialPageIndexData);
  // With no dots the array is empty, and this test keeps index 0 from reaching into it.
  if (_currentTutorialPageIndex >= 0 && _currentTutorialPageIndex < static_cast<int>(_tutorialPageIndexArray.size()))
    apply(_tutorialPageIndexArray[static_cast<std::size_t>(_currentTutorialPageIndex)], _views.selectedTutorialPageIndexData);
}

void UITutorial::StopAllTutorialPageAnimations() {
  // Goes through all pages rather than the last one shown, so it does not depend on which page was
  // current before.
  for (eng::GameObject* page : _tutorialPageList) {
    std::vector<DecorationAnimator*> animators;
    page->GetComponentsInChildren(animators, true);
    for (DecorationAnimator* animator : animators) animator->StopAnimation();
  }
}

void UITutorial::StartAnimationsCurrentTutorialPage() {
  // Guards the list access below: without pages the index is still 0, which would be out of range.
  if (_currentTutorialPageIndex < 0 || _currentTutorialPageIndex >= static_cast<int>(_tutorialPageList.size())) return;
  std::vector<DecorationAnimator*> animators;
  _tutorialPageList[static_cast<std::size_t>(_currentTutorialPageIndex)]->GetComponentsInChildren(animators, true);
  for (DecorationAnimator* animator : animators) animator->StartAnimation();
}

}  // namespace game
