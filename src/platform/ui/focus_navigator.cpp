#include "platform/ui/focus_navigator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/render/sprite_library.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/event_system.h"
#include "platform/ui/focus_scope.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_draw.h"

namespace eng {
namespace {

// The ring's sprite: 4 pixels a canvas unit, a 3-unit line with rounded corners, nine-sliced so
// that it fits any control.
constexpr float kRingPixelsPerUnit = 4;
constexpr float kRingThicknessUnits = 3;
constexpr float kRingCornerUnits = 17;  // a 12-unit button corner, plus the gap and the line
const char* kRingSprite = "FocusRing";

Sprite RingSprite() {
  if (!SpriteLibrary::Has(kRingSprite))
    SpriteLibrary::RegisterGenerator(kRingSprite, [] {
      SpriteDefinition d;
      const float radius = kRingCornerUnits * kRingPixelsPerUnit;
      d.pixels = pixels::RoundedRectOutline(160, 160, radius, kRingThicknessUnits * kRingPixelsPerUnit);
      d.borderLeft = d.borderRight = d.borderTop = d.borderBottom = radius + 4;
      return d;
    });
  return SpriteLibrary::Get(kRingSprite);
}

// Round controls (as wide as high) get a round ring; its line is a share of its radius, so the
// sprites go by that share in hundredths.
Sprite RoundRingSprite(float radiusUnits) {
  const int share = std::clamp(static_cast<int>(std::lround(kRingThicknessUnits / radiusUnits * 100)), 1, 100);
  const std::string name = "FocusRingRound" + std::to_string(share);
  if (!SpriteLibrary::Has(name))
    SpriteLibrary::RegisterGenerator(name, [share] {
      SpriteDefinition d;
      d.pixels = pixels::Ring(256, static_cast<float>(share) / 100.0f);
      return d;
    });
  return SpriteLibrary::Get(name);
}

bool Clickable(const GameObject& o) {
  for (auto& c : o.components())
    if (c->isActiveAndEnabled() && dynamic_cast<IPointerClickHandler*>(c.get())) return true;
  return false;
}

void Collect(GameObject& o, const Rect& screen, std::vector<GameObject*>& out) {
  if (!o.activeInHierarchy()) return;
  if (auto* control = o.GetComponent<Selectable>();
      control && control->isActiveAndEnabled() && control->navigable && control->IsInteractable() && Clickable(o))
    if (const RectTransform* rect = RectTransform::Of(o)) {
      const Rect r = rect->worldRect();
      // Only what the player can see: not a panel parked off screen, not a page scrolled away.
      const bool onScreen = r.width > 0 && r.height > 0 && r.x < screen.x + screen.width && r.x + r.width > screen.x &&
                            r.y < screen.y + screen.height && r.y + r.height > screen.y;
      if (onScreen) out.push_back(&o);
    }
  for (GameObject* child : o.children()) Collect(*child, screen, out);
}

Vector2 CentreOf(const GameObject& o) {
  const RectTransform* rect = RectTransform::Of(o);
  return rect ? rect->worldRect().Center() : Vector2{};
}

}  // namespace

void FocusScope::OnEnable() {
  if (Engine::Exists()) FocusNavigator::Get().AddScope(this);
}

void FocusScope::OnDisable() {
  if (!Engine::Exists()) return;
  if (auto* navigator = Engine::Get().FindSystem<FocusNavigator>()) navigator->RemoveScope(this);
}

void FocusNavigator::AddScope(FocusScope* scope) {
  std::erase(_scopes, scope);
  _scopes.push_back(scope);
}

void FocusNavigator::RemoveScope(FocusScope* scope) {
  std::erase(_scopes, scope);
  if (_activeScope == scope) _activeScope = nullptr;
}

void FocusNavigator::OnObjectDestroyed(GameObject& object) {
  if (_focused == &object) _focused = nullptr;
}

void FocusNavigator::OnSceneUnloaded() {
  _focused = nullptr;
  _activeScope = nullptr;
}

const std::vector<GameObject*>& FocusNavigator::Candidates() const {
  std::vector<GameObject*>& out = _candidates;
  out.clear();
  FocusScope* scope = topScope();
  if (!scope) return out;
  const Input& input = Input::Get();
  const Rect screen{0, 0, static_cast<float>(input.screenWidth()), static_cast<float>(input.screenHeight())};
  Collect(scope->gameObject(), screen, out);
  // Reading order: rows from the top, a row being controls whose centres lie within half the
  // smaller height of each other; left to right within a row.
  std::vector<std::pair<GameObject*, Rect>>& placed = _placed;
  placed.clear();
  for (GameObject* o : out) placed.emplace_back(o, RectTransform::Of(*o)->worldRect());
  auto before = [](const auto& a, const auto& b) {
    const float ay = a.second.Center().y, by = b.second.Center().y;
    const float rowTolerance = 0.5f * std::min(a.second.height, b.second.height);
    if (std::fabs(ay - by) > rowTolerance) return ay > by;
    return a.second.Center().x < b.second.Center().x;
  };
  // A stable insertion sort: a screen has a handful of controls, and std::stable_sort would take a
  // buffer from the heap every frame.
  for (std::size_t i = 1; i < placed.size(); ++i)
    for (std::size_t j = i; j > 0 && before(placed[j], placed[j - 1]); --j) std::swap(placed[j], placed[j - 1]);
  for (std::size_t i = 0; i < placed.size(); ++i) out[i] = placed[i].first;
  return out;
}

void FocusNavigator::Focus(GameObject* control) {
  _focused = control;
  _visible = control != nullptr;
  if (FocusScope* scope = topScope()) scope->_lastFocused = control;
}

void FocusNavigator::BeginFrame() {
  const Input& input = Input::Get();
  bool padPressed = input.gamepadLeftStick() != Vector2{};
  for (int i = 0; i < static_cast<int>(GamepadButton::Count); ++i)
    padPressed = padPressed || input.GetGamepadButtonDown(static_cast<GamepadButton>(i));
  if (input.anyKeyDown() || padPressed) _keysInUse = true;
  for (const PointerState& p : input.pointers())
    if (p.pressed) {
      // The player taps now: the ring waits for the next key.
      _visible = false;
      _keysInUse = false;
    }

  FocusScope* scope = topScope();
  if (!scope) {
    _focused = nullptr;
    _activeScope = nullptr;
    return;
  }
  // While text is being typed, the keys belong to the text field.
  const bool keys = scope->keyboardNavigation && !input.textInputActive();
  const Vector2 direction = DirectionPressed(input, keys);
  const bool tab = keys && input.GetKeyDown(Key::Tab);
  const bool submit = (!input.textInputActive() && input.GetKeyDown(Key::Return)) ||
                      input.GetGamepadButtonDown(GamepadButton::A);
  const bool navigating = direction != Vector2{} || tab || submit;
  // The same screen, nothing focused, no ring and no key: nothing to work out. The candidates walk
  // the whole screen, so a frame of play without keys does not pay for them.
  if (scope == _activeScope && !_focused && !_visible && !navigating) {
    scope->_lastFocused = nullptr;
    return;
  }

  const std::vector<GameObject*>& candidates = Candidates();
  auto isCandidate = [&](const GameObject* o) {
    return o && std::find(candidates.begin(), candidates.end(), o) != candidates.end();
  };
  if (scope != _activeScope) {
    // Another screen came on top, or the one beneath came back: its own last focus, if it is still
    // there, else its first control when the player is navigating by keys.
    _activeScope = scope;
    _focused = nullptr;
    for (GameObject* o : candidates)
      if (o == scope->_lastFocused) _focused = o;
    // A player on keys or a pad sees at once where the focus is on the new screen (on a screen
    // where they steer, only once they reach for the d-pad).
    _visible = _keysInUse && scope->keyboardNavigation;
  }
  // The focused control went away (hidden, switched off, destroyed): while the player uses keys
  // the focus goes to the first control left.
  if (_focused && !isCandidate(_focused)) _focused = nullptr;
  if (!_focused && _visible && !candidates.empty()) _focused = candidates.front();

  // On a screen where the player steers, steering is playing, not choosing: the ring goes.
  if (!scope->keyboardNavigation &&
      (input.gamepadLeftStick() != Vector2{} || input.GetKeyDown(Key::Left) || input.GetKeyDown(Key::Right) ||
       input.GetKeyDown(Key::Up) || input.GetKeyDown(Key::Down)))
    _visible = false;

  if (navigating && !candidates.empty()) {
    if (!_visible || !_focused) {
      // The first key only shows where the focus is.
      if (!_focused) _focused = candidates.front();
      _visible = true;
    } else if (direction != Vector2{}) {
      Move(direction, candidates);
    } else if (tab) {
      const bool back = input.GetKey(Key::LeftShift) || input.GetKey(Key::RightShift);
      Step(back ? -1 : 1, candidates);
    } else if (submit) {
      GameObject* pressed = _focused;
      scope->_lastFocused = pressed;
      EventSystem::Submit(*pressed);
      return;  // the press may have changed the screens; the next frame sorts the focus out
    }
  }
  scope->_lastFocused = _focused;
}

Vector2 FocusNavigator::DirectionPressed(const Input& input, bool keys) {
  struct Way {
    GamepadButton pad;
    Key key;
    Vector2 direction;
  };
  static constexpr Way kWays[] = {{GamepadButton::DPadUp, Key::Up, {0, 1}},
                                  {GamepadButton::DPadDown, Key::Down, {0, -1}},
                                  {GamepadButton::DPadLeft, Key::Left, {-1, 0}},
                                  {GamepadButton::DPadRight, Key::Right, {1, 0}}};
  for (const Way& way : kWays)
    if (input.GetGamepadButtonDown(way.pad) || (keys && input.GetKeyDown(way.key))) {
      _held = way.direction;
      _heldFor = 0;
      _repeats = 0;
      return way.direction;
    }
  // Held: the focus runs on, first after a pause, then steadily (in real time, as menus run paused).
  for (const Way& way : kWays)
    if (way.direction == _held && (input.GetGamepadButton(way.pad) || (keys && input.GetKey(way.key)))) {
      _heldFor += Time::unscaledDeltaTime();
      if (_heldFor < kRepeatDelay + static_cast<float>(_repeats) * kRepeatInterval) return {};
      ++_repeats;
      return way.direction;
    }
  _held = {};
  return {};
}

void FocusNavigator::Move(Vector2 direction, const std::vector<GameObject*>& candidates) {
  const Vector2 from = CentreOf(*_focused);
  GameObject* best = nullptr;
  float bestScore = 0;
  for (GameObject* o : candidates) {
    if (o == _focused) continue;
    const Vector2 d = CentreOf(*o) - from;
    const float along = d.x * direction.x + d.y * direction.y;
    if (along <= 0.5f) continue;
    const float across = std::fabs(d.x * direction.y - d.y * direction.x);
    // Straight ahead beats off to the side: a control beside the path counts as twice as far.
    const float score = along + 2 * across;
    if (!best || score < bestScore) {
      best = o;
      bestScore = score;
    }
  }
  if (best) _focused = best;
}

void FocusNavigator::Step(int by, const std::vector<GameObject*>& candidates) {
  auto it = std::find(candidates.begin(), candidates.end(), _focused);
  const int n = static_cast<int>(candidates.size());
  const int at = it == candidates.end() ? 0 : static_cast<int>(it - candidates.begin());
  _focused = candidates[static_cast<std::size_t>(((at + by) % n + n) % n)];
}

void FocusNavigator::DrawRing(const GameObject& control, DrawList& list, const UIDrawContext& context) const {
  if (&control != _focused || !_visible) return;
  const RectTransform* rect = RectTransform::Of(control);
  if (!rect) return;
  Rect r = rect->rect();
  const float out = ringGap + kRingThicknessUnits;
  r = {r.x - out, r.y - out, r.width + 2 * out, r.height + 2 * out};
  ImageStyle style;
  Sprite sprite;
  if (std::fabs(r.width - r.height) < 1) {
    sprite = RoundRingSprite(r.width * 0.5f);
  } else {
    sprite = RingSprite();
    style.type = ImageType::Sliced;
    style.borderScale = 1.0f / kRingPixelsPerUnit;
  }
  list.AddImage(context.key, sprite, LocalToWorldAffine(control.transform()), r, ringColor, style,
                control.transform().position().z);
}

}  // namespace eng
