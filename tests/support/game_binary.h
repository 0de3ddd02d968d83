#pragma once
// The game binary run through the shell as a player would start it, its standard output and
// error read together. Arguments are the shell's words: quote paths with '...'.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace game::testing_support {

struct GameRun {
  int status = -1;     // the exit status; -1 when it could not start or did not exit
  std::string output;  // stdout and stderr
};

inline GameRun RunGameBinary(const std::string& args) {
  GameRun run;
  const std::string command = std::string("'") + GAME_BINARY + "' " + args + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
  const int raw = ::pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

}  // namespace game::testing_support
