#pragma once
// Puts the autoplay bot into the game once the play field is up, and reports the runs it plays:
// the game binary calls AfterFrame after every frame and Finish when it stops.
#include <functional>
#include <string>

namespace game {

class AutoplayBot;

class AutoplaySession {
 public:
  using LineSink = std::function<void(const std::string&)>;
  explicit AutoplaySession(LineSink sink, float skill = 1) : _sink(std::move(sink)), _skill(skill) {}

  // Adds the bot (kept across scene loads) as soon as the world, the player and the joystick exist.
  void AfterFrame();
  // Closes the run in progress and reports the totals for this many frames.
  void Finish(long totalFrames);

  AutoplayBot* Bot() const { return _bot; }

 private:
  LineSink _sink;
  float _skill = 1;
  AutoplayBot* _bot = nullptr;
  bool _finished = false;
};

}  // namespace game
