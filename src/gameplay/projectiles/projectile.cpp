// Stand-in until the bullet's behaviour is built here.
#include "gameplay/projectiles/projectile.h"

#include "gameplay/pools/pool_controller.h"
#include "gameplay/world/world_controller.h"
#include "platform/core/game_object.h"

namespace game {

void Projectile::ReturnToPool() {
  if (WorldController::Instance) WorldController::Instance->RemoveProjectileFromList(this);
  if (PoolController::Instance) PoolController::Instance->ReturnPooledObject(PoolController::PoolType::Projectile, &gameObject());
}

}  // namespace game
