#pragma once
// The game binary's tooling flags.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct LaunchOptions {
  bool headless = false;
  std::optional<long> frames;          // stop after this many frames
  std::optional<std::uint64_t> seed;   // replay a run exactly
  std::string dataDir;                 // persistent data folder; empty: the per-user folder
  std::string assetsDir;               // the game's data files; empty: found next to the program
  std::string settingsFile;            // overlay of the scene settings
  std::string screenshotFile;          // PNG of the last frame
  std::optional<long> screenshotEvery; // also a numbered PNG of every Nth frame
  bool debugOverlays = false;          // the developer overlays, whatever the settings say
  std::string audioOutFile;            // headless: WAV of everything the mixer played
  bool autoplay = false;               // the bot steers the joystick
  std::string inputFile;               // an input script to replay
  std::string recordFile;              // where a window session writes its input script
  float botSkill = 1;                  // 0..1: the share of the time the bot plays
  bool help = false;
};

struct ParseResult {
  LaunchOptions options;
  std::string error;  // empty when the flags are valid
};

ParseResult ParseLaunchOptions(const std::vector<std::string>& args);
const char* LaunchUsage();

}  // namespace game
