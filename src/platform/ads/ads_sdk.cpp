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

std::function<void(bool, const std::string&)> AdObject::LoadAnswer(std::function<void()>& loaded,
                                                                  std::function<void(const std::string&)>& failed,
                                                                  std::function<void()> onLoaded) {
  // The handlers are read when the event is delivered, so one set after the load still hears it.
  return [this, &loaded, &failed, onLoaded = std::move(onLoaded)](bool ok, const std::string& error) {
    if (!ok) return Post([&failed, error] { Raise(failed, error); });
    if (onLoaded) onLoaded();
    Post([&loaded] { Raise(loaded); });
  };
}

void DeliverAdEvents() {
  // Only the events queued before this call: ones that handlers queue wait for the next frame.
  if (Queue().empty()) return;
  std::vector<std::function<void()>> now;
  now.swap(Queue());
  for (auto& event : now) Guarded(nullptr, "AdEvent", event);
}

}  // namespace eng::ads
