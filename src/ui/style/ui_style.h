#pragma once
// The game's one look for every screen, dialog and overlay: colours, type, sizes and icon glyphs.
// Sizes are canvas units of the 320 x 480 reference screen. The screens' builders read these; the
// sprites and fonts they name are made by RegisterStyleAssets (style_assets.h).
#include "platform/core/math.h"

namespace game::style {

// ---- Colour --------------------------------------------------------------------------------
inline constexpr eng::Color kInk{0.169f, 0.184f, 0.227f, 1};            // #2B2F3A
inline constexpr eng::Color kInkSecondary{0.169f, 0.184f, 0.227f, 0.7f}; // captions; 5:1 on white
inline constexpr eng::Color kInkBorder{0.169f, 0.184f, 0.227f, 0.15f};   // secondary buttons' edge
inline constexpr eng::Color kPanel{1, 1, 1, 1};
inline constexpr eng::Color kShadow{0.09f, 0.1f, 0.16f, 0.28f};
inline constexpr eng::Color kDim{0, 0, 0, 0.5f};
inline constexpr eng::Color kAccent{0.212f, 0.631f, 0.624f, 1};           // #36A19F, bars and rings
// Fills that carry white labels are a shade deeper than the accent and the enemy red, so that a
// 19-unit label keeps 4.5:1 (the plain accent gives 3.1:1).
inline constexpr eng::Color kPrimaryFill{0.153f, 0.502f, 0.494f, 1};      // #27807E
inline constexpr eng::Color kDanger{0.949f, 0.255f, 0.322f, 1};           // #F24152
inline constexpr eng::Color kDangerFill{0.831f, 0.165f, 0.235f, 1};       // #D42A3C
inline constexpr eng::Color kCurrency{1.0f, 0.784f, 0.239f, 1};           // #FFC83D, on ink
inline constexpr eng::Color kReward{0.341f, 1.0f, 0.427f, 1};             // #57FF6D, flashes
inline constexpr eng::Color kOnFill{1, 1, 1, 1};                          // labels on fills
inline constexpr eng::Color kTrack{0.169f, 0.184f, 0.227f, 0.12f};        // empty part of bars
inline constexpr eng::Color kRipple{1, 1, 1, 0.35f};

// ---- Type ----------------------------------------------------------------------------------
inline constexpr const char* kTitleFont = "Quicksand-Bold";  // titles and big numbers
inline constexpr const char* kBodyFont = "DejaVuSans";
inline constexpr const char* kBodyBoldFont = "DejaVuSans-Bold";
inline constexpr const char* kIconFont = "MaterialIcons";

inline constexpr float kTitleSize = 30;
inline constexpr float kBigNumberSize = 34;
inline constexpr float kButtonTextSize = 19;
inline constexpr float kBodySize = 16;
inline constexpr float kCaptionSize = 13;
inline constexpr float kIconSize = 24;

// ---- Shape and space -----------------------------------------------------------------------
inline constexpr float kGrid = 8;
inline constexpr float kPanelMargin = 16;
inline constexpr float kButtonRadius = 12;
inline constexpr float kPanelRadius = 20;
inline constexpr float kButtonHeight = 48;   // above the 44-unit thumb
// The foot of the screen that a banner ad may cover during a run: tall cards stay above it.
inline constexpr float kBannerClearance = 56;
inline constexpr float kSmallButton = 48;    // round icon buttons
inline constexpr float kGap = 8;             // between neighbouring controls
inline constexpr float kDialogWidth = 256;   // fits the narrowest phone canvas (294 units wide)
inline constexpr float kPressedScale = 0.95f;
inline constexpr float kDisabledAlpha = 0.4f;

// ---- Sprites (style_assets.cpp makes them) -------------------------------------------------
inline constexpr const char* kButtonSprite = "Style Button";          // radius 12, nine-slice
inline constexpr const char* kButtonBorderSprite = "Style Button Border";
inline constexpr const char* kPanelSprite = "Style Panel";            // radius 20, nine-slice
inline constexpr const char* kPanelShadowSprite = "Style Panel Shadow";
inline constexpr const char* kBarSprite = "Style Bar";                // fully rounded ends
// Nine-slice sprites are drawn at this many sprite pixels per canvas unit, so that they stay
// crisp on phones with four pixels to a unit.
inline constexpr float kSlicePixelsPerUnit = 4;

// ---- Icons: Material Icons code points, as UTF-8 -------------------------------------------
namespace icon {
inline constexpr const char* kPause = "\xee\x80\xb4";        // U+E034
inline constexpr const char* kPlay = "\xee\x80\xb7";         // U+E037
inline constexpr const char* kReplay = "\xee\x81\x82";       // U+E042
inline constexpr const char* kHome = "\xee\xa2\x8a";         // U+E88A
inline constexpr const char* kSettings = "\xee\xa2\xb8";     // U+E8B8
inline constexpr const char* kShop = "\xee\xa3\x8c";         // U+E8CC shopping cart
inline constexpr const char* kMissions = "\xee\xa1\x9d";     // U+E85D assignment
inline constexpr const char* kStar = "\xee\xa0\xb8";         // U+E838
inline constexpr const char* kClose = "\xee\x97\x8d";        // U+E5CD
inline constexpr const char* kBack = "\xee\x97\x84";         // U+E5C4
inline constexpr const char* kCheck = "\xee\x97\x8a";        // U+E5CA
inline constexpr const char* kVideo = "\xee\x98\xba";        // U+E63A ondemand video
inline constexpr const char* kInfo = "\xee\xa2\x8e";         // U+E88E
inline constexpr const char* kWarning = "\xee\x80\x82";      // U+E002
inline constexpr const char* kExit = "\xee\xa1\xb9";         // U+E879 exit to app
inline constexpr const char* kMusic = "\xee\x90\x85";        // U+E405
inline constexpr const char* kSound = "\xee\x81\x90";        // U+E050 volume up
inline constexpr const char* kVibration = "\xee\x98\xad";    // U+E62D
inline constexpr const char* kTrophy = "\xee\xa8\xa3";       // U+EA23 emoji events
inline constexpr const char* kCoin = "\xee\x89\xa3";         // U+E263 monetization on
inline constexpr const char* kBlock = "\xee\x85\x8b";        // U+E14B
inline constexpr const char* kTimer = "\xee\x90\xa5";        // U+E425
inline constexpr const char* kHelp = "\xee\xa2\x87";         // U+E887
inline constexpr const char* kCredits = "\xee\xa1\xbe";      // U+E87E favorite
}  // namespace icon

}  // namespace game::style
