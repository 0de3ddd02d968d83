/*
 * Passes log messages to subscribed listeners and turns stack frames and type names into readable
 * text. Listeners and flags live in one static that the LogStream methods share. EngineLog ends in
 * Emit, and CaptureStackTrace runs the symbols it finds through DemangledName.
 */
#include "platform/core/log_stream.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

namespace eng {
namespace {
struct Listeners {
  std::map<int, LogStream::Handler> handlers;
  int nextId = 1;
  bool echo = true;
  bool emitting = false;
};
Listeners& State() {
  static Listeners s;
  return s;
}
}  // namespace

int LogStream::Subscribe(Handler handler) {
  auto& s = State();
  int id = s.nextId++;
  s.handlers.emplace(id, std::move(handler));
  return id;
}

void LogStream::Unsubscribe(int id) { State().handlers.erase(id); }

void LogStream::Emit(LogType type, const std::string& message, const std::string& stackTrace) {
  auto& s = State();
  // The flag covers the whole stream, so a message emitted by one listener is dropped for all of
  // them.
  if (s.emitting) return;  // a listener that logs must not recurse into itself
  s.emitting = true;
  // A listener removed during the loop still gets this message, and one added during it does not.
  auto copy = s.handlers;  // listeners may unsubscribe while being called
  for (auto& [id, h] : copy) {
    // Catching here lets the remaining listeners run and the emitting flag be cleared.
    try {
      h(message, stackTrace, type);
    } catch (...) {
      std::fputs("log listener threw\n", stderr);
    }
  }
  s.emitting = false;
}

void LogStream::EngineLog(const std::string& message) {
  if (State().echo) std::fprintf(stderr, "%s\n", message.c_str());
  Emit(LogType::Log, message);
}

void LogStream::SetEchoToConsole(bool echo) { State().echo = echo; }

std::string DemangledName(const char* mangled) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && out ? std::string(out.get()) : std::string(mangled);
}

std::string CaptureStackTrace(int skipFrames) {
  void* frames[48];
  int n = backtrace(frames, 48);
  // The array and its strings share one malloc'd block, so a single free releases both.
  std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(frames, n), std::free);
  std::string out;
  if (!symbols) return out;
  for (int i = skipFrames; i < n; ++i) {
    std::string line = symbols.get()[i];
    // "binary(mangled+0x12) [0x...]": demangle the middle part where there is one.
    auto open = line.find('('), plus = line.find('+', open == std::string::npos ? 0 : open);
    // "game(_Z3foov+0x12) [0x...]" becomes "foo() game", while "game(+0x12)" has no name and stays
    // as it is. The search for '+' starts at the bracket because a path such as libstdc++.so can
    // contain one.
    if (open != std::string::npos && plus != std::string::npos && plus > open + 1) {
      std::string name = line.substr(open + 1, plus - open - 1);
      line = DemangledName(name.c_str()) + " " + line.substr(0, open);
    }
    out += line;
    out += '\n';
  }
  return out;
}

}  // namespace eng
