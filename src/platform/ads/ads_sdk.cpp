#include "platform/ads/ads_sdk.h"

#include <vector>

#include "platform/core/engine.h"

namespace eng::ads {
namespace {

// A vector, taken whole each frame: an empty one owns no memory, so a frame without ad events
// allocates nothing.
std::vector<std::function<void()>>& Queue() {
  static std::vector<std::function<void()>> queue;
  return queue;
}

// Hands the queued events over at the start of each frame.
class AdEventSystem : public EngineSystem {
 public:
  int Order() const override { return -40; }
  void BeginFrame() override { DeliverAdEvents(); }
  void OnSceneUnloaded() override {}
};

}  // namespace

void AdObject::Post(std::function<void()> event) {
  if (Engine::Exists()) Engine::Get().System<AdEventSystem>();
  Queue().push_back([alive = std::weak_ptr<char>(_alive), event = std::move(event)] {
    if (alive.lock()) event();
  });
}

void DeliverAdEvents() {
  // Only the events queued before this call: ones that handlers queue wait for the next frame.
  if (Queue().empty()) return;
  std::vector<std::function<void()>> now;
  now.swap(Queue());
  for (auto& event : now) Guarded(nullptr, "AdEvent", event);
}

}  // namespace eng::ads
