/*
 * Runs the game's advertising: SDK banners, interstitials and reward videos, plus a custom web
 * banner that takes the SDK banner's place once its feed has answered. Creation copies the
 * settings, picks an SDK and prepares the web banner, whose feed request waits for the player's
 * age and privacy answers. Ads are requested ahead of being shown, and closing a full-screen ad
 * requests the next one. Full-screen ads stop the game's sound, and a shared flag records that it
 * still has to be restored. The kind of reward video last shown is remembered, because the SDK's
 * callbacks are handled without being told it.
 */
#include "marketing/ads/ad_controller.h"

#include <ctime>

#include "diagnostics/debug.h"
#include "marketing/game_links.h"
#include "marketing/privacy/privacy_answers.h"
#include "platform/ads/desktop_ads_sdk.h"
#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/crypto/base64.h"
#include "platform/crypto/rijndael.h"
#include "platform/device/device.h"
#include "platform/device/device_identity.h"
#include "platform/input/input.h"
#include "platform/net/http_system.h"
#include "platform/net/url_escape.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/webview/web_view.h"
#include "platform/window/screen.h"
#include "services/game/game_controller.h"
#include "services/save/save_game_controller.h"
#include "ui/screens/ads_pause_clock.h"

namespace game {
namespace {

// 256 << 10 is 262144 bytes (256 KiB), the limit passed with the feed request.
constexpr std::size_t kFeedMaxBytes = 256 << 10;

// A function-local static is built on first use, so the factory can be set whatever the order in
// which other files' statics are initialised.
AdController::SdkFactory& Factory() {
  static AdController::SdkFactory factory;
  return factory;
}

// Changes ASCII letters alone and ignores the locale: 'Q' (81) becomes 81 - 65 + 97 = 113, 'q'.
// Other bytes, such as those of UTF-8 letters, stay as they are.
std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

}  // namespace

// Must be called before a controller's OnCreate, which is where the factory is read; a later call
// does not change the SDK already in use.
void AdController::SetSdkFactory(SdkFactory factory) { Factory() = std::move(factory); }

// A copy is another instance of the service with the same settings; it owns no ads of its own.
AdController::AdController(const AdController& other) : ComponentOf<AdController>(other), _settings(other._settings) {}

// Call before OnCreate, since Setup configures these objects. The banner object and web view may
// be null, as their uses are guarded. The scaler is looked up again by UpdateAdCanvasScalar, which
// replaces the one given here.
void AdController::SetSceneObjects(eng::CanvasScaler* scaler, eng::GameObject* customBannerObject, eng::WebView* webView) {
  _advertismentCanvasScaler = scaler;
  _customBannerAdvertisementObject = customBannerObject;
  _customBannerAdvertisementWebView = webView;
}

void AdController::OnCreate() {
  // An instance that cannot claim the slot stops here, with no SDK, no requests and no settings
  // copied.
  if (!eng::ClaimInstance(Instance, this)) return;
  eng::GameObject::DontDestroyOnLoad(&gameObject());
  const MarketingSettings& s = _settings;
  _adPosition = static_cast<AdPosition>(s.adPosition);
  _aesKey = s.aesKey;
  _aesIvBase64 = s.aesIvBase64;
  _feedBaseURL = s.adFeedBaseURL;
  _androidTessalineId = s.androidTessalineId;
  _iOSTessalineId = s.iOSTessalineId;
  _androidAdmobAppId = s.androidAdmobAppId;
  _iOSAdmobAppId = s.iOSAdmobAppId;
  _admobBannerAd = s.admobBannerAd;
  _androidAdmobBannerId = s.androidAdmobBannerId;
  _iOSAdmobBannerId = s.iOSAdmobBannerId;
  _admobInterstitialAd = s.admobInterstitialAd;
  _secondsUntilNextInterstitial = s.secondsUntilNextInterstitial;
  _androidAdmobInterstitialId = s.androidAdmobInterstitialId;
  _iOSAdmobInterstitialId = s.iOSAdmobInterstitialId;
  _admobRewardBasedVideoAd = s.admobRewardBasedVideoAd;
  _androidAdmobRewardBasedVideoId = s.androidAdmobRewardBasedVideoId;
  _iOSAdmobRewardBasedVideoId = s.iOSAdmobRewardBasedVideoId;
  _admobRewardBasedVideoRewardAmount = s.admobRewardBasedVideoRewardAmount;
  // No factory, or a factory that returns null, leads to the desktop SDK below, so Setup can use
  // _sdk without a check.
  if (Factory()) _sdk = Factory()(s);
  if (!_sdk) _sdk = eng::ads::CreateDesktopAdsSdk({s.houseAdsURL, s.caFile, s.requestTimeoutSeconds});
  Setup();
}

void AdController::OnDestroy() {
  // An instance that failed to claim the slot in OnCreate has nothing to release and must not
  // touch the sound or clear the real instance.
  if (Instance != this) return;
  // Set while a full-screen ad has the sound stopped; without this the game would stay silent if
  // the controller went before the ad closed.
  if (_fullScreenAudioStopped) marketing_links::SetAudioToNormalValue();
  // The request's callback captures this, so it is cancelled before the controller goes.
  _feedRequest.Cancel();
  _bannerView.reset();
  _interstitialAd.reset();
  // Borrowed from the SDK rather than owned, so the pointer is dropped before the SDK is
  // destroyed. The banner and interstitial are likewise released ahead of it.
  _rewardBasedVideoAd = nullptr;
  _sdk.reset();
  eng::ReleaseInstance(Instance, this);
}

void AdController::Setup() {
  // The custom banner's web view follows the banner rectangle and stays off until the feed answers.
  if (_customBannerAdvertisementObject) {
    _customBannerAdvertisementObject->SetActive(true);
    _customBannerAdvertisementRectTransform = eng::RectTransform::Of(*_customBannerAdvertisementObject);
  }
  if (_customBannerAdvertisementWebView) {
    // Without a banner object the rectangle passed here is null, and SetCustomAdPosition returns
    // early for the same reason.
    _customBannerAdvertisementWebView->SetReferenceRectTransform(_customBannerAdvertisementRectTransform);
    eng::WebView::Options options;  // no scroll bars, pop-ups, callout, bouncing, resizing, dragging or back button
    options.openLinksInExternalBrowser = true;
    options.trustedCertificateFile = _settings.caFile;
    _customBannerAdvertisementWebView->SetOptions(options);
    _customBannerAdvertisementWebView->SetEnabled(false);
  }
  if (_customBannerAdvertisementObject) _customBannerAdvertisementObject->SetActive(false);

  using Platform = eng::Application::Platform;
  if (eng::Application::platform == Platform::Android || eng::Application::platform == Platform::IPhonePlayer)
    _sdk->Initialize(PlatformId(_androidAdmobAppId, _iOSAdmobAppId));

  UpdateAdCanvasScalar();
  // Built at once, whether or not it may be sent yet; RequestFeedOnceAllowed decides when it
  // leaves.
  _feedURL = GetFeedURL();
  RequestFeedOnceAllowed();
  SetCustomAdPosition();
}

// Platforms other than iOS, the desktop included, get the Android value. The result refers to one
// of the arguments, so it must not be kept after a temporary argument is gone.
const std::string& AdController::PlatformId(const std::string& android, const std::string& iOS) const {
  return eng::Application::platform == eng::Application::Platform::IPhonePlayer ? iOS : android;
}

int AdController::TessalineId() const {
  return eng::Application::platform == eng::Application::Platform::IPhonePlayer ? _iOSTessalineId : _androidTessalineId;
}

// The game controller's own check comes first; the device's reachability stands in while there is
// no game controller.
bool AdController::Internet() const {
  if (GameController::Instance) return GameController::Instance->CheckInternetAvailability();
  return eng::Device::internetReachability() != eng::Device::NetworkReachability::NotReachable;
}

// ---- SDK ads ----

void AdController::SetupAdmob() {
  // Requests the ad kinds that the settings switch on, so that they can load before they are
  // wanted. The banner is kept hidden until DisplayBanner.
  if (_admobBannerAd) {
    RequestBanner();
    HideBanner();
  }
  if (_admobInterstitialAd) {
    RequestInterstitial();
    HideInterstitial();
  }
  if (_admobRewardBasedVideoAd) RequestRewardBasedVideo();
}

// Reads the age range afresh for every request, so a changed answer applies from the next ad
// loaded. The two ranges of minors add their tags and a content rating; other values leave the
// request plain.
eng::ads::AdRequest AdController::PrivacyRequest() const {
  eng::ads::AdRequestBuilder builder;
  switch (CurrentAgeRange()) {
    case AgeRangeType::YoungerThanThirteen:
      builder.TagForChildDirectedTreatment(true).AddExtra("max_ad_content_rating", "PG");
      break;
    case AgeRangeType::ThirteenToSeventeen:
      builder.AddExtra("tag_for_under_age_of_consent", "true").AddExtra("max_ad_content_rating", "T");
      break;
    default:
      break;
  }
  return builder.Build();
}

void AdController::RequestBanner() {
  _bannerViewIsLoaded = false;
  _bannerView = _sdk->CreateBanner(PlatformId(_androidAdmobBannerId, _iOSAdmobBannerId), eng::ads::AdSize::Banner(),
                                   _adPosition);
  // The handlers are attached before LoadAd, so an answer that comes at once is not missed.
  _bannerView->OnAdLoaded = [this] { HandleBannerLoaded(); };
  _bannerView->OnAdOpening = [this] { HandleBannerOpened(); };
  _bannerView->OnAdClosed = [this] { HandleBannerClosed(); };
  _bannerView->LoadAd(PrivacyRequest());
  // Loading must not put the banner on screen; DisplayBanner does that.
  _bannerView->Hide();
}

void AdController::RequestInterstitial() {
  // Every request creates a new interstitial that replaces the previous one, so the handlers have
  // to be attached again.
  _interstitialAd = _sdk->CreateInterstitial(PlatformId(_androidAdmobInterstitialId, _iOSAdmobInterstitialId));
  _interstitialAd->OnAdClosed = [this] { HandleInterstitialClosed(); };
  _interstitialAd->OnAdLeavingApplication = [this] { HandleOnAdLeftApplication(); };
  _interstitialAd->LoadAd(PrivacyRequest());
}

void AdController::RequestRewardBasedVideo() {
  // The SDK hands out one shared video object, so its handlers are attached the first time and
  // later calls just load the next video.
  if (!_rewardBasedVideoAd) {
    _rewardBasedVideoAd = &_sdk->RewardBasedVideo();
    _rewardBasedVideoAd->OnAdRewarded = [this](const eng::ads::Reward&) { HandleRewardBasedVideoRewarded(); };
    _rewardBasedVideoAd->OnAdClosed = [this] { HandleRewardBasedVideoClosed(); };
    _rewardBasedVideoAd->OnAdLeavingApplication = [this] { HandleRewardBasedVideoLeftApplication(); };
    _rewardBasedVideoAd->OnAdFailedToLoad = [this](const std::string&) { HandleRewardBasedVideoFailedToLoad(); };
  }
  _rewardBasedVideoAd->LoadAd(PrivacyRequest(), PlatformId(_androidAdmobRewardBasedVideoId, _iOSAdmobRewardBasedVideoId));
}

// The object is switched on before its web view and off after it, so the view is shown and hidden
// while its banner object is active.
void AdController::ShowCustomBanner(bool show) {
  if (show) {
    if (_customBannerAdvertisementObject) _customBannerAdvertisementObject->SetActive(true);
    if (_customBannerAdvertisementWebView) {
      _customBannerAdvertisementWebView->SetEnabled(true);
      _customBannerAdvertisementWebView->Show(0.4f);
    }
  } else {
    if (_customBannerAdvertisementWebView) {
      _customBannerAdvertisementWebView->Hide(0.4f);
      _customBannerAdvertisementWebView->SetEnabled(false);
    }
    if (_customBannerAdvertisementObject) _customBannerAdvertisementObject->SetActive(false);
  }
  _customAdDisplaying = show;
}

void AdController::DisplayBanner() {
  if (!_admobBannerAd) {
    Debug::LogError("Ad Error - Must enable admob banner ad.");
    return;
  }
  auto* save = SaveGameController::Instance;
  // Neither banner is shown while the player has ads paused or there is no internet.
  if ((save && save->SaveGameData().AdsTemporarilyDisabled) || !Internet()) return;
  // The custom banner has precedence; the SDK banner is the fallback while the feed has not
  // answered or was refused.
  if (_customAdInitialized) {
    ShowCustomBanner(true);
    return;
  }
  if (_bannerView) _bannerView->Show();
}

void AdController::HideBanner() {
  if (!_admobBannerAd) return;
  if (_customAdInitialized) ShowCustomBanner(false);
  if (_bannerView) _bannerView->Hide();
}

// Unlike HideBanner, this takes the custom banner down even when the SDK banner is switched off in
// the settings.
void AdController::HideAllAds() {
  if (_customAdInitialized) ShowCustomBanner(false);
  if (_admobBannerAd && _bannerView) _bannerView->Hide();
}

void AdController::DisplayInterstitial() {
  if (!_admobInterstitialAd) {
    Debug::LogError("Ad Error - Must enable admob interstitial ad.");
    return;
  }
  auto* save = SaveGameController::Instance;
  if (save && save->SaveGameData().AdsTemporarilyDisabled) return;
  // Any count above 0 holds interstitials back: at 1 nothing is shown, at 0 the remaining checks
  // decide.
  if (save && save->SaveGameData().AdsDelayCounter > 0) return;
  if (!_interstitialReady) return;
  StartRoutine(NextInterstitialTimer());
  if (!_interstitialAd || !Internet() || !_interstitialAd->IsLoaded()) return;
  // The sound stops before the ad appears; HandleInterstitialClosed turns it back on, or OnDestroy
  // if the ad is still open then.
  marketing_links::StopAudio();
  _fullScreenAudioStopped = true;
  _interstitialAd->Show();
}

void AdController::HideInterstitial() {
  if (!_admobInterstitialAd) Debug::LogError("Ad Error - Must enable admob interstitial ad.");
}

// Keeps the minimum gap between interstitials: with a setting of 60, DisplayInterstitial returns
// early until 60 seconds have passed.
eng::Routine AdController::NextInterstitialTimer() {
  _interstitialReady = false;
  co_await eng::WaitSeconds(_secondsUntilNextInterstitial);
  _interstitialReady = true;
}

void AdController::HandleInterstitialClosed() {
  // The next interstitial is requested right away, which gives it the time until the next showing
  // to load.
  RequestInterstitial();
  marketing_links::SetAudioToNormalValue();
  _fullScreenAudioStopped = false;
}

void AdController::DisplayRewardBasedVideo(RewardBasedVideoAdType type) {
  if (!_admobRewardBasedVideoAd) {
    Debug::LogError("Ad Error - Must enable admob reward based video ad.");
    return;
  }
  if (!_rewardBasedVideoAd || !_rewardBasedVideoAd->IsLoaded()) {
    // A continue cannot be earned without a video, so the run goes to the game-over screen before
    // the player is told that there is none.
    if (type == RewardBasedVideoAdType::GameContinue) marketing_links::HideScreenAndDisplayGameOver();
    marketing_links::ShowNoVideoInfo();
    return;
  }
  if (!Internet()) return;
  // Kept for the reward, close and load-failure handlers, which choose their action by it.
  _rewardBasedVideoAdType = type;
  marketing_links::StopAudio();
  _fullScreenAudioStopped = true;
  _rewardBasedVideoAd->Show();
}

bool AdController::IsRewardBasedVideoAdLoaded() const { return _rewardBasedVideoAd && _rewardBasedVideoAd->IsLoaded(); }

void AdController::HandleRewardBasedVideoRewarded() {
  switch (_rewardBasedVideoAdType) {
    case RewardBasedVideoAdType::Currency:
      marketing_links::AddCoin(_admobRewardBasedVideoRewardAmount, 0.25f);
      break;
    case RewardBasedVideoAdType::AdsTemporarilyDisabled:
      AdsTemporarilyDisabled();
      break;
    case RewardBasedVideoAdType::GameContinue:
      // Tells HandleRewardBasedVideoClosed that the continue was earned, so that closing the video
      // does not end the run.
      _rewardBasedVideoAdGameContinueRewarded = true;
      marketing_links::ContinueRun();
      break;
  }
}

void AdController::HandleRewardBasedVideoClosed() {
  // On the continue and game-over screens the sound stays stopped. The test comes before the
  // switch to game over below, which would change its answer.
  if (!marketing_links::ActiveScreenIsGameOverOrContinue()) {
    marketing_links::SetAudioToNormalValue();
    _fullScreenAudioStopped = false;
  }
  RequestRewardBasedVideo();
  // A continue video closed early leaves the flag false and ends the run; one watched through has
  // set it to true, and the run goes on.
  if (_rewardBasedVideoAdType == RewardBasedVideoAdType::GameContinue && !_rewardBasedVideoAdGameContinueRewarded)
    marketing_links::HideScreenAndDisplayGameOver();
  // Cleared for the next video; left true, it would make a later one closed early count as earned.
  _rewardBasedVideoAdGameContinueRewarded = false;
}

void AdController::HandleRewardBasedVideoFailedToLoad() {
  if (!Internet()) return;
  // The type stays set after its video has ended, so the active screen is checked too: a failed
  // load during play must not bring up the game-over screen.
  if (_rewardBasedVideoAdType == RewardBasedVideoAdType::GameContinue && marketing_links::ActiveScreenIsContinue())
    marketing_links::HideScreenAndDisplayGameOver();
  marketing_links::SetAudioToNormalValue();
  _fullScreenAudioStopped = false;
}

// Asks again for ads that were requested earlier but are not loaded, for instance after a time
// offline. A kind that is switched off or was not requested before is left alone.
void AdController::CheckInternetConnectionAndRequest() {
  if (!Internet()) return;
  if (_admobInterstitialAd && _interstitialAd && !_interstitialAd->IsLoaded()) RequestInterstitial();
  if (_admobRewardBasedVideoAd && _rewardBasedVideoAd && !_rewardBasedVideoAd->IsLoaded()) RequestRewardBasedVideo();
}

void AdController::AdsTemporarilyDisabled() {
  auto* save = SaveGameController::Instance;
  // A pause already running is left as it is, so a second reward does not move its stored time.
  if (!save || save->SaveGameData().AdsTemporarilyDisabled) return;
  save->SaveGameData().AdsTemporarilyDisabled = true;
  // Despite the field's name, this stores the moment the pause began, not a remaining length.
  // Saving at once keeps the pause across a restart.
  save->SaveGameData().AdsTemporarilyDisabledTimeLeft = ads_pause_clock::Format(std::time(nullptr));
  save->SaveGame();
}

// ---- The custom banner feed ----

std::string AdController::GetQueryStringParameter() const {
  // The fields are joined with "|" in a fixed order: id, lower-case product name, last IPv4
  // address, model, device identifier. Without an address its field stays empty, as in
  // "7|game||model|id", so the later ones keep their places.
  const auto addresses = eng::DeviceIdentity::OwnHostIPv4Addresses();
  return std::to_string(TessalineId()) + "|" + Lower(eng::Application::productName) + "|" +
         (addresses.empty() ? std::string() : addresses.back()) + "|" + eng::DeviceIdentity::deviceModel() + "|" +
         eng::DeviceIdentity::deviceUniqueIdentifier();
}

// Returns the cipher text as Base64. An IV that does not decode, or a refusal by the cipher, gives
// an empty string, which GetFeedURL passes on and RequestFeedOnceAllowed takes as nothing to send.
std::string AdController::EncryptAes(const std::string& queryString) const {
  auto iv = eng::Base64Decode(_aesIvBase64);
  if (!iv) return {};
  auto cipher = eng::EncryptRijndael256CbcZeroPadded(_aesKey, *iv, queryString);
  return cipher ? eng::Base64Encode(*cipher) : std::string();
}

std::string AdController::GetFeedURL() {
  const std::string cipher = EncryptAes(GetQueryStringParameter());
  if (cipher.empty()) return {};
  static constexpr std::string_view kPlaceholder = "{dataobject}";
  // Base64 can contain "+", "/" and "=", which have meanings of their own in a URL, hence the
  // escaping. The placeholder is replaced in the member itself, so a second call would find none
  // and return the URL already built.
  if (auto at = _feedBaseURL.find(kPlaceholder); at != std::string::npos)
    _feedBaseURL.replace(at, kPlaceholder.size(), eng::EscapeURL(cipher));
  return _feedBaseURL;
}

// An unanswered age gate passes this test; callers that need an answer must check for None
// themselves.
bool AdController::CustomBannerAllowed() {
  const AgeRangeType age = CurrentAgeRange();
  return age != AgeRangeType::YoungerThanThirteen && age != AgeRangeType::ThirteenToSeventeen && !PersonalDataOptedOut();
}

// The feed's query carries the device's identity, so it leaves only for a player the custom
// banner may be shown to: never for a minor or a player who opted out, and on a first launch not
// before the age gate is answered. One request per launch.
void AdController::RequestFeedOnceAllowed() {
  if (_feedRequested || _feedURL.empty()) return;  // an empty URL: the cipher refused its key or IV
  // None is tested separately because CustomBannerAllowed lets it through.
  if (CurrentAgeRange() == AgeRangeType::None || !CustomBannerAllowed()) return;
  // Set before sending, so a request that fails is not repeated.
  _feedRequested = true;
  eng::HttpRequest request;
  request.url = _feedURL;
  request.caFile = _settings.caFile;
  request.timeoutSeconds = _settings.requestTimeoutSeconds;
  request.maxBytes = kFeedMaxBytes;
  _feedRequest = eng::Http().Send(std::move(request), [this](const eng::HttpResponse& r) { OnFeedAnswer(r); });
}

void AdController::OnFeedAnswer(const eng::HttpResponse& response) {
  // Permission is checked again because the player's answers may have changed while the request
  // was under way.
  if (!CustomBannerAllowed() || response.isNetworkError() || response.isHttpError() || response.status != 200 ||
      !response.ok()) {
    _customAdInitialized = false;
    return;
  }
  // Where no page can be shown (no display), the ads service's banner stays in use.
  if (!_customBannerAdvertisementWebView || !eng::WebView::CanShow()) {
    _customAdInitialized = false;
    return;
  }
  // The answer's body is not used: success shows that the feed responds, and the web view then
  // loads the same URL itself. It stays hidden until DisplayBanner.
  _customBannerAdvertisementWebView->Load(_feedURL);
  _customBannerAdvertisementWebView->Hide(0.4f);
  _customAdInitialized = true;
  CustomBannerPrivacyCheck();
}

// Also where a feed request held back for the age gate's answer leaves, once the answer allows it.
void AdController::CustomBannerPrivacyCheck() {
  // Withdrawn permission sends DisplayBanner back to the SDK banner.
  if (!CustomBannerAllowed()) _customAdInitialized = false;
  RequestFeedOnceAllowed();
}

// One point serves as both anchors and the pivot. Equal anchors keep the rectangle from stretching
// with its parent, and the matching pivot lines it up with the same edge or corner. A position
// without a case of its own is centred.
void AdController::SetCustomAdPosition() {
  if (!_customBannerAdvertisementRectTransform) return;
  eng::Vector2 v;
  switch (_adPosition) {
    case AdPosition::Top: v = _bannerAnchorPivotTop; break;
    case AdPosition::Bottom: v = _bannerAnchorPivotBottom; break;
    case AdPosition::TopLeft: v = _bannerAnchorPivotTopLeft; break;
    case AdPosition::TopRight: v = _bannerAnchorPivotTopRight; break;
    case AdPosition::BottomLeft: v = _bannerAnchorPivotBottomLeft; break;
    case AdPosition::BottomRight: v = _bannerAnchorPivotBottomRight; break;
    default: v = _bannerAnchorPivotCenter; break;
  }
  _customBannerAdvertisementRectTransform->SetAnchorMin(v);
  _customBannerAdvertisementRectTransform->SetAnchorMax(v);
  _customBannerAdvertisementRectTransform->SetPivot(v);
}

void AdController::UpdateAdCanvasScalar() {
  _advertismentCanvasScaler = gameObject().GetComponentInChildren<eng::CanvasScaler>(true);
  if (!_advertismentCanvasScaler) return;
  using Platform = eng::Application::Platform;
  if (eng::Application::platform == Platform::Android || eng::Application::platform == Platform::IPhonePlayer) {
    // One canvas unit is one density-independent point: the 320 x 50 rectangle is a standard banner.
    _advertismentCanvasScaler->uiScaleMode = eng::CanvasScaler::ScaleMode::ConstantPixelSize;
    // At 320 dpi the factor is 2, so the 320 x 50 rectangle covers 640 x 100 pixels.
    _advertismentCanvasScaler->scaleFactor = eng::Screen::dpi() / 160.0f;
    return;
  }
  // On the desktop the window stands for a phone's screen: the banner scales with it as the game's
  // screens do, and never beyond the window's width (followed every frame, as windows resize).
  _advertismentCanvasScaler->uiScaleMode = eng::CanvasScaler::ScaleMode::ConstantPixelSize;
  _followWindow = true;
  // Run once here so that the scale is right before the first frame.
  OnFrame();
}

// Does nothing until UpdateAdCanvasScalar has set _followWindow, which it does on platforms other
// than Android and iOS.
void AdController::OnFrame() {
  if (!_followWindow || !_advertismentCanvasScaler) return;
  const eng::Vector2 screen = eng::Input::Get().screenSize();
  constexpr eng::Vector2 kPhoneScreen{320, 480};
  const float phoneScale = eng::CanvasScaler::ScaleForScreen(
      screen, kPhoneScreen, 0.5f, eng::CanvasScaler::CanvasHeightAtAspect(kPhoneScreen, eng::kPhoneScreenHeightOverWidth));
  // The first value is the scale at which 320 units fill the window's width: a window 480 pixels
  // wide caps the factor at 1.5, however large the phone scale is.
  _advertismentCanvasScaler->scaleFactor = std::min(screen.x / 320.0f, phoneScale);
}

}  // namespace game
