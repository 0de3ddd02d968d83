#include "scene/text_warm_up.h"

#include <chrono>
#include <memory>
#include <vector>

#include "platform/core/handle.h"
#include "platform/render/draw_list.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_draw.h"
#include "platform/ui/ui_system.h"

namespace game {
namespace {

struct PendingText {
  eng::Handle<eng::Text> text;
  eng::Handle<eng::Canvas> canvas;
};

struct TextWarmUp {
  std::vector<PendingText> texts;
  std::size_t next = 0;
  bool collected = false;
  eng::DrawList scratch;  // what the texts submit goes nowhere

  // The new scene's canvases are the ones that have not started; the texts are the active ones,
  // as the first frame finds them.
  void Collect() {
    collected = true;
    std::vector<eng::Text*> found;
    for (eng::Canvas* canvas : eng::UISystem::Get().RootCanvasesInDrawOrder()) {
      if (canvas->started() || canvas->renderMode() != eng::Canvas::RenderMode::ScreenSpaceOverlay) continue;
      found.clear();
      canvas->gameObject().GetComponentsInChildren(found);
      for (eng::Text* text : found) texts.push_back({text, canvas});
    }
  }

  bool Run(float budgetSeconds) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    if (!collected) Collect();
    while (next < texts.size()) {
      const PendingText& pending = texts[next++];
      eng::Text* text = pending.text.get();
      eng::Canvas* canvas = pending.canvas.get();
      if (text && canvas && text->isActiveAndEnabled()) {
        // As the UI system draws a screen canvas.
        eng::UIDrawContext context;
        context.key = {eng::DrawSpace::Screen, canvas->sortingOrder, 0};
        context.canvasScale = canvas->scaleFactor();
        // A label that its screen fills at its start (a counter, a page number) is still empty:
        // digits stand in for it, so that at least its font and size are ready.
        const bool empty = text->text.empty();
        if (empty) text->text = "0123456789";
        text->Draw(scratch, context);
        if (empty) text->text.clear();
        scratch.Clear();
      }
      if (std::chrono::duration<float>(Clock::now() - start).count() >= budgetSeconds) break;
    }
    return next >= texts.size();
  }
};

}  // namespace

eng::SceneRecipe::WarmUp WarmUpTexts() {
  auto warmUp = std::make_shared<TextWarmUp>();
  return [warmUp](float budgetSeconds) { return warmUp->Run(budgetSeconds); };
}

}  // namespace game
