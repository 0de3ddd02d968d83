/*
 * Keeps reusable copies of templates and lends them out by pool type. OnCreate gives each pool a
 * container and its first copies; a caller takes an idle copy, moves it under another parent, and
 * later returns it to the container. That parent link is the only record of what is idle, so
 * moving a copy by hand changes the pool's state. Particle systems work differently: they stay
 * active in their container and count as free whenever they are not playing.
 */
#include "gameplay/pools/pool_controller.h"

#include <algorithm>

#include "diagnostics/debug.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/ui/rect_transform.h"

namespace game {

PoolController* PoolController::Instance = nullptr;

// Sits on every copy: a copy destroyed with the parent its user gave it (a scene going away) leaves
// its pool's list instead of staying there as a dangling entry.
class PooledObjectGuard : public eng::ComponentOf<PooledObjectGuard> {
 public:
  // Once the controller has given up Instance there is no list left to correct.
  void OnDestroy() override {
    if (PoolController::Instance) PoolController::Instance->Forget(&gameObject());
  }
};

// The guard does not know its pool, so every list is searched; the pointer is only compared, not
// followed. Erasing shifts the list, so no copy may be destroyed while a loop is walking
// PooledObjectList.
void PoolController::Forget(const eng::GameObject* destroyed) {
  for (auto& [type, pool] : _poolDictionary) std::erase(pool.PooledObjectList, destroyed);
}

// These names are also the keys of the pool settings, besides appearing in object names and logs:
// changing one here disconnects the configured entry. "Unknown" is reached only by a value outside
// the enum.
std::string_view PoolController::PoolTypeName(PoolType poolType) {
  switch (poolType) {
    case PoolType::Text: return "Text";
    case PoolType::Coin: return "Coin";
    case PoolType::Pickup: return "Pickup";
    case PoolType::Enemy: return "Enemy";
    case PoolType::Projectile: return "Projectile";
    case PoolType::GameCoin: return "GameCoin";
    case PoolType::Spawner: return "Spawner";
    case PoolType::SizeText: return "SizeText";
  }
  return "Unknown";
}

void PoolController::SetCanvas(eng::RectTransform* canvasRect) { _uiCanvasRectTransform = canvasRect; }

// When the claim on Instance fails, nothing is built: the containers stay null, and FindPool then
// reports each type as not configured.
void PoolController::OnCreate() {
  if (!eng::ClaimInstance(Instance, this)) return;
  eng::GameObject& self = gameObject();
  // Done only for a controller without a parent; one placed under another object shares that
  // object's lifetime.
  if (!self.parent()) eng::GameObject::DontDestroyOnLoad(&self);
  for (auto& [type, pool] : _poolDictionary) {
    eng::GameObject* container = eng::GameObject::Create(std::string(PoolTypeName(type)) + " Container", &self);
    container->SetAsLastSibling();
    pool.ContainerTransform = &container->transform();
    pool.PooledObjectList.clear();
    // The container already exists here, so a pool without a template still counts as configured:
    // it is simply empty, and GetPooledObject returns null for it.
    if (!pool.ObjectTemplate) {
      Debug::LogError("Pool " + std::string(PoolTypeName(type)) + " has no template.");
      continue;
    }
    for (int i = 0; i < pool.Amount; ++i) MakeCopy(type, pool);
  }
  for (auto& [type, pool] : _poolParticleDictionary) {
    eng::GameObject* container = eng::GameObject::Create(std::to_string(type) + " Particle Container", &self);
    container->SetAsLastSibling();
    pool.ContainerTransform = &container->transform();
    pool.ParticleSystemList.clear();
    pool.ParticleTransformList.clear();
    if (!pool.ObjectTemplate) continue;
    for (int i = 0; i < pool.Amount; ++i) MakeParticleCopy(type, pool);
  }
}

void PoolController::OnDestroy() { eng::ReleaseInstance(Instance, this); }

// Needs the container to exist. The number in the name is the current list size, so it is a label
// and not an identity: with copies 0 to 4, once copy 1 is destroyed the next one is named (4)
// again.
eng::GameObject* PoolController::MakeCopy(PoolType poolType, PoolData& pool) {
  eng::GameObject* container = &pool.ContainerTransform->gameObject();
  eng::GameObject* copy = eng::GameObject::Clone(*pool.ObjectTemplate, container);
  copy->name = "Pool " + std::string(PoolTypeName(poolType)) + " (" + std::to_string(pool.PooledObjectList.size()) + ")";
  copy->SetActive(false);
  copy->AddComponent<PooledObjectGuard>();
  pool.PooledObjectList.push_back(copy);
  return copy;
}

void PoolController::MakeParticleCopy(PoolParticleType type, PoolParticleData& pool) {
  eng::GameObject* container = &pool.ContainerTransform->gameObject();
  eng::GameObject* copy = eng::GameObject::Clone(*pool.ObjectTemplate, container);
  copy->name = "Pool Particle System " + std::to_string(type) + " (" + std::to_string(pool.ParticleSystemList.size()) + ")";
  auto* system = copy->GetComponent<eng::ParticleSystem>();
  if (!system) {
    Debug::LogError("The particle template of pool " + std::to_string(type) + " has no particle system.");
    copy->SetActive(false);
    return;
  }
  // Read before the copy is touched: a clone of an active template may have begun playing on
  // creation, before playOnAwake could be cleared, and must be stopped below.
  bool startedAlready = copy->activeInHierarchy();
  // Cleared before the activation, which would otherwise start the effect by itself.
  system->main.playOnAwake = false;
  copy->SetActive(true);
  if (startedAlready) system->Stop(true, eng::ParticleSystem::StopBehavior::StopEmittingAndClear);
  // Both lists grow together, because PlayParticleSystemAtLocation uses one index for the system
  // and its transform.
  pool.ParticleSystemList.push_back(system);
  pool.ParticleTransformList.push_back(&copy->transform());
}

// A null container means that OnCreate has not built this pool, which is treated like a missing
// entry. Pool() skips both this check and the log, so it can be asked before the pools are built.
PoolData* PoolController::FindPool(PoolType poolType) {
  auto it = _poolDictionary.find(poolType);
  if (it == _poolDictionary.end() || !it->second.ContainerTransform) {
    Debug::LogError("Pool " + std::string(PoolTypeName(poolType)) + " is not configured.");
    return nullptr;
  }
  return &it->second;
}

const PoolData* PoolController::Pool(PoolType poolType) const {
  auto it = _poolDictionary.find(poolType);
  return it == _poolDictionary.end() ? nullptr : &it->second;
}

const PoolParticleData* PoolController::ParticlePool(PoolParticleType type) const {
  auto it = _poolParticleDictionary.find(type);
  return it == _poolParticleDictionary.end() ? nullptr : &it->second;
}

// Looks at the direct parent only; whether the object is active plays no part.
bool PoolController::IsIdle(PoolType poolType, const eng::GameObject* object) const {
  const PoolData* pool = Pool(poolType);
  return pool && pool->ContainerTransform && object && object->parent() == &pool->ContainerTransform->gameObject();
}

// Only looks at the first idle copy and does not reserve it: two calls in a row return the same
// object unless the first one was moved out of the container in between. Growth is not limited by
// Amount, which counts only the copies made up front.
eng::GameObject* PoolController::GetPooledObject(PoolType poolType) {
  PoolData* pool = FindPool(poolType);
  if (!pool) return nullptr;
  eng::GameObject& container = pool->ContainerTransform->gameObject();
  if (container.childCount() > 0) return container.child(0);
  if (!pool->CanGrow || !pool->ObjectTemplate) return nullptr;
  return MakeCopy(poolType, *pool);
}

// The type must be the one the object was taken with, since the object becomes idle in whichever
// container it is put.
void PoolController::ReturnPooledObject(PoolType poolType, eng::GameObject* pooledObject) {
  PoolData* pool = FindPool(poolType);
  if (!pool || !pooledObject) return;
  pooledObject->SetParent(&pool->ContainerTransform->gameObject(), true);
  pooledObject->SetActive(false);
}

// Walks the full list of copies, not the container, because copies in use may hang under any
// parent. Returning a copy changes its parent but not the list, so the loop stays valid.
void PoolController::ReturnAllPooledObjects(PoolType poolType) {
  PoolData* pool = FindPool(poolType);
  if (!pool) return;
  eng::GameObject* container = &pool->ContainerTransform->gameObject();
  // Everything out of the container is in use, even when its new parent is hidden; an object
  // active inside the container was activated without being taken out.
  for (eng::GameObject* object : pool->PooledObjectList) {
    if (object->parent() == container && !object->activeSelf()) continue;
    // A text returns itself when its animation ends; stopping it first keeps that late return from
    // pulling back a text that has been lent out again.
    if (poolType == PoolType::Text)
      if (auto* text = object->GetComponent<UITextMiscAnimateAndPool>()) text->StopAnimation();
    ReturnPooledObject(poolType, object);
  }
}

void PoolController::ReturnAllPooledObjects() {
  for (auto& [type, pool] : _poolDictionary) ReturnAllPooledObjects(type);
}

eng::Vector2 PoolController::CanvasSize() const {
  return _uiCanvasRectTransform ? _uiCanvasRectTransform->size() : _uiCanvasSize;
}

// Viewport points run from 0 to 1, while the result counts from the canvas centre, hence the half
// size taken off. Without a converter or camera, on a 1080 by 1920 canvas, world (8, 10) gives
// viewport (0.75, 0.75) and canvas (270, 480); world (0, 0) gives (0, 0).
eng::Vector2 PoolController::WorldToCanvasPosition(eng::Vector2 worldPosition) const {
  const eng::Vector3 world{worldPosition.x, worldPosition.y, 0};
  eng::Vector2 viewport;
  if (_worldToViewport) {
    viewport = _worldToViewport(world);
  } else if (eng::Camera* camera = eng::Camera::main()) {
    viewport = camera->WorldToViewportPoint(world);
  } else {
    // No camera: the whole play field fills the screen.
    viewport = {(worldPosition.x + 16.0f) / 32.0f, (worldPosition.y + 20.0f) / 40.0f};
  }
  const eng::Vector2 size = CanvasSize();
  const float w = size.x, h = size.y;
  return {viewport.x * w - w * 0.5f, viewport.y * h - h * 0.5f};
}

void PoolController::DisplayText(const std::string& textContent, int textSize, eng::Color textColor,
                                 eng::Transform* parentTransform, eng::Vector2 targetPosition,
                                 UITextMiscAnimateAndPool::AnimationType animationType) {
  // Left in its container the text would count as idle while it shows.
  if (!parentTransform) {
    Debug::LogError("A floating text needs a parent to be shown in.");
    return;
  }
  // With every text in use and growth switched off, the message is dropped without an error.
  eng::GameObject* object = GetPooledObject(PoolType::Text);
  if (!object) return;
  // A reused copy may still carry the scale from its last showing.
  object->transform().SetLocalScale({1, 1, 1});
  object->SetActive(true);
  auto* text = object->GetComponent<UITextMiscAnimateAndPool>();
  if (!text) {
    Debug::LogError("The floating-text template has no UITextMiscAnimateAndPool.");
    ReturnPooledObject(PoolType::Text, object);
    return;
  }
  text->SetContent(textContent, textSize);
  text->SetAlpha(1);
  text->SetColor(textColor);
  // The text keeps its own scale under a canvas of another scale.
  object->SetParent(&parentTransform->gameObject(), false);
  // Placed after the change of parent, because an anchored or local position is measured against
  // the parent it has at that moment.
  eng::Vector2 at = WorldToCanvasPosition(targetPosition);
  if (auto* rect = object->GetComponent<eng::RectTransform>())
    rect->SetAnchoredPosition(at);
  else
    object->transform().SetLocalPosition({at.x, at.y, 0});
  text->StartAnimationAndPool(animationType);
}

// Takes the first system that is not playing. A type that is not configured is ignored without a
// log, unlike the object pools.
void PoolController::PlayParticleSystemAtLocation(PoolParticleType poolParticleType, eng::Vector3 targetPosition) {
  auto it = _poolParticleDictionary.find(poolParticleType);
  if (it == _poolParticleDictionary.end() || !it->second.ContainerTransform) return;
  PoolParticleData& pool = it->second;
  for (std::size_t i = 0; i < pool.ParticleSystemList.size(); ++i) {
    if (pool.ParticleSystemList[i]->IsPlaying()) continue;
    pool.ParticleTransformList[i]->SetPosition(targetPosition);
    pool.ParticleSystemList[i]->Play(true);
    return;
  }
  // All busy: add one for the next call; this one plays nothing.
  if (pool.ObjectTemplate) MakeParticleCopy(poolParticleType, pool);
}

// The systems never left their container, so stopping them is all it takes to make them free
// again; clearing also removes particles still on screen.
void PoolController::ReturnAllPooledParticleSystems(PoolParticleType poolParticleType) {
  auto it = _poolParticleDictionary.find(poolParticleType);
  if (it == _poolParticleDictionary.end()) return;
  for (eng::ParticleSystem* system : it->second.ParticleSystemList)
    system->Stop(true, eng::ParticleSystem::StopBehavior::StopEmittingAndClear);
}

void PoolController::ReturnAllPooledParticleSystems() {
  for (auto& [type, pool] : _poolParticleDictionary) ReturnAllPooledParticleSystems(type);
}

// Ends everything on loan or playing, but destroys nothing: the copies stay ready for the next
// use.
void PoolController::ReturnEverything() {
  ReturnAllPooledObjects();
  ReturnAllPooledParticleSystems();
}

}  // namespace game
