#pragma once
// The debug object: the rolling log file and the exception handler. It is the first thing the
// loading scene makes, before anything can log (the logging facade looks its log file up once, at
// its first message), and it is kept across scene loads.
namespace eng {
class GameObject;
}

namespace game {

// The debug object, made on the first call and found on every later one.
eng::GameObject& DebugObject();

}  // namespace game
