#pragma once
// Starts the development server on a free loopback port for one test, HTTPS with its own
// certificate, sharing the game's feed key and IV.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "dev_server.h"
#include "marketing/marketing_settings.h"
#include "settings/scene_settings.h"

namespace testing_net {

inline devserver::Options DevServerOptions() {
  std::string error;
  game::SceneSettings::Load(game::SceneSettings::AssetsDir(), "", error);
  const auto marketing = game::MarketingSettings::FromSceneSettings();
  devserver::Options o;
  o.aesKey = marketing.aesKey;
  o.aesIvBase64 = marketing.aesIvBase64;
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
