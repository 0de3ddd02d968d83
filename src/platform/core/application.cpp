/*
 * Defines the application-wide settings with their starting values and asks SDL for the program's
 * folder.
 */
#include "platform/core/application.h"

#include <SDL.h>

namespace eng {
std::string Application::persistentDataPath = ".";
bool Application::isPlaying = true;
std::string Application::productName = "Circle Game";
std::string Application::version = "1.0.0";
Application::Platform Application::platform = Application::Platform::Desktop;
int Application::targetFrameRate = 60;
int Application::vSyncCount = 1;

std::string Application::ExecutableFolder() {
  char* base = SDL_GetBasePath();
  std::string folder = base ? base : "";
  // The caller owns SDL's string, so it is copied before being freed.
  SDL_free(base);
  return folder;
}
}  // namespace eng
