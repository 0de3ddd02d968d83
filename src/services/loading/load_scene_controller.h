#pragma once
// The start-up screen: fades the studio's logo in, loads the game scene in the background and
// switches to it once it has loaded and the logo has been up for a minimum time.
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"

namespace eng {
class CanvasGroup;
}

namespace game {

class LoadSceneController : public eng::ComponentOf<LoadSceneController> {
 public:
  static inline LoadSceneController* Instance = nullptr;

  static constexpr float kLogoFadeSeconds = 1.1f;
  static constexpr float kMinimumLogoSeconds = 4.1f;

  explicit LoadSceneController(std::string sceneToLoad = "Game", eng::CanvasGroup* logo = nullptr)
      : _logo(logo), _sceneToLoad(std::move(sceneToLoad)) {}
  LoadSceneController(const LoadSceneController& other)
      : eng::ComponentOf<LoadSceneController>(other), _logo(other._logo), _sceneToLoad(other._sceneToLoad) {}

  bool timerDone() const { return _timerDone; }
  const eng::AsyncSceneLoad* load() const { return _load.get(); }

  void OnCreate() override;
  void OnSceneStart() override;
  void OnDestroy() override;

 private:
  eng::Routine LogoAndLoad();
  eng::Routine MinimumTime();

  eng::CanvasGroup* _logo = nullptr;
  std::shared_ptr<eng::AsyncSceneLoad> _load;
  bool _timerDone = false;
  std::string _sceneToLoad;
};

}  // namespace game
