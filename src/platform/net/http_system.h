#pragma once
// The engine system that owns the game's HTTP client and hands completions to the main thread at
// the start of each frame.
#include "platform/core/engine.h"
#include "platform/net/http_client.h"

namespace eng {

class HttpSystem : public EngineSystem {
 public:
  int Order() const override { return -50; }
  void BeginFrame() override { _client.Poll(); }
  HttpClient& client() { return _client; }

 private:
  HttpClient _client;
};

inline HttpClient& Http() { return Engine::Get().System<HttpSystem>().client(); }

}  // namespace eng
