/*
 * Reads input scripts from text into a list of primitive events and writes such events back as
 * text. Load checks and reads a file and hands it to Parse, which runs a fresh Reader; the Reader
 * splits the text into lines, expands taps, drags and key presses into downs, moves and ups, sorts
 * them by frame and checks that presses and releases match. Errors travel as ParseError inside and
 * leave as a message with an empty result. Line and ToText go the other way, and the last
 * functions convert points between screen and script coordinates.
 */
#include "platform/input/input_script.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/input/input.h"

namespace eng {
namespace {

// Small enough that a frame number plus the longest drag still fits a 32-bit long.
constexpr long kMaxFrame = 1'000'000'000;
// Each frame of a drag becomes an event of its own, so this bounds what one line can add: at most
// 100,002 events with the down and the up.
constexpr long kMaxDragFrames = 100'000;
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

using Type = ScriptEvent::Type;

ScriptEvent Ev(long frame, Type type, int pointer = 0, Vector2 position = {}) {
  ScriptEvent e;
  e.frame = frame;
  e.type = type;
  e.pointer = pointer;
  e.position = position;
  return e;
}

// Not derived from std::exception, so a handler for that type does not catch it.
struct ParseError {
  std::string message;
};

// Splits at white space. The words are views into the line, so they last only as long as the
// script text, and none is empty, which lets callers use front() on a word unchecked.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    std::size_t start = i;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// Keeps error messages short: a 45-byte word shows its first 40 bytes and then "...".
std::string Quoted(std::string_view s) { return "\"" + std::string(s.substr(0, 40)) + (s.size() > 40 ? "...\"" : "\""); }

template <class T>
bool ParseWhole(std::string_view s, T& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // The number must use up the whole word, so "12x" fails, as does a value too large for T.
  // from_chars also takes no leading "+", and no "-" for an unsigned T such as the seed's.
  return ec == std::errc() && end == s.data() + s.size();
}

float Number(std::string_view s) {
  float v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // from_chars reads "inf" and "nan" as numbers, so they have to be refused here; a NaN would slip
  // through the range comparisons made later.
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) throw ParseError{Quoted(s) + " is not a number"};
  return v;
}

// Both limits are allowed values; what names the expected thing in the message.
long Whole(std::string_view s, const char* what, long min, long max) {
  long v = 0;
  if (!ParseWhole(s, v) || v < min || v > max)
    throw ParseError{fmt::format("{} is not {} ({} to {})", Quoted(s), what, min, max)};
  return v;
}

const char* kEventNames =
    "tap, down, move, up, drag, key, keydown, keyup, text, scroll, pad, paddown, padup, stick, resize, cancel or end";

std::string PointerName(int pointer) {
  return pointer == kMousePointerId ? std::string("the mouse") : fmt::format("finger {}", pointer);
}

// Reads one script, line by line, into primitive events.
class Reader {
 public:
  // Good for one script only: the counters are not reset and the result is moved out at the end.
  InputScript Read(std::string_view text) {
    std::size_t pos = 0;
    while (pos <= text.size()) {
      std::size_t end = text.find('\n', pos);
      if (end == std::string_view::npos) end = text.size();
      std::string_view line = text.substr(pos, end - pos);
      // Lets files with Windows line endings through, as the split is at the line feed alone.
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      ++_line;
      try {
        ReadLine(line);
      } catch (const ParseError& e) {
        // Load relies on each message starting with "line N: ". Validate runs outside this try and
        // adds the prefix itself, because by then _line stands at the last line.
        throw ParseError{fmt::format("line {}: {}", _line, e.message)};
      }
      // The last line needs no line feed after it, and an empty text counts as one blank line.
      if (end == text.size()) break;
      pos = end + 1;
    }
    // A drag's moves may run past later lines: put every event in frame order, keeping the order
    // of the lines within a frame, then check that the pointers and keys make sense.
    std::stable_sort(_script.events.begin(), _script.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    Validate();
    return std::move(_script);
  }

 private:
  void ReadLine(std::string_view line) {
    auto words = Words(line);
    if (words.empty() || words[0].front() == '#') return;
    // Header lines have no frame number, so they are sorted out before the first word is read as
    // one.
    if (words[0] == "size" || words[0] == "seed") return ReadHeader(words);
    if (words.size() < 2) throw ParseError{Quoted(line) + " needs a frame number and an event"};
    long frame = 0;
    if (!ParseWhole(words[0], frame)) throw ParseError{Quoted(words[0]) + " is not a frame number"};
    if (frame < 0 || frame > kMaxFrame) throw ParseError{fmt::format("frame {} is out of range (0 to {})", frame, kMaxFrame)};
    // Equal frames are fine: lines of one frame keep their order.
    if (frame < _lastFrame)
      throw ParseError{fmt::format("frame {} comes after frame {}; the lines must be in frame order", frame, _lastFrame)};
    if (_ended) throw ParseError{"nothing may follow \"end\""};
    _lastFrame = frame;
    _sawEvent = true;

    std::string_view verb = words[1];
    std::vector<std::string_view> args(words.begin() + 2, words.end());
    // Goes before the comment check and works on the raw line, since a quoted string may hold "#"
    // and runs of spaces.
    if (verb == "text") return ReadText(frame, line);
    if (std::any_of(args.begin(), args.end(), [](std::string_view w) { return w.front() == '#'; })) throw ParseError{"comments go on their own line"};
    if (verb == "tap") {
      // Both events get the same frame: "5 tap 100 200" gives a down and an up at frame 5, and
      // Input spreads them over two frames.
      auto [at, pointer] = PointAndPointer(verb, args, 2);
      Add(Ev(frame, Type::PointerDown, pointer, at[0]));
      Add(Ev(frame, Type::PointerUp, pointer, at[0]));
    } else if (verb == "down" || verb == "move") {
      auto [at, pointer] = PointAndPointer(verb, args, 2);
      Add(Ev(frame, verb == "down" ? Type::PointerDown : Type::PointerMove, pointer, at[0]));
    } else if (verb == "up") {
      // A release may leave out its point: "up finger 2" reads no numbers, while "up 10 20 mouse"
      // reads two.
      bool hasPoint = !args.empty() && args[0] != "mouse" && args[0] != "finger";
      auto [at, pointer] = PointAndPointer(verb, args, hasPoint ? 2 : 0);
      ScriptEvent e = Ev(frame, Type::PointerUp, pointer);
      if (hasPoint) e.position = at[0];
      // Tells a release without a point from one at (0, 0), and at[0] exists only when a point was
      // given.
      e.atPosition = hasPoint;
      Add(e);
    } else if (verb == "drag") {
      ReadDrag(frame, args);
    } else if (verb == "key" || verb == "keydown" || verb == "keyup") {
      if (args.size() != 1) throw ParseError{std::string(verb) + " needs one key name, such as Escape, Return, Tab or A"};
      Key key = KeyFromName(args[0]);
      if (key == Key::None) throw ParseError{"unknown key " + Quoted(args[0])};
      ScriptEvent e = Ev(frame, verb == "keyup" ? Type::KeyUp : Type::KeyDown);
      e.key = key;
      Add(e);
      if (verb == "key") {
        // Add took a copy, so the same event can be turned into the release.
        e.type = Type::KeyUp;
        Add(e);
      }
    } else if (verb == "pad" || verb == "paddown" || verb == "padup") {
      if (args.size() != 1) throw ParseError{std::string(verb) + " needs one gamepad button, such as A, B or DPadUp"};
      GamepadButton button = GamepadButtonFromName(args[0]);
      // Count is not a button; here it means that the name was not found.
      if (button == GamepadButton::Count) throw ParseError{"unknown gamepad button " + Quoted(args[0])};
      ScriptEvent e = Ev(frame, verb == "padup" ? Type::PadUp : Type::PadDown);
      e.padButton = button;
      Add(e);
      if (verb == "pad") {
        e.type = Type::PadUp;
        Add(e);
      }
    } else if (verb == "stick") {
      if (args.size() != 2) throw ParseError{"stick needs x and y, each from -1 to 1"};
      Vector2 axes{Number(args[0]), Number(args[1])};
      if (std::fabs(axes.x) > 1 || std::fabs(axes.y) > 1) throw ParseError{"stick needs x and y, each from -1 to 1"};
      Add(Ev(frame, Type::Stick, 0, axes));
    } else if (verb == "scroll") {
      if (args.size() != 2) throw ParseError{"scroll needs the wheel steps x and y"};
      Add(Ev(frame, Type::Scroll, 0, {Number(args[0]), Number(args[1])}));
    } else if (verb == "resize") {
      if (args.size() != 2) throw ParseError{"resize needs a width and a height"};
      Vector2 size = Size(args[0], args[1]);
      Add(Ev(frame, Type::Resize, 0, size));
      // Points on later lines are checked against the new size. _script.width keeps the size from
      // the header, the one the script starts with.
      _width = static_cast<int>(size.x);
      _height = static_cast<int>(size.y);
    } else if (verb == "cancel" || verb == "end") {
      if (!args.empty()) throw ParseError{std::string(verb) + " takes nothing after it"};
      if (verb == "end") {
        Add(Ev(frame, Type::End));
        _ended = true;
      } else {
        Add(Ev(frame, Type::Cancel));
      }
    } else {
      throw ParseError{fmt::format("unknown event {} (the events are {})", Quoted(verb), kEventNames)};
    }
  }

  void ReadHeader(const std::vector<std::string_view>& words) {
    // The size has to be known before the points that are checked against it.
    if (_sawEvent) throw ParseError{std::string(words[0]) + " goes before the first event"};
    if (words[0] == "size") {
      if (words.size() != 3) throw ParseError{"size needs a width and a height in pixels"};
      if (_script.hasSize()) throw ParseError{"size is given twice"};
      Vector2 size = Size(words[1], words[2]);
      _script.width = _width = static_cast<int>(size.x);
      _script.height = _height = static_cast<int>(size.y);
    } else {
      if (words.size() != 2) throw ParseError{"seed needs one whole number"};
      if (_script.seed) throw ParseError{"seed is given twice"};
      std::uint64_t seed = 0;
      if (!ParseWhole(words[1], seed)) throw ParseError{Quoted(words[1]) + " is not a seed (a whole number of zero or more)"};
      _script.seed = seed;
    }
  }

  void ReadText(long frame, std::string_view line) {
    // The word before the verb was read as a whole number, so the first "text" in the line is the
    // verb itself.
    std::size_t at = line.find("text");
    std::string_view rest = line.substr(at + 4);
    ScriptEvent e = Ev(frame, Type::Text);
    try {
      // The string is JSON, so escapes such as \n work and anything after the closing quote is an
      // error.
      auto value = nlohmann::json::parse(rest);
      // Valid JSON of another kind, such as 5, ends in the handler below and gets the same message
      // as broken JSON.
      if (!value.is_string()) throw ParseError{""};
      e.text = value.get<std::string>();
    } catch (const std::exception&) {
      throw ParseError{"text needs one quoted string, such as \"Ada\""};
    } catch (const ParseError&) {
      throw ParseError{"text needs one quoted string, such as \"Ada\""};
    }
    Add(e);
  }

  // Traced example: "10 drag 0 0 100 0 4" puts finger 0 down at x 0 on frame 10, moves it to 25,
  // 50, 75 and 100 on frames 11 to 14, and lifts it on frame 14, after the last move.
  void ReadDrag(long frame, const std::vector<std::string_view>& args) {
    if (args.size() < 5) throw ParseError{"drag needs x1 y1 x2 y2 and the number of frames it takes"};
    std::vector<std::string_view> points(args.begin(), args.begin() + 4);
    // The frame count stands between the points and the pointer. Taking it out leaves the shape
    // PointAndPointer expects: four numbers, then the optional pointer.
    std::vector<std::string_view> rest(args.begin() + 5, args.end());
    points.insert(points.end(), rest.begin(), rest.end());
    auto [at, pointer] = PointAndPointer("drag", points, 4);
    long frames = Whole(args[4], "a number of frames", 1, kMaxDragFrames);
    if (frame + frames > kMaxFrame) throw ParseError{"the drag ends past the last frame a script may use"};
    Add(Ev(frame, Type::PointerDown, pointer, at[0]));
    for (long i = 1; i <= frames; ++i) {
      float k = static_cast<float>(i) / static_cast<float>(frames);
      Add(Ev(frame + i, Type::PointerMove, pointer, at[0] + (at[1] - at[0]) * k));
    }
    ScriptEvent up = Ev(frame + frames, Type::PointerUp, pointer, at[1]);
    Add(up);
  }

  // count numbers as points, then an optional "mouse" or "finger N".
  std::pair<std::vector<Vector2>, int> PointAndPointer(std::string_view verb, const std::vector<std::string_view>& args,
                                                       std::size_t count) {
    const char* shape = verb == "drag" ? "x1 y1 x2 y2" : "x and y";
    if (args.size() < count) throw ParseError{fmt::format("{} needs {}", verb, shape)};
    std::vector<Vector2> points;
    // count is 0, 2 or 4. Written as i + 1 < count, the test also holds for 0, where count - 1
    // would wrap around.
    for (std::size_t i = 0; i + 1 < count; i += 2) {
      Vector2 p{Number(args[i]), Number(args[i + 1])};
      CheckOnScreen(p);
      points.push_back(p);
    }
    // Finger 0 is meant when no pointer is named; PointerSuffix leaves it out for the same reason.
    int pointer = 0;
    std::size_t rest = args.size() - count;
    if (rest == 1 && args[count] == "mouse") {
      pointer = kMousePointerId;
    } else if (rest == 2 && args[count] == "finger") {
      pointer = static_cast<int>(Whole(args[count + 1], "a finger", 0, InputScript::kMaxFinger));
    } else if (rest != 0) {
      throw ParseError{fmt::format("{} takes {}, then optionally \"mouse\" or \"finger N\"", verb, shape)};
    }
    return {points, pointer};
  }

  void CheckOnScreen(Vector2 p) const {
    // The far edges count as on the screen: with a width of 800, x = 800 passes and 800.5 does
    // not. Until a size is known _width is 0 and only negative coordinates are refused.
    const bool outside = p.x < 0 || p.y < 0 || (_width > 0 && (p.x > static_cast<float>(_width) || p.y > static_cast<float>(_height)));
    if (!outside) return;
    if (_width > 0) throw ParseError{fmt::format("({}, {}) is outside the {} x {} screen", p.x, p.y, _width, _height)};
    throw ParseError{fmt::format("({}, {}) is outside the screen (coordinates start at 0)", p.x, p.y)};
  }

  // Zero is refused, which keeps 0 free to mean "no size yet" in _width. The result is a Vector2
  // because a resize event carries its size in position.
  Vector2 Size(std::string_view w, std::string_view h) const {
    return {static_cast<float>(Whole(w, "a width in pixels", 1, InputScript::kMaxSide)),
            static_cast<float>(Whole(h, "a height in pixels", 1, InputScript::kMaxSide))};
  }

  void Add(ScriptEvent e) {
    // Sorting moves events away from their lines, so each one remembers its own for the messages
    // of Validate.
    e.line = _line;
    _script.events.push_back(std::move(e));
  }

  // Presses and releases must alternate for each finger, the mouse's button and each key.
  void Validate() {
    std::set<int> pointersDown;
    std::set<Key> keysDown;
    std::set<GamepadButton> padDown;
    for (auto& e : _script.events) {
      auto fail = [&](const std::string& what) { throw ParseError{fmt::format("line {}: {}", e.line, what)}; };
      switch (e.type) {
        case Type::PointerDown:
          if (!pointersDown.insert(e.pointer).second) fail(PointerName(e.pointer) + " is already down");
          break;
        case Type::PointerMove:
          // The mouse may move without its button, as a hover; a finger exists only while it is
          // down.
          if (e.pointer != kMousePointerId && !pointersDown.count(e.pointer)) fail(PointerName(e.pointer) + " is not down");
          break;
        case Type::PointerUp:
          if (!pointersDown.erase(e.pointer)) fail(PointerName(e.pointer) + " is not down");
          break;
        case Type::KeyDown:
          if (!keysDown.insert(e.key).second) fail(fmt::format("key {} is already down", KeyName(e.key)));
          break;
        case Type::KeyUp:
          if (!keysDown.erase(e.key)) fail(fmt::format("key {} is not down", KeyName(e.key)));
          break;
        case Type::PadDown:
          if (!padDown.insert(e.padButton).second)
            fail(fmt::format("gamepad button {} is already down", GamepadButtonName(e.padButton)));
          break;
        case Type::PadUp:
          if (!padDown.erase(e.padButton)) fail(fmt::format("gamepad button {} is not down", GamepadButtonName(e.padButton)));
          break;
        case Type::Cancel:
          // A cancel lets go of everything, so an up after it fails until there is a new down.
          pointersDown.clear();
          keysDown.clear();
          padDown.clear();
          break;
        default:
          break;
      }
    }
  }

  InputScript _script;
  int _line = 0;
  long _lastFrame = 0;
  bool _sawEvent = false;
  bool _ended = false;
  // The screen size in force at the current line, changed by the header and by each resize.
  int _width = 0, _height = 0;
};

// Pixels to a hundredth, written as short as they read back.
std::string Num(float v) {
  v = std::round(v * 100) / 100;
  // Whole values lose their decimals: 12.004 becomes "12", while 12.346 becomes "12.35". The limit
  // keeps the cast within the range of long, and the cast turns a negative zero into "0".
  if (v == std::floor(v) && std::fabs(v) < 1e7f) return fmt::format("{}", static_cast<long>(v));
  return fmt::format("{}", v);
}

// Starts with a space so that it can follow the coordinates directly.
std::string PointerSuffix(int pointer) {
  if (pointer == kMousePointerId) return " mouse";
  if (pointer == 0) return "";
  return fmt::format(" finger {}", pointer);
}

}  // namespace

// Looks at the last event alone; an empty script gives no frame.
std::optional<long> InputScript::endFrame() const {
  if (!events.empty() && events.back().type == ScriptEvent::Type::End) return events.back().frame;
  return std::nullopt;
}

// error is written only on failure.
std::optional<InputScript> InputScript::Parse(std::string_view text, std::string& error) {
  try {
    return Reader().Read(text);
  } catch (const ParseError& e) {
    error = e.message;
    return std::nullopt;
  }
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
  // With an error code these file system calls report failure through their result and do not
  // throw.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = path + ": cannot read the input script (" + (std::filesystem::exists(path, ec) ? "not a file" : "no such file") + ")";
    return std::nullopt;
  }
  if (std::filesystem::file_size(path, ec) > kMaxFileBytes) {
    error = path + ": the input script is larger than 64 MiB";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // Tests in, which fails when the file cannot be opened. An empty file only marks text as failed,
  // so it goes on to Parse as an empty script.
  if (!in && !in.eof()) {
    error = path + ": cannot read the input script";
    return std::nullopt;
  }
  auto script = Parse(text.str(), error);
  // Cuts the five characters of "line ", so this must change together with the prefix set in Read
  // and Validate.
  if (!script) error = path + ":" + error.substr(5);  // "line N: ..." -> "FILE:N: ..."
  return script;
}

// Writes the form ReadLine takes back, with coordinates rounded to hundredths by Num.
std::string InputScript::Line(const ScriptEvent& e) {
  std::string f = std::to_string(e.frame);
  const std::string at = Num(e.position.x) + " " + Num(e.position.y);
  switch (e.type) {
    case ScriptEvent::Type::PointerDown: return f + " down " + at + PointerSuffix(e.pointer);
    case ScriptEvent::Type::PointerMove: return f + " move " + at + PointerSuffix(e.pointer);
    case ScriptEvent::Type::PointerUp:
      return f + " up" + (e.atPosition ? " " + at : std::string()) + PointerSuffix(e.pointer);
    case ScriptEvent::Type::KeyDown: return f + " keydown " + KeyName(e.key);
    case ScriptEvent::Type::KeyUp: return f + " keyup " + KeyName(e.key);
    // dump adds the quotes and escapes line breaks, which keeps the event on one line.
    case ScriptEvent::Type::Text: return f + " text " + nlohmann::json(e.text).dump();
    case ScriptEvent::Type::Scroll: return f + " scroll " + at;
    case ScriptEvent::Type::PadDown: return f + " paddown " + GamepadButtonName(e.padButton);
    case ScriptEvent::Type::PadUp: return f + " padup " + GamepadButtonName(e.padButton);
    case ScriptEvent::Type::Stick: return f + " stick " + at;
    case ScriptEvent::Type::Resize: return f + " resize " + at;
    case ScriptEvent::Type::Cancel: return f + " cancel";
    case ScriptEvent::Type::End: return f + " end";
  }
  return f;
}

// The header lines go first because Reader refuses them after an event. Only primitive events are
// stored, so a tap that was read comes out as a down line and an up line.
std::string InputScript::ToText() const {
  std::string out;
  if (hasSize()) out += fmt::format("size {} {}\n", width, height);
  if (seed) out += fmt::format("seed {}\n", *seed);
  for (const auto& e : events) out += Line(e) + "\n";
  return out;
}

// Script coordinates have their origin at the top-left with y down: on a 600 pixel high screen, y
// = 50 becomes 550. The flip is its own inverse, so both functions do the same sum.
Vector2 ScreenToScript(Vector2 screen, float screenHeight) { return {screen.x, screenHeight - screen.y}; }
Vector2 ScriptToScreen(Vector2 script, float screenHeight) { return {script.x, screenHeight - script.y}; }

std::string TapLine(long frame, Vector2 screenPoint) {
  Vector2 p = ScreenToScript(screenPoint, static_cast<float>(Input::Get().screenHeight()));
  // Reader refuses negative coordinates, so a point above the top edge is pulled back to it: with
  // a height of 600, y = 620 gives -20 and is written as 0.
  p.x = std::max(0.0f, p.x);
  p.y = std::max(0.0f, p.y);
  return fmt::format("{} tap {} {}", frame, Num(p.x), Num(p.y));
}

std::string KeyLine(long frame, Key key) { return fmt::format("{} key {}", frame, KeyName(key)); }

}  // namespace eng
