/*
 * Paints a mission row in one of its states and runs the payout when it is tapped. ClaimReward
 * writes the claim and the coins to the save record first; the flying coins and the falling number
 * that follow are only show. The coin styles and the plain text style each end in a delayed call
 * to UpdateMissionAsClaimed, which other rewards reach directly. Between the two, closing the
 * screen is blocked through the UI controller, and that same block keeps a second row from
 * starting a payout.
 */
#include "ui/screens/ui_mission_row.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"
#include "services/assets/asset_controller.h"
#include "services/game/game_controller.h"
#include "services/save/save_game_controller.h"
#include "ui/animators/scale_animators.h"
#include "ui/screen_services.h"
#include "util/saturating_math.h"

namespace game {
namespace {

constexpr int kMostCoins = 20;     // flying coins of one payout
constexpr float kCoinStep = 0.025f;  // at least this far apart

void SetActive(eng::GameObject* object, bool active) {
  if (object && object->activeSelf() != active) object->SetActive(active);
}

const MissionData* Entry(int index) {
  return AssetController::Instance ? AssetController::Instance->MissionAsset.Find(static_cast<MissionType>(index)) : nullptr;
}

SaveGameData* Record() { return SaveGameController::Instance ? &SaveGameController::Instance->SaveGameData() : nullptr; }

}  // namespace

// Both branches meet at 20 coins with 0.8 s, so the time never jumps. 10 coins take 0.7 s, 100
// take 1.0 s; past 20 each coin adds a quarter of what it did before.
float Mission::OnlyTextDuration(int v) {
  return v <= 20 ? static_cast<float>(v) / 100.0f + 0.6f : static_cast<float>(v - 20) / 400.0f + 0.8f;
}

UIMission* Mission::Screen() const { return UIController::Instance ? UIController::Instance->UIMission() : nullptr; }

void Mission::OnCreate() {
  // The position in the container picks the mission and the slot in the claimed array, so the rows
  // must stand in ladder order.
  _index = gameObject().siblingIndex();
  SetActive(_views.lockedOverlay, false);
  if (_views.incompleteText) _views.incompleteText->color.a = 0;
}

void Mission::OnSceneStart() {
  SetActive(_views.tapToClaim, false);
  if (UIMission* screen = Screen()) {
    // Copied once at scene start: a later SetCoinAnimationType on the screen does not reach a row
    // that has already been through here.
    _poolType = screen->PoolType();
    _coinAnimationType = screen->GetCoinAnimationType();
    _animationDuration = screen->AnimationDuration();
  }
}

void Mission::OnCloned(const eng::CloneMap& map) {
  map.Remap(_views.missionText);
  map.Remap(_views.counterText);
  map.Remap(_views.incompleteText);
  map.Remap(_views.rewardText);
  for (eng::GameObject** object : {&_views.lockedOverlay, &_views.lockIcon, &_views.lockedInfoText, &_views.rewardContainer,
                                   &_views.tapToClaim, &_views.claimed})
    *object = map.Map(*object);
  map.Remap(_views.button);
  map.Remap(_views.coinIcon);
  map.Remap(_progressFill);
}

void Mission::OnDisable() { _countingDown = false; }

// Delayed calls capture this and the flash works on the row's text, so both carry the row as
// target and end with it. Coin sequences have the coin as target instead.
void Mission::OnDestroy() { eng::tween::KillTarget(this); }

void Mission::SetPulse(bool on) {
  if (!_views.tapToClaim) return;
  if (auto* pulse = _views.tapToClaim->GetComponent<UIRectTransformScaleAnimator>()) {
    if (on) pulse->StartAnimation();
    else pulse->StopAnimation();
  }
}

void Mission::UpdateDisplay(bool isLocked, bool isClaimed) {
  const MissionData* e = Entry(_index);
  if (!e) return;
  if (_views.missionText) _views.missionText->text = e->Content;
  if (_views.counterText) _views.counterText->text = std::to_string(e->CurrentCounter) + "/" + std::to_string(e->MaxCounter);
  // 3 of 12 fills a quarter, and a counter past its maximum stays at full. A maximum of 0 also
  // shows full, which avoids the division by zero.
  if (_progressFill)
    _progressFill->fillAmount =
        e->MaxCounter > 0 ? std::clamp(static_cast<float>(e->CurrentCounter) / static_cast<float>(e->MaxCounter), 0.0f, 1.0f) : 1.0f;
  SetPulse(false);
  // What the mission pays shows on locked rows too.
  if (!isClaimed && e->RewardType == MissionData::MissionRewardType::Coin && _views.rewardText)
    _views.rewardText->text = std::to_string(e->RewardAmount);
  const SaveGameData* record = Record();
  if (isLocked) {
    SetActive(_views.lockedOverlay, true);
    // With the current mission at 3, row 4 shows the info text in place of the lock icon; row 5
    // and later show the lock.
    const bool next = record && _index == static_cast<int>(record->CurrentMissionType) + 1;
    SetActive(_views.lockIcon, !next);
    SetActive(_views.lockedInfoText, next);
    if (_views.button) _views.button->SetInteractable(false);
    SetActive(_views.rewardContainer, true);
    SetActive(_views.tapToClaim, false);
    SetActive(_views.claimed, false);
  } else if (!isClaimed) {
    SetActive(_views.lockedOverlay, false);
    // Stays tappable before the mission is done, since ClaimReward answers such a tap with the
    // flashing text.
    if (_views.button) _views.button->SetInteractable(true);
    const bool done = e->CurrentCounter >= e->MaxCounter;
    SetActive(_views.tapToClaim, done);
    if (done) SetPulse(true);
    SetActive(_views.rewardContainer, true);
    SetActive(_views.claimed, false);
  } else {
    SetActive(_views.lockedOverlay, false);
    if (_views.button) _views.button->SetInteractable(false);
    SetActive(_views.rewardContainer, false);
    SetActive(_views.tapToClaim, false);
    SetActive(_views.claimed, true);
  }
}

void Mission::ClaimReward() {
  SaveGameData* record = Record();
  const MissionData* e = Entry(_index);
  UIController* ui = UIController::Instance;
  if (!record || !e || _index < 0 || _index >= kMissionCount) return;
  const auto slot = static_cast<std::size_t>(_index);
  if (_views.lockedOverlay && _views.lockedOverlay->activeSelf()) return;
  if (record->MissionClaimedCounterArray[slot] == 1) return;
  if (ui && !ui->UIHideEnabled()) return;  // another payout is running
  if (_index > static_cast<int>(record->CurrentMissionType)) return;
  if (e->CurrentCounter < e->MaxCounter) {
    AnimateIncompleteText();
    return;
  }
  // Held until UpdateMissionAsClaimed lifts it. Any new reward type or coin style must also end
  // there, or the screen could no longer be closed and other rows could no longer pay.
  if (ui) ui->DisableUIHide();
  _payingOut = true;
  // Marked before any animation starts, so a second tap is turned away and the save below already
  // holds the claim while coins are still flying.
  record->MissionClaimedCounterArray[slot] = 1;
  const auto claimed = std::count(record->MissionClaimedCounterArray.begin(), record->MissionClaimedCounterArray.end(), 1);
  screen_services::Analytics(claimed >= 3 ? "UIMissionMultipleClaimed" : "UIMissionClaimed");

  if (e->RewardType == MissionData::MissionRewardType::Coin) {
    const int v = std::max(0, e->RewardAmount);
    UIMission* screen = Screen();
    if (screen && screen->ScrollRect()) {
      screen->ScrollRect()->StopMovement();
      screen->ScrollRect()->SetEnabled(false);
    }
    record->Coin = SaturatingAdd(record->Coin, v);
    AnimateCoinReward(v, _animationDuration);
    // Saves, and counts the counter up to the new balance.
    if (GameController::Instance) GameController::Instance->AddCoin(0, _animationDuration);
    if (_coinAnimationType == CoinAnimationType::OnlyText) {
      // Overrides the screen's duration for this row, so that the number reaches 0 just as the row
      // turns to claimed. The coin counter above was still given the old value.
      _animationDuration = OnlyTextDuration(v);
      eng::tween::DelayedCall(_animationDuration, [this] { UpdateMissionAsClaimed(); }).SetTarget(this);
    }
    _countdownFrom = v;
    _countdownTimer = 0;
    _countdownDuration = _animationDuration;
    _countingDown = true;
    if (_views.rewardText) _views.rewardText->text = GameController::NumberToStringCommaNumber(v);
  } else {
    UpdateMissionAsClaimed();
  }
  screen_services::SaveGame();
}

void Mission::OnFrame() {
  if (!_countingDown) return;
  _countdownTimer += eng::Time::deltaTime();
  if (_countdownTimer < _countdownDuration) {
    // Falls in a straight line and drops the fraction: 50 coins a quarter of the way through give
    // 37.5, shown as 37.
    const float shown = static_cast<float>(_countdownFrom) * (1.0f - _countdownTimer / _countdownDuration);
    if (_views.rewardText) _views.rewardText->text = GameController::NumberToStringCommaNumber(static_cast<int>(shown));
    return;
  }
  if (_views.rewardText) _views.rewardText->text = "0";
  _countingDown = false;
}

void Mission::AnimateIncompleteText() {
  eng::Text* text = _views.incompleteText;
  UIMission* screen = Screen();
  if (!text) return;
  // Only a row in the visible part of the list flashes.
  if (screen && screen->TopMarker() && screen->BottomMarker()) {
    const float y = transform().position().y;
    if (y > screen->TopMarker()->position().y || y < screen->BottomMarker()->position().y) return;
  }
  // Repeated taps let a running flash finish instead of restarting it; a finished one is dropped
  // before its handle is replaced.
  if (_incompleteSequence.IsPlaying()) return;
  _incompleteSequence.Kill();
  eng::Transform& t = text->transform();
  eng::Sequence s = eng::tween::NewSequence();
  s.Append(eng::tween::Fade(*text, 0, 0.01f));
  s.Append(eng::tween::Scale(t, eng::Vector3{1, 1, t.localScale().z}, 0.01f));
  s.Append(eng::tween::Fade(*text, 1, 0.2f));
  s.Join(eng::tween::Scale(t, eng::Vector3{1.05f, 1.05f, t.localScale().z}, 0.2f));
  s.AppendInterval(0.4f);
  s.Append(eng::tween::Fade(*text, 0, 0.3f));
  s.Join(eng::tween::Scale(t, eng::Vector3{1, 1, t.localScale().z}, 0.3f));
  s.SetTarget(this);
  _incompleteSequence = s;
}

void Mission::AnimateCoinReward(int rewardAmount, float duration) {
  switch (_coinAnimationType) {
    case CoinAnimationType::RisingCoin: CoinRiseAnimation(rewardAmount, duration); break;
    case CoinAnimationType::SlideToCoinIcon: CoinSlideAnimation(rewardAmount, duration); break;
    case CoinAnimationType::OnlyText: break;
  }
}

eng::GameObject* Mission::TakeCoin(eng::RectTransform& parent) {
  PoolController* pools = PoolController::Instance;
  eng::GameObject* coin = pools ? pools->GetPooledObject(_poolType) : nullptr;
  if (!coin) return nullptr;
  coin->SetActive(true);
  coin->SetParent(&parent.gameObject(), true);
  coin->SetAsLastSibling();
  // Pooled coins may come back shrunk to nothing by their last flight.
  coin->transform().SetLocalScale({1, 1, 1});
  if (_views.coinIcon) coin->transform().SetPosition(_views.coinIcon->position());
  return coin;
}

void Mission::CoinSlideAnimation(int rewardAmount, float duration) {
  UIMission* screen = Screen();
  const int n = std::min(rewardAmount, kMostCoins);
  // 10 coins in 0.4 s leave 0.04 s apart. 20 coins would be 0.02 s apart, so the minimum of 0.025
  // s applies and the whole payout takes longer.
  const float step = n > 0 ? std::max(duration / static_cast<float>(n), kCoinStep) : 0;
  if (screen && screen->CoinIcon()) {
    auto* parent = eng::RectTransform::Of(screen->Root());
    const eng::Vector3 target = screen->CoinIcon()->position();
    for (int i = 0; i < n; ++i) {
      eng::GameObject* coin = parent ? TakeCoin(*parent) : nullptr;
      if (!coin) break;
      eng::Sequence s = eng::tween::NewSequence();
      s.AppendInterval(step * static_cast<float>(i));
      s.Append(eng::tween::Move(coin->transform(), target, duration));
      s.Join(eng::tween::Scale(coin->transform(), 0, duration * 1.2f));
      // ReturnCoins stops flights by coin, so the coin has to be the target here; with the row as
      // target it would miss them.
      s.SetTarget(coin);
      eng::tween::DelayedCall(duration / static_cast<float>(n) * static_cast<float>(i), [this] { PlayCoinSoundEffect(); })
          .SetTarget(this);
    }
  }
  // The moment the last coin lands: 20 coins at 0.4 s give 0.025 * 19 + 0.4 = 0.875 s. The call is
  // scheduled even when no coin could be taken or the reward is 0, because the row must still be
  // finished and the screen released.
  const float done = n > 0 ? step * static_cast<float>(n - 1) + duration : 0;
  eng::tween::DelayedCall(done, [this] { UpdateMissionAsClaimed(); }).SetTarget(this);
}

void Mission::CoinRiseAnimation(int rewardAmount, float duration) {
  UIMission* screen = Screen();
  eng::Camera* camera = eng::Camera::main();
  const float h = camera ? static_cast<float>(camera->pixelHeight() / 20) : 0;
  const int n = std::min(rewardAmount, kMostCoins);
  const float step = n > 0 ? duration / static_cast<float>(n) : 0;
  auto* parent = screen ? eng::RectTransform::Of(screen->Root()) : nullptr;
  for (int i = 0; i < n && parent; ++i) {
    eng::GameObject* coin = TakeCoin(*parent);
    if (!coin) break;
    std::vector<eng::Image*> images;
    coin->GetComponentsInChildren(images, true);
    if (auto* own = coin->GetComponent<eng::Image>(); own && std::find(images.begin(), images.end(), own) == images.end())
      images.push_back(own);
    // An earlier rise leaves the images faded out.
    for (eng::Image* image : images) image->color.a = 1;
    const eng::Vector3 from = coin->transform().position();
    eng::Sequence s = eng::tween::NewSequence();
    s.AppendInterval(step * static_cast<float>(i));
    // After its wait a coin rises for a fifth of the duration while its images fade over a third,
    // both starting together.
    s.Append(eng::tween::Move(coin->transform(), {from.x, from.y + h, from.z}, duration / 5));
    for (eng::Image* image : images) s.Join(eng::tween::Fade(*image, 0, duration / 3));
    s.AppendInterval(duration);
    s.Append(eng::tween::Scale(coin->transform(), 0, 0.1f));
    s.SetTarget(coin);
    eng::tween::DelayedCall(step * static_cast<float>(i), [this] { PlayCoinSoundEffect(); }).SetTarget(this);
  }
  // Ends when the last coin has faded, not when its sequence does: 20 coins at 0.4 s give 0.133 +
  // 0.02 * 19, about 0.51 s. ReturnCoins then cuts off the remaining pause and shrink.
  const float done = rewardAmount > 0 ? duration / 3 + step * static_cast<float>(std::max(n - 1, 0)) : 0;
  eng::tween::DelayedCall(done, [this] { UpdateMissionAsClaimed(); }).SetTarget(this);
}

void Mission::PlayCoinSoundEffect() { screen_services::PlaySound(SoundEffectType::MissionClaim); }

// The common end of every payout. It leaves the save record alone, as ClaimReward has already
// written it, and undoes what was held during the payout: scrolling comes back, the coins go home,
// and closing is allowed again last.
void Mission::UpdateMissionAsClaimed() {
  if (_views.button) _views.button->SetInteractable(false);
  SetPulse(false);
  SetActive(_views.rewardContainer, false);
  SetActive(_views.tapToClaim, false);
  SetActive(_views.claimed, true);
  _payingOut = false;
  if (UIMission* screen = Screen()) {
    screen->UpdateClaimedCount();
    if (screen->ScrollRect()) screen->ScrollRect()->SetEnabled(true);
    screen->ReturnCoins();
  }
  if (UIController::Instance) UIController::Instance->EnableUIHide();
}

}  // namespace game
