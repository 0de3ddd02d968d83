// How long the tween system takes per frame with many tweens running, and to kill a tag or a target
// among them.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/tween/tweens.h"

namespace {

void FrameWithRunningTweens(benchmark::State& state) {
  eng::Engine engine;
  std::vector<eng::GameObject*> objects;
  for (int i = 0; i < state.range(0); ++i) objects.push_back(eng::GameObject::Create("Dot"));
  for (auto* o : objects)
    eng::tween::Scale(o->transform(), 2.0f, 1.0f).SetLoops(-1, eng::LoopType::Yoyo).SetId("Grow");
  for (auto _ : state) engine.Frame(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FrameWithRunningTweens)->Arg(100)->Arg(1000);

void SequencesPerFrame(benchmark::State& state) {
  eng::Engine engine;
  eng::GameObject* o = eng::GameObject::Create("Panel");
  for (int i = 0; i < state.range(0); ++i) {
    auto s = eng::tween::NewSequence();
    s.Append(eng::tween::Scale(o->transform(), 1.04f, 0.4f))
        .Append(eng::tween::Scale(o->transform(), 1.0f, 0.4f))
        .AppendInterval(1.0f)
        .SetLoops(-1);
  }
  for (auto _ : state) engine.Frame(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SequencesPerFrame)->Arg(100);

void KillByTagAmongMany(benchmark::State& state) {
  eng::Engine engine;
  eng::GameObject* o = eng::GameObject::Create("Dot");
  float value = 0;
  for (int i = 0; i < 1000; ++i)
    eng::tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 100.0f).SetId("Other");
  for (auto _ : state) {
    eng::tween::Scale(o->transform(), 2.0f, 0.5f).SetId("Grow");
    benchmark::DoNotOptimize(eng::tween::Kill("Grow"));
    engine.Frame(0);
  }
}
BENCHMARK(KillByTagAmongMany);

// A dot taken from its pool kills its own tweens by target while the rest of the field tweens on:
// the cost should not grow with the tweens in play.
void KillTargetAmongMany(benchmark::State& state) {
  eng::Engine engine;
  std::vector<eng::GameObject*> dots;
  for (int i = 0; i < state.range(0); ++i) dots.push_back(eng::GameObject::Create("Dot"));
  for (auto* d : dots) eng::tween::Scale(d->transform(), 2.0f, 100.0f);
  eng::Transform& taken = dots.front()->transform();
  long kills = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(eng::tween::KillTarget(&taken));
    eng::tween::Scale(taken, 2.0f, 100.0f);
    if (++kills % 256 == 0) {  // now and then a frame clears the killed tweens away, as play does
      state.PauseTiming();
      engine.Frame(0);
      state.ResumeTiming();
    }
  }
}
BENCHMARK(KillTargetAmongMany)->Arg(100)->Arg(2000);

}  // namespace

BENCHMARK_MAIN();
