#pragma once
// Starts the development server on a free loopback port for one test, HTTPS with its own
// certificate.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "dev_server.h"

namespace testing_net {

// A key and IV of the engine tests' own; the game's tests pass the game's settings.
inline constexpr const char* kTestFeedKey = "0123456789abcdefghijklmnopqrstuv";
inline constexpr const char* kTestFeedIv = "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8=";

inline devserver::Options DevServerOptions(std::string key = kTestFeedKey, std::string ivBase64 = kTestFeedIv) {
  devserver::Options o;
  o.aesKey = std::move(key);
  o.aesIvBase64 = std::move(ivBase64);
  o.workDir = (std::filesystem::temp_directory_path() / ("devserver-test-" + std::to_string(::getpid()))).string();
  return o;
}

class DevServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server = std::make_unique<devserver::DevServer>(DevServerOptions());
    std::string error;
    ASSERT_TRUE(server->Start(error)) << error;
  }
  void TearDown() override { server.reset(); }
  std::string Url(const std::string& path) const { return server->baseUrl() + path; }

  std::unique_ptr<devserver::DevServer> server;
};

}  // namespace testing_net
