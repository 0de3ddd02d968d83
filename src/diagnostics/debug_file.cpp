#include "diagnostics/debug_file.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "diagnostics/debug.h"
#include "platform/core/application.h"
#include "platform/core/log_stream.h"
#include "platform/storage/file_io.h"

namespace game {
namespace {

// The log is a handful of short lines; anything far larger is not ours to read whole every entry.
constexpr std::size_t kMaxReadBytes = 1 << 20;

// The lines of a text; "\n", "\r\n" and "\r" end a line, and a final line ending does not start
// another (empty) line.
std::vector<std::string> SplitLines(std::string_view text) {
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

  // Read without ever blocking: something at the path that is not a regular file (a pipe, a
  // folder) is refused at once and left as it is.
  eng::FileReadResult read = eng::ReadWholeFile(path, kMaxReadBytes);
  if (read.status == eng::FileReadStatus::Failed) {
    eng::LogStream::EngineLog("DebugFile - Debug.dat cannot be used: " + read.error);
    return;
  }

  std::string entry;
  std::string_view prefix = Prefix(log);
  if (!prefix.empty()) {
    entry = DateTimeText();
    entry += prefix;
    entry += message;
  }

  // The newest _maxMessages lines are kept, the oldest dropped first; a line break inside a
  // message starts a line of its own. A file grown far past the limit starts afresh.
  std::vector<std::string> lines;
  if (read.status == eng::FileReadStatus::Ok) lines = SplitLines(read.text);
  std::vector<std::string> entryLines = SplitLines(entry);
  if (entryLines.empty()) entryLines.emplace_back();  // an empty entry is still a line
  for (auto& line : entryLines) lines.push_back(std::move(line));
  const std::size_t keep = static_cast<std::size_t>(std::max(1, _maxMessages));
  const std::size_t first = lines.size() > keep ? lines.size() - keep : 0;
  std::string text;
  for (std::size_t i = first; i < lines.size(); ++i) {
    text += lines[i];
    text += '\n';
  }

  // The whole file is replaced at once: a kill mid-write leaves the old lines or the new ones.
  eng::FileWriteResult written = eng::ReplaceFile(path, text);
  if (!written.ok) {
    eng::LogStream::EngineLog(eng::FileExists(path) ? "DebugFile - " + written.error
                                                    : std::string("DebugFile - File does not exist!"));
  }
}

}  // namespace game
