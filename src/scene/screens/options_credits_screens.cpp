// The options and credits screens, reached from the main menu, each with its title bar.
#include "marketing/privacy/object_disabled_on_under_age.h"
#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/render/sprite_library.h"
#include "scene/screens/form_widgets.h"
#include "scene/screens/screen_frame.h"
#include "scene/screens/screens.h"
#include "scene/screens/widgets.h"
#include "ui/screens/ui_credits.h"
#include "ui/screens/ui_info.h"
#include "ui/screens/ui_options.h"
#include "ui/style/ui_style.h"

namespace game::screens {
namespace {

// Builds the options and credits cards in code, with hand-computed positions measured in canvas
// units from the card's edges. Each builder makes the frame, has the title bar return the card,
// adds the screen component, and then fills the card with controls whose clicks call that
// component. The component has to exist before those buttons, because their listeners take its
// address. For options, the scene settings choose between a row of image buttons and a list of
// sliders and switches, and the finished set is handed to the screen in one call.
constexpr float kCardWidth = 262;
constexpr float kRowHeight = 52;
// The glyphs are UTF-8 bytes of the code points beside them, so changing an icon means changing
// both. A hex escape takes in every hex digit that follows it, so text added straight after one
// could alter the last byte.
constexpr const char* kMusicOff = "\xee\x91\x80";      // U+E440 music off
constexpr const char* kSoundOff = "\xee\x81\x8f";      // U+E04F volume off
constexpr const char* kVibrationOff = "\xee\x83\x8e";  // U+E0CE phonelink erase
constexpr const char* kHelpOff = "\xee\x98\x90";       // U+E610 do not disturb

// An option row: its icon and name on the left; the control goes on the right.
void RowLabel(eng::GameObject* card, const std::string& name, float top, const char* icon, const std::string& text) {
  widgets::Icon(card, name + " Icon", ui::Place::At({0, 1}, {16, -top - 14}, {24, 24}), icon, 22, style::kPrimaryFill);
  widgets::Body(card, name + " Text", ui::Place::At({0, 1}, {46, -top - 6}, {96, 40}), text, 15, eng::TextAnchor::MiddleLeft);
}

// The name serves as both the object-name prefix and the visible text. At 32 high and 10 down, the
// slider shares the row's middle at 26.
eng::Slider& SliderRow(eng::GameObject* card, const std::string& name, float top, const char* icon) {
  RowLabel(card, name, top, icon, name);
  return widgets::Slider(card, name + " Slider", ui::Place::At({1, 1}, {-28, -top - 10}, {104, 32}));
}

// Takes the visible text apart from the name, so the "Vibrate" objects can read "Vibration". At 28
// high and 12 down, the switch is also centred on 26.
eng::Toggle& SwitchRow(eng::GameObject* card, const std::string& name, float top, const char* icon, const std::string& text) {
  RowLabel(card, name, top, icon, text);
  return widgets::Switch(card, name + " Toggle", ui::Place::At({1, 1}, {-16, -top - 12}, {52, 28}));
}

// One round on/off button with its caption, for the Image type.
UIOptions::SwitchImage ImageSwitch(eng::GameObject* card, const std::string& name, float x, const char* on, const char* off,
                                   UIOptions& screen, void (UIOptions::*handler)()) {
  // Starts with the `on` glyph whatever the stored setting is; both glyphs go back to the caller
  // so the icon can be changed later.
  auto b = widgets::IconButton(card, name + " Button", ui::Place::At({0.5f, 1}, {x, -16}, {52, 52}), on);
  b.button->onClick.AddListener(&screen, handler);
  widgets::Caption(card, name + " Caption", ui::Place::At({0.5f, 1}, {x, -74}, {60, 18}), name);
  return {b.icon, b.body, on, off};
}

}  // namespace

UIOptions& BuildOptionsScreen(eng::GameObject* canvas, UIController& ui) {
  const UIOptions::Settings settings = UIOptions::Settings::FromSceneSettings();
  const bool images = settings.uiOptionsType == UIOptions::UIOptionsType::Image;
  // Sliders and switches need 4 * 52 + 16 = 224, which is 8 above the first row and 8 below the
  // last. The reset part adds 132, giving a card of 356, or 232 with images.
  const float controlsHeight = images ? 100 : 4 * kRowHeight + 16;
  ScreenFrame frame = FullScreen(canvas, "UI Options", FullScreenAnimation(), true);
  eng::GameObject* card = TitleBar(frame, ui, "Options", {.cardHeight = controlsHeight + 132});
  auto& screen = AddScreen<UIOptions>(frame, settings);

  UIOptions::Controls controls;
  if (images) {
    // Centres 62 apart, symmetrical about the card's middle, leave 10 between the 52-wide buttons.
    controls.music = ImageSwitch(card, "Music", -93, style::icon::kMusic, kMusicOff, screen, &UIOptions::SwitchBackgroundMusic);
    controls.sound = ImageSwitch(card, "Sound", -31, style::icon::kSound, kSoundOff, screen, &UIOptions::SwitchSoundEffects);
    controls.vibrate = ImageSwitch(card, "Vibrate", 31, style::icon::kVibration, kVibrationOff, screen, &UIOptions::SwitchVibrate);
    controls.tutorial = ImageSwitch(card, "Tutorial", 93, style::icon::kHelp, kHelpOff, screen, &UIOptions::SwitchTutorial);
  } else {
    controls.backgroundMusicSlider = &SliderRow(card, "Music", 8, style::icon::kMusic);
    controls.soundEffectsSlider = &SliderRow(card, "Sound", 8 + kRowHeight, style::icon::kSound);
    controls.vibrateToggle = &SwitchRow(card, "Vibrate", 8 + 2 * kRowHeight, style::icon::kVibration, "Vibration");
    controls.tutorialToggle = &SwitchRow(card, "Tutorial", 8 + 3 * kRowHeight, style::icon::kHelp, "How to play");
  }
  // Only the chosen kind's fields have been filled by now; the others keep their defaults.
  screen.SetControls(controls);

  // The reset, apart from the settings under a hairline.
  ui::Image(card, "Divider", ui::Place::At({0.5f, 1}, {0, -controlsHeight}, {kCardWidth - 32, 1}), eng::SpriteLibrary::Get("Square"),
            style::kInkBorder)
      .raycastTarget = false;
  widgets::Body(card, "Reset Caption", ui::Place::At({0.5f, 1}, {0, -controlsHeight - 12}, {230, 40}),
                "Start again from the first mission, with no coins and no best level.", 13);
  // Hangs from the card's bottom edge while the caption hangs from the divider, so the 132 must
  // hold both: 12 + 40 for the caption, 16 between, then 48 + 16.
  auto reset = widgets::Button(card, "Reset Button", ui::Place::At({0.5f, 0}, {0, 16}, {230, 48}), "Reset game",
                               widgets::ButtonKind::Destructive, style::icon::kWarning);
  reset.button->onClick.AddListener(&screen, &UIOptions::ConfirmResetGame);
  return screen;
}

UICredits& BuildCreditsScreen(eng::GameObject* canvas, UIController& ui) {
  ScreenFrame frame = FullScreen(canvas, "UI Credits", FullScreenAnimation(), true);
  // The 280 fits the fixed stack: the last top-anchored button ends at 208 and the version button
  // starts at 280 - 16 - 48 = 216, keeping the same gap of 8.
  eng::GameObject* card = TitleBar(frame, ui, "Credits", {.cardHeight = 280});
  auto& screen = AddScreen<UICredits>(frame, ScreenLinks::FromSceneSettings());
  widgets::Title(card, "Game Name", ui::Place::At({0.5f, 1}, {0, -16}, {230, 32}), eng::Application::productName, 24);
  widgets::Body(card, "Made By", ui::Place::At({0.5f, 1}, {0, -52}, {230, 44}), "Made with care by a small studio.", 14);

  auto more = widgets::Button(card, "More Games Button", ui::Place::At({0.5f, 1}, {0, -104}, {230, 48}), "More games",
                              widgets::ButtonKind::Primary, style::icon::kShop);
  more.button->onClick.AddListener(&screen, &UICredits::QuorvelGames);
  // The social network is for players of thirteen and over.
  auto social = widgets::Button(card, "Social Button", ui::Place::At({0.5f, 1}, {0, -160}, {230, 48}), "Follow us",
                                widgets::ButtonKind::Secondary, style::icon::kCredits);
  social.button->onClick.AddListener(&screen, &UICredits::QuorvelGamesFacebook);
  // Positions are fixed, so hiding this button leaves a gap rather than moving the version button
  // up.
  social.object()->AddComponent<ObjectDisabledOnUnderAge>();
  auto version = widgets::Button(card, "Version Button", ui::Place::At({0.5f, 0}, {0, 16}, {230, 48}), "Version",
                                 widgets::ButtonKind::Secondary, style::icon::kInfo);
  // The info screen is looked up at each click, and a null one makes the click do nothing. The
  // controller is captured by reference, so it must outlive this button.
  version.button->onClick.AddListener([&ui] {
    if (ui.UIInfo()) ui.UIInfo()->VersionInfo();
  });
  return screen;
}

}  // namespace game::screens
