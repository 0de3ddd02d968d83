/*
 * Waits until the world, the player and the joystick all exist, then creates a single bot on an
 * object that outlives scene loads and hands it the line sink and the skill. Finishing asks that
 * bot for the totals and sends them to the sink once.
 */
#include "gameplay/autoplay/autoplay_session.h"

#include "gameplay/autoplay/autoplay_bot.h"
#include "gameplay/joystick/joystick_controller.h"
#include "gameplay/player/player_controller.h"
#include "gameplay/world/world_controller.h"
#include "platform/core/game_object.h"

namespace game {

void AutoplaySession::AfterFrame() {
  // After Finish no bot is created, so a late frame cannot start new runs behind the reported
  // totals.
  if (_bot || _finished) return;
  if (!WorldController::Instance || !PlayerController::Instance || !JoystickController::Instance) return;
  eng::GameObject* object = eng::GameObject::Create("Autoplay Bot");
  eng::GameObject::DontDestroyOnLoad(object);
  _bot = &object->AddComponent<AutoplayBot>();
  _bot->SetLineSink(_sink);
  _bot->SetSkill(_skill);
}

void AutoplaySession::Finish(long totalFrames) {
  if (_finished) return;
  _finished = true;
  // Without a bot nothing was played: the totals are all zero.
  const std::string total =
      _bot ? _bot->Finish(totalFrames) : autoplay::AutoplayRunTracker::FormatTotal({}, totalFrames);
  if (_sink) _sink(total);
}

}  // namespace game
