#pragma once
// Turns a scroll view whose content holds equally sized pages into a pager: the pages are laid out
// side by side (or one under the other), a drag that ends snaps to the nearest page, a short quick
// drag turns one page, the content eases towards the chosen page, and a pair of previous / next
// buttons is kept interactable or dimmed at the ends. The shop's items and the tutorial's pages use
// it. Sits on the scroll view's own object, beside the ScrollRect.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/event_handlers.h"

namespace eng {
class Button;
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace eng

namespace game {

class UIScrollRectSnapScroll : public eng::ComponentOf<UIScrollRectSnapScroll>,
                               public eng::IBeginDragHandler,
                               public eng::IDragHandler,
                               public eng::IEndDragHandler {
 public:
  // What the page buttons' dimmed child is.
  enum class ChildType : int { Image = 0, Text = 1 };

  struct Settings {
    int startPage = 0;
    float fastSwipeThresholdTime = 20;     // seconds: a quicker drag may turn the page
    int fastSwipeThresholdDistance = 3;    // canvas units: a longer drag may turn the page
    float decelerationRate = 25;           // per second, of the ease towards a page
    float childFadeAmount = 0.6f;          // alpha of a disabled page button's child
    ChildType childType = ChildType::Image;
    // The ease runs on game time, standing still while the game is paused; a pager shown while
    // the game is paused (the tutorial's) eases on real time instead.
    bool easeOnRealTime = false;
  };
  // The optional page buttons and their dimmed children.
  struct PageButtons {
    eng::Button* previous = nullptr;
    eng::Button* next = nullptr;
    eng::Image* previousChildImage = nullptr;
    eng::Image* nextChildImage = nullptr;
    eng::Text* previousChildText = nullptr;
    eng::Text* nextChildText = nullptr;
  };

  UIScrollRectSnapScroll() = default;
  explicit UIScrollRectSnapScroll(Settings settings) : _settings(settings) {}
  UIScrollRectSnapScroll(Settings settings, PageButtons buttons) : _settings(settings), _buttons(buttons) {}

  int CurrentPage() const { return _currentPage; }
  int PageCount() const { return _pageCount; }
  bool Horizontal() const { return _horizontal; }
  bool Easing() const { return _lerp; }

  // Page turns with the ease; each plays the click.
  void NextPage();
  void PreviousPage();
  void SetPage(int index);
  // Immediate page changes; each plays the click.
  void SetPageNoAnimation(int index);
  void FirstPageNoAnimation();
  void LastPageNoAnimation();
  bool OnFirstPage() const { return _currentPage == 0; }
  bool OnLastPage() const { return _currentPage + 1 == _pageCount; }
  void ButtonPageCheck();

  // Counts the pages again and lays them out (a screen that adds pages after creation calls it).
  void SetupPages();
  // The content position that centres each page, in page order.
  const std::vector<eng::Vector2>& PagePositions() const { return _pagePositionList; }
  int FastSwipeThresholdMaxLimit() const { return _fastSwipeThresholdMaxLimit; }

  void OnBeginDrag(eng::PointerEventData& data) override;
  void OnDrag(eng::PointerEventData& data) override;
  void OnEndDrag(eng::PointerEventData& data) override;

  void OnCreate() override;
  void OnFrame() override;
  void OnCloned(const eng::CloneMap& map) override;

 private:
  void SetPagePositions();
  void LerpToPage(int index);
  int GetNearestPage() const;
  eng::Vector2 ContentPosition() const;

  Settings _settings;
  PageButtons _buttons;
  int _fastSwipeThresholdMaxLimit = 0;
  eng::ScrollRect* _scrollRect = nullptr;
  eng::RectTransform* _scrollRectRectTransform = nullptr;
  eng::RectTransform* _containerRectTransform = nullptr;
  bool _horizontal = true;
  int _pageCount = 0;
  int _currentPage = 0;
  bool _lerp = false;
  eng::Vector2 _lerpTo{};
  std::vector<eng::Vector2> _pagePositionList;
  bool _dragging = false;
  float _timeStamp = 0;
  eng::Vector2 _startPosition{};
};

}  // namespace game
