#include "diagnostics/debug_file.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "diagnostics/debug.h"
#include "platform/core/application.h"
#include "platform/core/log_stream.h"

namespace game {
namespace {

// All lines of a text file; "\n", "\r\n" and "\r" end a line, and a final line ending does not start
// another (empty) line.
std::vector<std::string> ReadAllLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  std::vector<std::string> lines;
  std::string current;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\n' || c == '\r') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.push_back(std::move(current));
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) lines.push_back(std::move(current));
  return lines;
}

}  // namespace

DebugFile::~DebugFile() { Debug::Forget(this); }

void DebugFile::OnDestroy() { Debug::Forget(this); }

std::string DebugFile::FilePath() { return eng::Application::persistentDataPath + "/Debug.dat"; }

std::string_view DebugFile::Prefix(LogType log) {
  switch (log) {
    case LogType::Log: return " - Log: ";
    case LogType::LogWarning: return " - LogWarning: ";
    case LogType::LogError: return " - LogError: ";
    case LogType::LogException: return " - LogException: ";
  }
  return {};
}

std::string DebugFile::DateTimeText() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
  char text[48];
  std::snprintf(text, sizeof text, "%d/%d/%d %d:%02d:%02d %s", local.tm_mon + 1, local.tm_mday,
                local.tm_year + 1900, hour12, local.tm_min, local.tm_sec, local.tm_hour < 12 ? "AM" : "PM");
  return text;
}

void DebugFile::Log(std::string_view message, LogType log) {
  if (!enabled()) return;

  const std::string path = FilePath();
  std::error_code error;
  if (!std::filesystem::exists(path, error)) {
    std::ofstream create(path, std::ios::binary);
  }
  if (!std::filesystem::exists(path, error)) {
    eng::LogStream::EngineLog("DebugFile - File does not exist!");
    return;
  }

  std::string entry;
  std::string_view prefix = Prefix(log);
  if (!prefix.empty()) {
    entry = DateTimeText();
    entry += prefix;
    entry += message;
  }

  // Once the file is full, drop its oldest line (position 0) and anything past _maxMessages.
  std::vector<std::string> lines = ReadAllLines(path);
  if (static_cast<long long>(lines.size()) >= _maxMessages) {
    std::string kept;
    for (std::size_t i = 1; i < lines.size() && static_cast<long long>(i) <= _maxMessages; ++i) {
      kept += lines[i];
      kept += '\n';
    }
    std::ofstream rewrite(path, std::ios::binary | std::ios::trunc);
    rewrite << kept;
  }

  std::ofstream append(path, std::ios::binary | std::ios::app);
  append << entry << '\n';
}

}  // namespace game
