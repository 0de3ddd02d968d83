#include "platform/core/application.h"

namespace eng {
std::string Application::persistentDataPath = ".";
bool Application::isPlaying = true;
std::string Application::productName = "Circle Game";
std::string Application::version = "1.0.0";
Application::Platform Application::platform = Application::Platform::Desktop;
}  // namespace eng
