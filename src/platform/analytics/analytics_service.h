#pragma once
// The analytics service as the game sees it: it takes named events and delivers them some time
// later, in order, without ever blocking a frame.
#include <string>

namespace eng::analytics {

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  virtual void CustomEvent(const std::string& eventName) = 0;
  // Called every frame: sends what is due.
  virtual void Update() = 0;
};

}  // namespace eng::analytics
