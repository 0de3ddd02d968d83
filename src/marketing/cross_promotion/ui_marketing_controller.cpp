/*
 * Runs a chain from the server's game list to a tile on screen. OnCreate requests the list, OnList
 * fills the Pid lists, and HideCrossPromotion, besides putting the tile away, draws the next game
 * and fetches its icon when _updateCrossPromotionGame is set. The icon ends in TakeIcon, which
 * sets _crossPromotionGameLoaded, the flag the waiting display routine polls. Tile and data arrive
 * independently, so code that touches the tile tests its handle first. The tile type has to be set
 * before RegisterTiles, which picks the variant from it.
 */
#include "marketing/cross_promotion/ui_marketing_controller.h"

#include <algorithm>

#include "marketing/ads/ad_controller.h"
#include "marketing/analytics/analytics_controller.h"
#include "marketing/game_links.h"
#include "marketing/privacy/privacy_answers.h"
#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/device/device.h"
#include "platform/net/http_image.h"
#include "platform/net/http_system.h"
#include "platform/render/sprite.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_tweens.h"
#include "services/game/game_controller.h"
#include "services/save/save_game_controller.h"
#include "ui/animators/scale_animators.h"
#include "util/list_extension.h"

namespace game {
namespace {

// 4 << 20 is 4 MiB for the list and 1 << 20 is 1 MiB for an icon file. The icon has limits on its
// dimensions as well, because a small compressed file can decode into a very large picture.
constexpr std::size_t kListMaxBytes = 4 << 20;
constexpr std::size_t kIconMaxBytes = 1 << 20;
constexpr eng::ImageLimits kIconLimits{512, 512};
// Icons kept for the session, the oldest dropped first: more than the few games a list names, and
// at most 16 MiB of pixels at the largest icon size.
constexpr std::size_t kKnownIconsKept = 16;

struct TilePositions {
  bool vertical;
  float hidden, shown;
};
// Anchored positions along the one axis the tile moves on: y for the bottom tile, x for the side
// tiles. Left slides from -85 to 8 and Right mirrors it from 85 to -8; Bottom goes from -85 up to
// 24.
TilePositions PositionsOf(UIMarketingController::CrossPromotionType type) {
  switch (type) {
    case UIMarketingController::CrossPromotionType::Left: return {false, -85, 8};
    case UIMarketingController::CrossPromotionType::Right: return {false, 85, -8};
    default: return {true, -85, 24};
  }
}

bool Internet() {
  if (GameController::Instance) return GameController::Instance->CheckInternetAvailability();
  return eng::Device::internetReachability() != eng::Device::NetworkReachability::NotReachable;
}

bool Contains(const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }

}  // namespace

// The raw pointer is copied unchanged with the component, so it has to be remapped or a cloned
// tile would go on drawing its icon into the source tile's image.
void CrossPromotion::OnCloned(const eng::CloneMap& map) { map.Remap(_rawIconImage); }

void UIMarketingController::OnCreate() {
  // Only the first instance gets past this line; a later one neither persists across scenes nor
  // sends a second list request.
  if (!eng::ClaimInstance(Instance, this, /*takeEmptyOnly=*/true)) return;
  eng::GameObject::DontDestroyOnLoad(&gameObject());
  SetupCrossPromotionGameData();
}

void UIMarketingController::OnDestroy() {
  if (Instance != this) return;
  _crossPromotionAnimationSequence.Kill();
  eng::ReleaseInstance(Instance, this);
}

void UIMarketingController::RegisterTiles(eng::GameObject* bottom, eng::GameObject* left, eng::GameObject* right) {
  // The handle reads empty once the old tile is destroyed, so a rebuilt menu can register again
  // while a living tile blocks the call.
  if (_crossPromotionObject) return;
  _crossPromotionBottomObject = bottom;
  _crossPromotionLeftObject = left;
  _crossPromotionRightObject = right;
  for (eng::GameObject* tile : {bottom, left, right})
    if (tile) tile->SetActive(false);
  switch (_crossPromotionType) {
    case CrossPromotionType::Left: _crossPromotionObject = left; break;
    case CrossPromotionType::Right: _crossPromotionObject = right; break;
    default: _crossPromotionObject = bottom; break;
  }
  eng::GameObject* tile = _crossPromotionObject.get();
  if (!tile) return;
  // The handles are filled before MoveTileTo and ShowIcon, which work only through them. ShowIcon
  // is needed here because the icon may have arrived before this tile existed.
  _crossPromotionRectTransform = eng::RectTransform::Of(*tile);
  if (auto* promotion = tile->GetComponent<CrossPromotion>()) _crossPromotionIconRawImage = promotion->RawIconImage();
  _uiCrossPromotionRectTransformPunchScaleAnimator = tile->GetComponent<UIRectTransformPunchScaleAnimator>();
  MoveTileTo(PositionsOf(_crossPromotionType).hidden, 0);
  ShowIcon();
}

// Slides the tile along its axis (at once for 0 seconds), on real time like the menu's animations.
void UIMarketingController::MoveTileTo(float position, float seconds) {
  // A slide still running would keep writing the position and fight the new move, so it is stopped
  // even when the new move is immediate.
  _crossPromotionAnimationSequence.Kill();
  eng::RectTransform* rect = _crossPromotionRectTransform.get();
  if (!rect) return;
  const bool vertical = PositionsOf(_crossPromotionType).vertical;
  if (seconds <= 0) {
    // Only the sliding axis is overwritten; the other coordinate keeps the value from the tile's
    // layout.
    auto pos = rect->anchoredPosition();
    (vertical ? pos.y : pos.x) = position;
    rect->SetAnchoredPosition(pos);
    return;
  }
  _crossPromotionAnimationSequence = eng::tween::NewSequence();
  _crossPromotionAnimationSequence
      .Append((vertical ? eng::tween::AnchorPosY(*rect, position, seconds) : eng::tween::AnchorPosX(*rect, position, seconds))
                  .SetEase(eng::Ease::OutBack))
      .SetUpdate(true);
}

// The selected game's icon on the tile, or a blank face until it arrives.
void UIMarketingController::ShowIcon() {
  eng::Image* image = _crossPromotionIconRawImage.get();
  if (!image) return;
  image->sprite = _crossPromotionGameLoaded ? _icon : eng::Sprite{};
  image->color = _crossPromotionGameLoaded ? eng::Color::White() : eng::Color{1, 1, 1, 0};
}

void UIMarketingController::SetupCrossPromotionGameData() {
  // Without a connection nothing is sent and the Pid lists stay empty, so there is no game to draw
  // until this is called again with a connection.
  if (Internet()) RequestCrossPromotionGameData();
}

void UIMarketingController::RequestCrossPromotionGameData() {
  // The ad controller's id takes precedence. Without one, the iOS id is used on iPhone and the
  // Android id on every other platform.
  int id = _settings.androidTessalineId;
  if (AdController::Instance) id = AdController::Instance->TessalineId();
  else if (eng::Application::platform == eng::Application::Platform::IPhonePlayer) id = _settings.iOSTessalineId;
  eng::HttpRequest request;
  request.url = _settings.tessalineServerURL + "/crosspromotion?pid=" + std::to_string(id);
  request.caFile = _settings.caFile;
  request.timeoutSeconds = _settings.requestTimeoutSeconds;
  request.maxBytes = kListMaxBytes;
  _listRequest = eng::Http().Send(std::move(request), [this](const eng::HttpResponse& r) { OnList(r); });
}

void UIMarketingController::OnList(const eng::HttpResponse& response) {
  if (response.ok()) {
    // A body that does not parse leaves the earlier data and lists as they were.
    if (auto data = CrossPromotionData::Parse(response.body)) {
      _crossPromotionData = std::move(*data);
      // The dictionary is not cleared between answers, so a repeated list adds only new Pids and
      // _pidList gets no duplicates. The game's own Pid stays in the dictionary after it is erased
      // from _pidList below, which keeps a later answer from adding it again.
      for (const auto& game : _crossPromotionData.CrossPromotionGameDataList) {
        if (_crossPromotionGameDataDictionary.count(game.Pid)) continue;  // the first entry of a Pid wins
        _pidList.push_back(game.Pid);
        _crossPromotionGameDataDictionary.emplace(game.Pid, game);
      }
      ListExtension::SortLowestToHighest(_pidList);
      int own = _settings.androidTessalineId;
      if (AdController::Instance) own = AdController::Instance->TessalineId();
      _pidList.erase(std::remove(_pidList.begin(), _pidList.end(), own), _pidList.end());
      SetupAvailablePidList();
    }
  }
  // Reached after a failed answer too, which leaves the tile hidden. After the first good one it
  // also draws the first game, since _updateCrossPromotionGame starts out true.
  HideCrossPromotion();
}

// Rebuilds the list from _pidList each time instead of trimming it: with {3, 7, 9} known and {7}
// used, {3, 9} remain. Without a save controller every known Pid stays available.
void UIMarketingController::SetupAvailablePidList() {
  _availablePidList = _pidList;
  if (auto* save = SaveGameController::Instance) {
    const auto& used = save->SaveGameData().CrossPromotionUsedPidList;
    std::erase_if(_availablePidList, [&](int pid) { return Contains(used, pid); });
  }
}

// The caller makes sure _availablePidList is not empty. A Pid missing from the dictionary leaves
// the former selection in place.
void UIMarketingController::SetupCrossPromotion() {
  const int pid = ListExtension::GetRandomItem(_availablePidList);
  if (auto it = _crossPromotionGameDataDictionary.find(pid); it != _crossPromotionGameDataDictionary.end())
    _selectedCrossPromotionGameData = it->second;
}

namespace {
// No answer arrived (a lost connection, a time-out) or the server said it is busy: worth asking again.
bool IsPassingFailure(const eng::HttpResponse& response) { return response.status == 0 || response.status >= 500; }
}  // namespace

void UIMarketingController::GetPNG() {
  // A copy, because the selection may have changed by the time the answer arrives, and the icon
  // must be remembered under the address it came from.
  const std::string url = _selectedCrossPromotionGameData.ImageURL;
  if (const eng::Sprite* known = KnownIcon(url)) {
    // A download still running for a previously drawn game would otherwise deliver its picture
    // over this one.
    _iconRequest.Cancel();
    TakeIcon(*known);
    return;
  }
  if (_iconRequest.pending() && _iconRequestURL == url) return;  // already on its way
  eng::HttpRequest request;
  request.url = url;
  request.caFile = _settings.caFile;
  request.timeoutSeconds = _settings.requestTimeoutSeconds;
  request.maxBytes = kIconMaxBytes;
  _iconRequestURL = url;
  _iconRequest = eng::SendImageRequest(eng::Http(), std::move(request), kIconLimits,
                                       [this, url](const eng::HttpResponse& response, eng::TexturePtr texture) {
                                         const eng::Sprite icon =
                                             texture ? eng::Sprite::FromTexture(std::move(texture)) : eng::Sprite{};
                                         // What the server sent is kept, a usable picture or not; a lost
                                         // connection or a server error is asked again on the next visit.
                                         if (icon || !IsPassingFailure(response)) RememberIcon(url, icon);
                                         if (!icon) {
                                           // The redraw flag was cleared when this game was drawn,
                                           // so this normally just puts the tile away. Another
                                           // game is drawn only if the flag was set again in the
                                           // meantime.
                                           HideCrossPromotion();
                                           return;
                                         }
                                         TakeIcon(icon);
                                       });
}

// A known failure leaves the game selected and not loaded, as the failed download did.
void UIMarketingController::TakeIcon(const eng::Sprite& icon) {
  // An empty sprite leaves _crossPromotionGameLoaded false, so a routine waiting for the icon
  // keeps waiting.
  if (!icon) return;
  // The sprite and the flag are both set before ShowIcon, which reads them.
  _icon = icon;
  _crossPromotionGameLoaded = true;
  ShowIcon();
}

// The returned pointer reaches into _knownIcons and holds only until RememberIcon next changes the
// vector. Null means the address has no remembered answer, while a pointer to an empty sprite
// means it is known to give no usable image.
const eng::Sprite* UIMarketingController::KnownIcon(const std::string& url) const {
  for (const KnownIconEntry& entry : _knownIcons)
    if (entry.url == url) return &entry.icon;
  return nullptr;
}

void UIMarketingController::RememberIcon(const std::string& url, const eng::Sprite& icon) {
  // Dropping the old entry first keeps one entry per address and moves a refreshed one to the
  // newest end. The front is therefore the oldest: with 16 kept, a 17th address pushes out the
  // first.
  std::erase_if(_knownIcons, [&](const KnownIconEntry& entry) { return entry.url == url; });
  if (_knownIcons.size() >= kKnownIconsKept) _knownIcons.erase(_knownIcons.begin());
  _knownIcons.push_back({url, icon});
}

void UIMarketingController::StartPunch() {
  if (auto* punch = _uiCrossPromotionRectTransformPunchScaleAnimator.get()) punch->StartAnimation();
}

void UIMarketingController::StopPunch() {
  if (auto* punch = _uiCrossPromotionRectTransformPunchScaleAnimator.get()) punch->StopAnimation();
}

void UIMarketingController::DisplayCrossPromotion() {
  const int pid = _selectedCrossPromotionGameData.Pid;
  eng::GameObject* tile = _crossPromotionObject.get();
  // The Pid is checked against the available list again because a tap removes it there while it
  // may still be the selected game. When any test fails, the tile is left as it is.
  if (!Internet() || CurrentAgeRange() == AgeRangeType::YoungerThanThirteen || _availablePidList.empty() || pid <= 0 ||
      !Contains(_availablePidList, pid) || !marketing_links::MainMenuActive() || !tile)
    return;
  tile->SetActive(true);
  MoveTileTo(PositionsOf(_crossPromotionType).shown, 0.4f);
  StartPunch();
  _crossPromotionDisplayed = true;
  if (AnalyticsController::Instance) AnalyticsController::Instance->CustomEvent("UIMarketingCrossPromotionSaw");
}

void UIMarketingController::DisplayCrossPromotionOnceLoaded() {
  // Stopping the earlier wait keeps two routines from both displaying the tile and reporting it
  // twice.
  StopRoutine(_displayWhenLoaded);
  _displayWhenLoaded = StartRoutine(WaitForIconThenDisplay());
}

eng::Routine UIMarketingController::WaitForIconThenDisplay() {
  while (!_crossPromotionGameLoaded) co_await eng::WaitRealSeconds(0.1f);
  // Hiding the tile does not end the wait, so DisplayCrossPromotion decides whether the menu is
  // still on top. If it is not, the routine is over and the next display needs a new call.
  _displayWhenLoaded = {};
  DisplayCrossPromotion();
}

// The tile is put away inactive even while no game is available (an active tile would only wait
// off screen), so that no button sits outside the menu.
void UIMarketingController::HideCrossPromotion() {
  MoveTileTo(PositionsOf(_crossPromotionType).hidden, 0);
  StopPunch();
  // An ordinary hide keeps the current game; only a set flag draws another. If no game is
  // available, the flag stays set for a later hide.
  if (!_availablePidList.empty() && _updateCrossPromotionGame) {
    // Must come before GetPNG, which sets the flag back to true at once when the icon is already
    // known.
    _crossPromotionGameLoaded = false;
    _updateCrossPromotionGame = false;
    SetupCrossPromotion();
    ShowIcon();
    GetPNG();
  }
  _crossPromotionDisplayed = false;
  if (eng::GameObject* tile = _crossPromotionObject.get()) tile->SetActive(false);
}

std::string UIMarketingController::RedirectURLFor(const std::string& url, bool iPhone) {
  // An address that already carries the marker is left alone. Otherwise "page" becomes
  // "page?mt=8", and "page&utm_campaign=x" becomes "page?mt=8&utm_campaign=x"; the 13 is the
  // length of "&utm_campaign".
  if (!iPhone || url.empty() || url.find("mt=8") != std::string::npos) return url;
  if (url.find('&') == std::string::npos) return url + "?mt=8";
  std::string out = url;
  if (auto at = out.find("&utm_campaign"); at != std::string::npos) out.replace(at, 13, "?mt=8&utm_campaign");
  return out;
}

void UIMarketingController::CrossPromotionClicked() {
  marketing_links::PlayButtonClick();
  const int pid = _selectedCrossPromotionGameData.Pid;
  // Removed before HideCrossPromotion draws again, so the tapped game cannot come up a second
  // time.
  std::erase(_availablePidList, pid);
  if (auto* save = SaveGameController::Instance) {
    save->SaveGameData().CrossPromotionUsedPidList.push_back(pid);
    save->SaveGame();
  }
  // The address is taken before HideCrossPromotion, which may replace the selected game.
  const std::string url = RedirectURLFor(_selectedCrossPromotionGameData.RedirectURL,
                                         eng::Application::platform == eng::Application::Platform::IPhonePlayer);
  if (AnalyticsController::Instance) AnalyticsController::Instance->CustomEvent("UIMarketingCrossPromotionClicked");
  eng::Device::OpenURL(url);
  _updateCrossPromotionGame = true;
  HideCrossPromotion();
}

}  // namespace game
