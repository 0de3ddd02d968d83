// The development server for playing and testing the marketing services locally:
//   devserver [--port N] [--http] [--dir FOLDER] [--behaviour normal|garbage|error|silent]
//             [--cross-promotion normal|not-json|ten-thousand|icon-not-image|icon-huge|icon-50mb|
//                                redirect-loop|silent]
// It serves on 127.0.0.1, prints every request, and writes its certificate to FOLDER (the game's
// marketing settings point their CA file there). The feed key and IV are read from the game's
// settings (assets/settings/marketing.json), so both sides share one value.
#include <csignal>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "dev_server.h"

namespace {
volatile std::sig_atomic_t quit = 0;
void OnSignal(int) { quit = 1; }
}  // namespace

int main(int argc, char** argv) {
  devserver::Options options;
  options.port = 8443;
  options.workDir = "build/devserver";
  std::string settings = GAME_SOURCE_DIR "/assets/settings/marketing.json";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "devserver: %s needs a value\n", arg.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    if (arg == "--port") options.port = std::atoi(next().c_str());
    else if (arg == "--http") options.https = false;
    else if (arg == "--dir") options.workDir = next();
    else if (arg == "--settings") settings = next();
    else if (arg == "--behaviour") {
      if (!devserver::ParseBehaviour(next(), options.behaviour)) return std::fprintf(stderr, "devserver: unknown behaviour\n"), 2;
    } else if (arg == "--cross-promotion") {
      if (!devserver::ParseCrossPromotionMode(next(), options.crossPromotion))
        return std::fprintf(stderr, "devserver: unknown cross-promotion mode\n"), 2;
    } else {
      std::fprintf(stderr, "devserver: unknown option %s\n", arg.c_str());
      return 2;
    }
  }
  std::ifstream in(settings);
  auto json = nlohmann::json::parse(in, nullptr, false);
  if (json.is_object()) {
    options.aesKey = json.value("aesKey", "");
    options.aesIvBase64 = json.value("aesIvBase64", "");
  }
  if (options.aesKey.empty()) std::fprintf(stderr, "devserver: no feed key in %s; the feed cannot decrypt\n", settings.c_str());
  options.log = [](const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  };
  devserver::DevServer server(options);
  std::string error;
  if (!server.Start(error)) {
    std::fprintf(stderr, "devserver: %s\n", error.c_str());
    return 1;
  }
  std::printf("devserver: serving %s\n", server.baseUrl().c_str());
  if (!server.caFile().empty()) std::printf("devserver: certificate %s\n", server.caFile().c_str());
  std::fflush(stdout);
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  while (!quit) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  server.Stop();
  return 0;
}
