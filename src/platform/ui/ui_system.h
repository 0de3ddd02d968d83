#pragma once
// The UI's engine system: keeps the enabled canvases, brings their layout up to date at the start
// of every frame, after the routines and tweens, and before drawing (each time only if something
// changed since it was last done), and draws them.
#include <vector>

#include "platform/core/engine.h"

namespace eng {

class Canvas;

class UISystem : public EngineSystem {
 public:
  static UISystem& Get() { return Engine::Get().System<UISystem>(); }

  int Order() const override { return -90; }  // after input, before the event system
  void BeginFrame() override { Layout(); }
  void AfterRoutines() override { Layout(); }
  void Render() override;

  void Register(Canvas* canvas);
  void Unregister(Canvas* canvas);
  // Enabled root canvases from the bottom up: world canvases, then screen canvases, each kind by
  // sorting order, ties in the order they were enabled.
  // Valid until the next call.
  const std::vector<Canvas*>& RootCanvasesInDrawOrder() const;
  void Layout();

 private:
  std::vector<Canvas*> _canvases;
  long _nextRegistration = 0;
  mutable std::vector<Canvas*> _drawOrder;
};

}  // namespace eng
