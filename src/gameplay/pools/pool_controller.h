#pragma once
// Every object that comes and goes during play (dots, enemies, bullets, size labels, floating
// texts, reward coins) is made once and reused. An object is idle exactly while it is a child of its
// pool's container; the pools keep no separate free list.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/pools/ui_text_misc_animate_and_pool.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace eng {
class GameObject;
class ParticleSystem;
class RectTransform;
class Transform;
}  // namespace eng

namespace game {

// One object pool.
struct PoolData {
  const eng::GameObject* ObjectTemplate = nullptr;  // copied; built inactive so copies stay dormant
  int Amount = 1;                                   // copies made up front
  bool CanGrow = true;                              // may add a copy when none is idle
  eng::Transform* ContainerTransform = nullptr;     // its children are the idle objects
  std::vector<eng::GameObject*> PooledObjectList;   // every copy ever made, in creation order
};

// One pool of particle effects. Nothing in the game plays them; the pools stay empty unless the
// scene configures entries by number.
struct PoolParticleData {
  const eng::GameObject* ObjectTemplate = nullptr;
  int Amount = 0;
  bool CanGrow = true;  // particle pools always grow
  eng::Transform* ContainerTransform = nullptr;
  std::vector<eng::ParticleSystem*> ParticleSystemList;
  std::vector<eng::Transform*> ParticleTransformList;
};

class PoolController : public eng::ComponentOf<PoolController> {
 public:
  enum class PoolType : int { Text, Coin, Pickup, Enemy, Projectile, GameCoin, Spawner, SizeText };
  using PoolParticleType = int;  // configured by number; no named values

  static PoolController* Instance;
  static std::string_view PoolTypeName(PoolType poolType);

  // Pools are built when the component is created: configure them before that (add the
  // component to an inactive object, configure, then activate it).
  void SetPool(PoolType poolType, PoolData data) { _poolDictionary[poolType] = std::move(data); }
  void SetParticlePool(PoolParticleType type, PoolParticleData data) { _poolParticleDictionary[type] = std::move(data); }
  // The screen canvas, whose size converts viewport points to canvas positions; without one, the
  // size set here stands in.
  void SetCanvas(eng::RectTransform* canvasRect);
  void SetCanvasSize(eng::Vector2 size) { _uiCanvasSize = size; }
  eng::Vector2 CanvasSize() const;
  // World point to viewport point (0..1 across the visible screen); the main camera's unless set.
  void SetWorldToViewport(std::function<eng::Vector2(eng::Vector3)> convert) { _worldToViewport = std::move(convert); }

  // An idle object, inactive and still inside its container (the caller reparents and activates
  // it); null when the type is not configured or the pool is exhausted and may not grow.
  eng::GameObject* GetPooledObject(PoolType poolType);
  // Parents the object to its pool's container, keeping its world position, and deactivates it.
  void ReturnPooledObject(PoolType poolType, eng::GameObject* pooledObject);
  void ReturnAllPooledObjects(PoolType poolType);
  void ReturnAllPooledObjects();
  // Shows a floating text over a world position; it animates and returns itself to the pool.
  void DisplayText(const std::string& textContent, int textSize, eng::Color textColor, eng::Transform* parentTransform,
                   eng::Vector2 targetPosition, UITextMiscAnimateAndPool::AnimationType animationType);
  void PlayParticleSystemAtLocation(PoolParticleType poolParticleType, eng::Vector3 targetPosition);
  void ReturnAllPooledParticleSystems(PoolParticleType poolParticleType);
  void ReturnAllPooledParticleSystems();
  void ReturnEverything();

  const PoolData* Pool(PoolType poolType) const;
  const PoolParticleData* ParticlePool(PoolParticleType type) const;
  bool IsIdle(PoolType poolType, const eng::GameObject* object) const;
  // Canvas position that puts a text anchored at the canvas centre over the world point.
  eng::Vector2 WorldToCanvasPosition(eng::Vector2 worldPosition) const;

  void OnCreate() override;
  void OnDestroy() override;

 private:
  friend class PooledObjectGuard;
  eng::GameObject* MakeCopy(PoolType poolType, PoolData& pool);
  void Forget(const eng::GameObject* destroyed);
  void MakeParticleCopy(PoolParticleType type, PoolParticleData& pool);
  PoolData* FindPool(PoolType poolType);

  eng::Handle<eng::RectTransform> _uiCanvasRectTransform;  // the scene's canvas; the pools outlive it
  eng::Vector2 _uiCanvasSize{1080, 1920};
  std::function<eng::Vector2(eng::Vector3)> _worldToViewport;
  std::map<PoolType, PoolData> _poolDictionary;
  std::map<PoolParticleType, PoolParticleData> _poolParticleDictionary;
};

}  // namespace game
