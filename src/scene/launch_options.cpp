/*
 * Turns the program's arguments into a LaunchOptions, or into a message that says why they cannot
 * be used. The parser walks the list once, left to right, and stops at the first bad flag; checks
 * that need two flags run after the walk, so the order on the command line does not matter. The
 * caller must look at error before using options, which may be half filled when it is set. A flag
 * given twice keeps its last value.
 */
#include "scene/launch_options.h"

#include <charconv>

namespace game {
namespace {
// Accepts the text only when the whole of it is one number. A failed parse may still have written
// to out ("12x" stores 12 and returns false), which is why the callers parse into a local and copy
// it to the options after the check.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  if (text.empty()) return false;
  // from_chars ignores the locale and takes no leading space or plus sign. With "12x" it succeeds
  // but end points at the x, so the comparison below refuses it.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}
}  // namespace

// The text is one string literal with static lifetime, so the caller must not free it. It is
// written by hand: a flag added to the parser below needs its line here too.
const char* LaunchUsage() {
  return "Usage: game [options]\n"
         "  --headless           run without a window or sound device\n"
         "  --frames N           stop after N frames (headless default: 600)\n"
         "  --seed N             seed the random generator so that a run replays exactly\n"
         "  --data-dir DIR       folder for the save and log files (default: the per-user data folder)\n"
         "  --assets-dir DIR     folder of the game's data files (default: assets/ next to the game)\n"
         "  --settings FILE      JSON overlay of the scene settings\n"
         "  --screenshot FILE    write a PNG of the last frame\n"
         "  --screenshot-every N also write FILE-000060.png ... for every Nth frame\n"
         "  --debug-overlays     show the frame-rate panel and the on-screen log\n"
         "  --audio-out FILE     headless: write what the mixer played to a WAV file\n"
         "  --input FILE         replay the input script FILE (taps, drags, keys at frame numbers)\n"
         "  --record FILE        write this window session's input to FILE as an input script\n"
         "  --autoplay           let the bot play (it taps through the screens too)\n"
         "  --bot-skill X        how well the bot plays, 0 (never steers or fires) to 1 (default)\n"
         "  --help               show this text\n";
}

ParseResult ParseLaunchOptions(const std::vector<std::string>& args) {
  ParseResult r;
  auto& o = r.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Fetches the argument after the current flag and moves the loop's own index past it, so that
    // it is not read as a flag next. On failure the error is already set and the caller just
    // returns.
    auto value = [&](std::string& out) {
      // A following flag is not swallowed as a value: "--seed --headless" reports that --seed
      // needs a value. A single dash passes, so "--frames -5" reaches the number check and gets
      // its more exact message.
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
        r.error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--frames") {
      long n = 0;
      if (!value(v)) return r;
      if (!ParseNumber(v, n) || n <= 0) {
        r.error = "--frames needs a positive whole number, not \"" + v + "\"";
        return r;
      }
      o.frames = n;
    } else if (a == "--seed") {
      std::uint64_t n = 0;
      if (!value(v)) return r;
      // Parsing into an unsigned type refuses a minus sign, so no range check is needed here; zero
      // is a valid seed.
      if (!ParseNumber(v, n)) {
        r.error = "--seed needs a whole number of zero or more, not \"" + v + "\"";
        return r;
      }
      o.seed = n;
    } else if (a == "--bot-skill") {
      float x = 0;
      if (!value(v)) return r;
      // Written as "not inside the range" because from_chars also reads "nan": each comparison
      // with it is false, so this form refuses it, where x < 0 || x > 1 would let it in.
      if (!ParseNumber(v, x) || !(x >= 0 && x <= 1)) {
        r.error = "--bot-skill needs a number from 0 to 1, not \"" + v + "\"";
        return r;
      }
      o.botSkill = x;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return r;
    } else if (a == "--assets-dir") {
      if (!value(o.assetsDir)) return r;
    } else if (a == "--settings") {
      if (!value(o.settingsFile)) return r;
    } else if (a == "--screenshot") {
      if (!value(o.screenshotFile)) return r;
    } else if (a == "--screenshot-every") {
      long n = 0;
      if (!value(v)) return r;
      if (!ParseNumber(v, n) || n <= 0) {
        r.error = "--screenshot-every needs a positive whole number, not \"" + v + "\"";
        return r;
      }
      o.screenshotEvery = n;
    } else if (a == "--debug-overlays") {
      o.debugOverlays = true;
    } else if (a == "--audio-out") {
      if (!value(o.audioOutFile)) return r;
    } else if (a == "--input") {
      if (!value(o.inputFile)) return r;
    } else if (a == "--record") {
      if (!value(o.recordFile)) return r;
    } else {
      r.error = "unknown option \"" + a + "\"";
      return r;
    }
  }
  // Each check overwrites error, so the last one that fails is reported: --record with both
  // --headless and --input gives the message about --input.
  if (o.screenshotEvery && o.screenshotFile.empty()) r.error = "--screenshot-every needs --screenshot FILE";
  if (!o.audioOutFile.empty() && !o.headless) r.error = "--audio-out needs --headless (a window plays on the sound device)";
  if (!o.recordFile.empty() && o.headless) r.error = "--record writes down a window session; it cannot be used with --headless";
  if (!o.recordFile.empty() && !o.inputFile.empty()) r.error = "--record and --input cannot be used together";
  return r;
}

}  // namespace game
