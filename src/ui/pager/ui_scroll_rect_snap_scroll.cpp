/*
 * Lays out the children of a scroll view's content as pages and moves the content so that one of
 * them fills the view. SetupPages counts the pages and fills _pagePositionList, which every page
 * change reads. Page turns and ended drags set _currentPage and _lerpTo, and OnFrame then eases
 * the content there while _lerp is true. OnFrame also repeats the layout when the view size or the
 * number of children changes. ButtonPageCheck has to follow each change of _currentPage, since
 * nothing else updates the buttons.
 */
#include "ui/pager/ui_scroll_rect_snap_scroll.h"

#include <algorithm>
#include <cmath>

#include "diagnostics/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"
#include "ui/screen_services.h"

namespace game {

void UIScrollRectSnapScroll::OnCreate() {
  _scrollRect = gameObject().GetComponent<eng::ScrollRect>();
  _scrollRectRectTransform = eng::RectTransform::Of(gameObject());
  _containerRectTransform = _scrollRect ? _scrollRect->content : nullptr;
  if (_scrollRect && _scrollRect->horizontal && !_scrollRect->vertical) {
    _horizontal = true;
  } else if (_scrollRect && _scrollRect->vertical && !_scrollRect->horizontal) {
    _horizontal = false;
  } else {
    Debug::LogWarning("Do not set both horizontal and vertical direction, choose only one. Defaulting to horizontal.");
    _horizontal = true;
  }
  _lerp = false;
  SetupPages();
  // SetupPages has just placed the content on page 0, so any other start page is reached with a
  // visible ease.
  LerpToPage(_settings.startPage);
  ButtonPageCheck();
}

// Passes the button and child pointers, which are given from outside and not looked up in
// OnCreate, through the clone map.
void UIScrollRectSnapScroll::OnCloned(const eng::CloneMap& map) {
  map.Remap(_buttons.previous);
  map.Remap(_buttons.next);
  map.Remap(_buttons.previousChildImage);
  map.Remap(_buttons.nextChildImage);
  map.Remap(_buttons.previousChildText);
  map.Remap(_buttons.nextChildText);
}

void UIScrollRectSnapScroll::SetupPages() {
  _pageCount = _containerRectTransform ? static_cast<int>(_containerRectTransform->gameObject().childCount()) : 0;
  SetPagePositions();
  // The inner max keeps the range valid with no pages. If the pager stood on page 4 and three
  // pages remain, it moves to page 2.
  _currentPage = std::clamp(_currentPage, 0, std::max(0, _pageCount - 1));
  // The page shown stays in view while the pages are laid out again.
  if (!_pagePositionList.empty() && _containerRectTransform) {
    // The target is renewed as well, so an ease under way does not carry on towards a position of
    // the old layout.
    _lerpTo = _pagePositionList[static_cast<std::size_t>(_currentPage)];
    _containerRectTransform->SetAnchoredPosition(_lerpTo);
  }
  ButtonPageCheck();
}

// Needs _pageCount to be current, so SetupPages counts first. If the content or the view is absent
// the list stays empty, which the page changes treat as nothing to do.
void UIScrollRectSnapScroll::SetPagePositions() {
  _pagePositionList.clear();
  if (!_containerRectTransform || !_scrollRectRectTransform) return;
  const eng::Rect view = _scrollRectRectTransform->rect();
  // Sizes are cut to whole units here, and OnFrame cuts them the same way; otherwise a fractional
  // view size would look like a change on every frame.
  const int s = static_cast<int>(_horizontal ? view.width : view.height);
  const int total = _pageCount * s;
  // Serves two purposes: the upper limit of a quick swipe, and the page size of the last layout
  // that OnFrame compares with.
  _fastSwipeThresholdMaxLimit = s;
  if (_horizontal) {
    _containerRectTransform->SetSizeDelta({static_cast<float>(total), 0});
    _containerRectTransform->SetAnchoredPosition({static_cast<float>(total / 2), 0});
  } else {
    _containerRectTransform->SetSizeDelta({0, static_cast<float>(total)});
    _containerRectTransform->SetAnchoredPosition({0, static_cast<float>(total / 2)});
  }
  for (int i = 0; i < _pageCount; ++i) {
    eng::GameObject* page = _containerRectTransform->gameObject().child(static_cast<std::size_t>(i));
    eng::RectTransform* rect = page ? eng::RectTransform::Of(*page) : nullptr;
    // Pages are placed around the content's middle. Three pages of 300 give total 900 and x of
    // -300, 0 and 300; vertically the order runs downwards, with y of 300, 0 and -300.
    const eng::Vector2 at = _horizontal ? eng::Vector2{static_cast<float>(s / 2 - total / 2 + i * s), 0}
                                        : eng::Vector2{0, static_cast<float>(total / 2 - s / 2 - i * s)};
    if (rect) {
      // Every page is one view wide (or high), whatever the screen.
      const eng::Vector2 size = rect->sizeDelta();
      rect->SetSizeDelta(_horizontal ? eng::Vector2{static_cast<float>(s), size.y} : eng::Vector2{size.x, static_cast<float>(s)});
      rect->SetAnchoredPosition(at);
    }
    // The content moves opposite to the page it shows: the page at -300 is in view when the
    // content is at 300.
    _pagePositionList.push_back({-at.x, -at.y});
  }
}

void UIScrollRectSnapScroll::LerpToPage(int index) {
  if (_pagePositionList.empty()) return;
  // Turning past either end therefore eases back to the end page instead of failing.
  index = std::clamp(index, 0, _pageCount - 1);
  _lerpTo = _pagePositionList[static_cast<std::size_t>(index)];
  _lerp = true;
  _currentPage = index;
}

eng::Vector2 UIScrollRectSnapScroll::ContentPosition() const {
  return _containerRectTransform ? _containerRectTransform->anchoredPosition() : eng::Vector2{};
}

void UIScrollRectSnapScroll::OnFrame() {
  // A new screen size or a page added: the pages are laid out again.
  if (_scrollRectRectTransform && _containerRectTransform && !_dragging) {
    const eng::Rect view = _scrollRectRectTransform->rect();
    const int s = static_cast<int>(_horizontal ? view.width : view.height);
    const int pages = static_cast<int>(_containerRectTransform->gameObject().childCount());
    if (s != _fastSwipeThresholdMaxLimit || pages != _pageCount) SetupPages();
  }
  if (!_lerp || !_containerRectTransform) return;
  const float dt = _settings.easeOnRealTime ? eng::Time::unscaledDeltaTime() : eng::Time::deltaTime();
  // The share of the remaining way covered in this frame. At the default rate of 25 and 0.02
  // seconds it is half; the cap at 1 stops a long frame from overshooting the page.
  const float t = std::min(_settings.decelerationRate * dt, 1.0f);
  const eng::Vector2 from = ContentPosition();
  const eng::Vector2 now = from + (_lerpTo - from) * t;
  _containerRectTransform->SetAnchoredPosition(now);
  const eng::Vector2 left = _lerpTo - now;
  // Each step covers only a share of the rest, so the last bit is cut short: closer than half a
  // unit (0.5 squared is 0.25), the content is put exactly on the page and the ease ends.
  if (left.x * left.x + left.y * left.y < 0.25f) {
    _containerRectTransform->SetAnchoredPosition(_lerpTo);
    _lerp = false;
    if (_scrollRect) _scrollRect->StopMovement();
  }
}

// Squared distances are enough for comparing. A content position midway between two pages goes to
// the earlier one, and an empty list gives 0.
int UIScrollRectSnapScroll::GetNearestPage() const {
  const eng::Vector2 at = ContentPosition();
  int nearest = 0;
  // A negative value means that no page has been measured yet.
  float best = -1;
  for (std::size_t i = 0; i < _pagePositionList.size(); ++i) {
    const eng::Vector2 d = _pagePositionList[i] - at;
    const float distance = d.x * d.x + d.y * d.y;
    if (best < 0 || distance < best) {
      best = distance;
      nearest = static_cast<int>(i);
    }
  }
  return nearest;
}

// Stops the ease so that it does not pull against the finger. Clearing _dragging lets the first
// OnDrag record the start of the movement.
void UIScrollRectSnapScroll::OnBeginDrag(eng::PointerEventData&) {
  _dragging = false;
  _lerp = false;
}

// Only the first event of a drag gets past the check; it stores the time and position that
// OnEndDrag measures from.
void UIScrollRectSnapScroll::OnDrag(eng::PointerEventData&) {
  if (_dragging) return;
  _dragging = true;
  _timeStamp = eng::Time::realtimeSinceStartup();
  _startPosition = ContentPosition();
}

void UIScrollRectSnapScroll::OnEndDrag(eng::PointerEventData&) {
  const eng::Vector2 now = ContentPosition();
  // Positive: towards later pages.
  const float d = _horizontal ? _startPosition.x - now.x : now.y - _startPosition.y;
  const float seconds = eng::Time::realtimeSinceStartup() - _timeStamp;
  const float distance = std::abs(d);
  // Both distance limits are exclusive. With the default lower limit of 3 and pages of 300, a
  // quick drag of 40 turns one page, while one of 300 or more settles on the nearest page, which
  // may be several away.
  if (_dragging && seconds < _settings.fastSwipeThresholdTime &&
      distance > static_cast<float>(_settings.fastSwipeThresholdDistance) &&
      distance < static_cast<float>(_fastSwipeThresholdMaxLimit)) {
    // These go through SetPage and so play the click; settling on the nearest page is silent.
    if (d > 0) NextPage();
    else PreviousPage();
  } else {
    LerpToPage(GetNearestPage());
    ButtonPageCheck();  // the page may have changed: the buttons follow it
  }
  _dragging = false;
}

void UIScrollRectSnapScroll::NextPage() { SetPage(_currentPage + 1); }
void UIScrollRectSnapScroll::PreviousPage() { SetPage(_currentPage - 1); }

void UIScrollRectSnapScroll::SetPage(int index) {
  screen_services::Click();
  LerpToPage(index);
  ButtonPageCheck();
}

void UIScrollRectSnapScroll::SetPageNoAnimation(int index) {
  // The click comes before the check for pages, so it sounds even when there is nothing to turn.
  screen_services::Click();
  if (_pagePositionList.empty()) return;
  // A page outside the pager would leave it between pages: the nearest end is shown instead.
  index = std::clamp(index, 0, _pageCount - 1);
  _currentPage = index;
  if (_containerRectTransform) _containerRectTransform->SetAnchoredPosition(_pagePositionList[static_cast<std::size_t>(index)]);
  // Without this, OnFrame would go on easing the content towards the earlier target.
  _lerp = false;
  if (_scrollRect) _scrollRect->StopMovement();
  ButtonPageCheck();
}

void UIScrollRectSnapScroll::FirstPageNoAnimation() {
  SetPageNoAnimation(0);
  ButtonPageCheck();
}

void UIScrollRectSnapScroll::LastPageNoAnimation() {
  // With no pages this passes -1, which is harmless because the empty list returns before the
  // clamp.
  SetPageNoAnimation(_pageCount - 1);
  ButtonPageCheck();
}

void UIScrollRectSnapScroll::ButtonPageCheck() {
  // The buttons work as a pair: with just one of them set, neither is updated.
  if (!_buttons.previous || !_buttons.next) return;
  const bool previous = _currentPage != 0;
  const bool next = _currentPage + 1 != _pageCount;
  _buttons.previous->SetInteractable(previous);
  _buttons.next->SetInteractable(next);
  auto fade = [this](eng::Graphic* child, bool on) {
    if (child) eng::tween::Fade(*child, on ? 1.0f : _settings.childFadeAmount, 0).SetUpdate(true);
  };
  if (_settings.childType == ChildType::Image) {
    fade(_buttons.previousChildImage, previous);
    fade(_buttons.nextChildImage, next);
  } else {
    fade(_buttons.previousChildText, previous);
    fade(_buttons.nextChildText, next);
  }
}

}  // namespace game
