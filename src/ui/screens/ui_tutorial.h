#pragma once
// The how-to-play overlay. It opens over the HUD at the start of a run (always, or only for the
// first run after launch) and pauses the game while it is open. Its pages sit in a pager with a dot
// per page; only the current page's decoration animations play. Every opening starts on page 1.
#include <vector>

#include "platform/core/math.h"
#include "platform/render/sprite.h"
#include "ui/ui_screen.h"

namespace eng {
class GameObject;
class Image;
}  // namespace eng

namespace game {

class UIScrollRectSnapScroll;

// The look of one page dot.
struct TutorialPageIndexData {
  eng::Sprite Sprite;
  eng::Color Color = eng::Color::White();
  eng::Vector2 Scale{1, 1};
};

class UITutorial : public UIScreenOf<UITutorial> {
 public:
  enum class DisplayType : int { FirstLaunch = 0, Always = 1 };

  struct Settings {
    bool tutorialEnabled = true;
    DisplayType displayType = DisplayType::FirstLaunch;
    // assets/settings/tutorial.json
    static Settings FromSceneSettings();
  };
  struct Views {
    eng::GameObject* tutorialPageContainer = nullptr;       // one child per page, in order
    eng::GameObject* tutorialPageIndexContainer = nullptr;  // its first child is the dot template
    eng::GameObject* previousTutorialPageButtonObject = nullptr;
    eng::GameObject* nextTutorialPageButtonObject = nullptr;
    TutorialPageIndexData tutorialPageIndexData;          // the other pages' dots
    TutorialPageIndexData selectedTutorialPageIndexData;  // the current page's dot
  };

  UITutorial() = default;
  explicit UITutorial(Settings settings) : _settings(settings) {}
  UITutorial(Settings settings, Views views) : _settings(settings), _views(std::move(views)) {}

  UIType Type() const override { return UIType::Tutorial; }
  void Display(bool displayUIBackground) override;
  void Hide(bool hideUIBackground) override;

  // Called by the HUD at every run start: opens the tutorial when it is due.
  void DisplayTutorial();
  // The page controls.
  void FirstTutorialPage();
  void PreviousTutorialPage();
  void NextTutorialPage();

  void SetupTutorial();
  void StartAnimationsCurrentTutorialPage();
  void StopAllTutorialPageAnimations();

  int CurrentTutorialPageIndex() const { return _currentTutorialPageIndex; }
  int MaxTutorialPages() const { return _maxTutorialPages; }
  const std::vector<eng::Image*>& PageIndexImages() const { return _tutorialPageIndexArray; }
  UIScrollRectSnapScroll* Pager() const { return _tutorialPageUIScrollRectSnapScroll; }

  void OnCreate() override;
  void OnSceneStart() override;
  // A page dragged into view (rather than turned by the controls) becomes the current page.
  void OnFrame() override;
  void OnCloned(const eng::CloneMap& map) override;

 private:
  void RefreshPageIndex();
  void PageChanged();

  Settings _settings;
  Views _views;
  UIScrollRectSnapScroll* _tutorialPageUIScrollRectSnapScroll = nullptr;
  int _maxTutorialPages = 1;
  int _currentTutorialPageIndex = 0;
  std::vector<eng::GameObject*> _tutorialPageList;
  std::vector<eng::Image*> _tutorialPageIndexArray;
};

}  // namespace game
