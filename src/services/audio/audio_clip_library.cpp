#include "services/audio/audio_clip_library.h"

#include <filesystem>
#include <map>
#include <memory>

#include "diagnostics/debug.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/synth/score.h"
#include "services/assets/audio_asset.h"
#include "services/assets/record_json.h"
#include "services/audio/synth_recipe.h"
#include "settings/json_file.h"

namespace game {
namespace {

std::map<std::string, eng::AudioClipPtr>& Cache() {
  static std::map<std::string, eng::AudioClipPtr> cache;
  return cache;
}

// A score file named by a record: a relative path inside the assets folder, nothing else.
bool ScorePath(const std::string& assetsDir, const nlohmann::json& parameters, std::string& path, std::string& error) {
  auto file = parameters.find("file");
  if (file == parameters.end() || !file->is_string()) {
    error = "a score recipe needs {\"file\": \"audio/NAME.json\"}";
    return false;
  }
  std::filesystem::path relative(file->get<std::string>());
  bool inside = !relative.empty() && relative.is_relative();
  for (auto& part : relative) inside = inside && part != "..";
  if (!inside) {
    error = "the score file \"" + relative.string() + "\" must be a path inside the assets folder";
    return false;
  }
  path = (std::filesystem::path(assetsDir) / relative).string();
  return true;
}

eng::AudioClipPtr Make(const GeneratedContent& recipe, const std::string& assetsDir, std::string& error) {
  if (recipe.Generator == "sound") {
    eng::synth::Sound sound;
    if (!synth_recipe::ReadSound(recipe.Parameters, sound, error)) return nullptr;
    return eng::synth::SoundClip(recipe.Key(), sound);
  }
  if (recipe.Generator == "score") {
    std::string path;
    nlohmann::json root;
    eng::synth::Score score;
    if (!ScorePath(assetsDir, recipe.Parameters, path, error) || !settings::ReadJsonObject(path, root, error))
      return nullptr;
    std::vector<settings::Problem> problems;
    const bool read = synth_recipe::ReadScore(root, score, error, settings::Report(path, problems));
    for (const auto& p : problems) Debug::LogWarning("Audio Warning - " + p.Text());
    if (!read) {
      error = path + ": " + error;
      return nullptr;
    }
    return eng::synth::ScoreClip(recipe.Key(), std::move(score));
  }
  error = "unknown sound generator \"" + recipe.Generator + "\"";
  return nullptr;
}

// Under a millisecond of the costliest instrument's rendering on a desktop core.
constexpr long kNoteFramesPerLoadStep = 32768;

// An effect's load steps: its notes rendered a slice each, the last step also finishing the clip,
// with the samples rendering it whole gives. A recipe that cannot be read gets one step, which
// logs why. A step whose clip was made meanwhile (played early) does nothing.
// Whether the mix is heard: a sound device, or a headless run writing or capturing its mix. An
// unheard run needs its sounds' lengths, not their samples.
bool Heard() {
  if (!eng::Engine::Exists()) return true;
  auto* audio = eng::Engine::Get().FindSystem<eng::AudioSystem>();
  return audio ? audio->mixing() : !eng::Engine::Get().settings().headless;
}

void AddSoundSteps(const GeneratedContent& recipe, const std::string& assetsDir, std::vector<std::function<void()>>& steps) {
  eng::synth::Sound sound;
  std::string error;
  if (recipe.Generator != "sound" || Cache().count(recipe.Key()) || !synth_recipe::ReadSound(recipe.Parameters, sound, error)) {
    steps.push_back([recipe, assetsDir] { AudioClipLibrary::Get(recipe, assetsDir); });
    return;
  }
  struct Pending {
    std::string key;
    eng::synth::Sound sound;
    std::unique_ptr<eng::synth::SoundRenderer> renderer;
  };
  auto pending = std::make_shared<Pending>(Pending{recipe.Key(), std::move(sound), nullptr});
  const long frames = eng::synth::SoundRenderer::NoteFrames(pending->sound);
  const long pieces = std::max(1L, (frames + kNoteFramesPerLoadStep - 1) / kNoteFramesPerLoadStep);
  for (long piece = 0; piece < pieces; ++piece)
    steps.push_back([pending, last = piece + 1 == pieces] {
      if (Cache().count(pending->key)) {
        pending->renderer.reset();
        return;
      }
      if (!pending->renderer && !Heard()) {
        if (last) Cache()[pending->key] = eng::synth::SoundClipRenderedOnDemand(pending->key, pending->sound);
        return;
      }
      if (!pending->renderer) pending->renderer = std::make_unique<eng::synth::SoundRenderer>(pending->sound);
      if (!last) {
        pending->renderer->RenderSome(kNoteFramesPerLoadStep);
        return;
      }
      Cache()[pending->key] = eng::synth::SoundClip(pending->key, *pending->renderer);
      pending->renderer.reset();
    });
}

}  // namespace

eng::AudioClipPtr AudioClipLibrary::Get(const GeneratedContent& recipe, const std::string& assetsDir) {
  if (recipe.IsEmpty()) return nullptr;
  auto key = recipe.Key();
  auto it = Cache().find(key);
  if (it != Cache().end()) return it->second;
  std::string error;
  auto clip = Make(recipe, assetsDir, error);
  if (!clip) Debug::LogWarning("Audio Warning - " + error + "; that sound stays silent");
  Cache()[key] = clip;
  return clip;
}

std::vector<std::function<void()>> AudioClipLibrary::LoadSteps(const AudioAsset& asset, const std::string& assetsDir) {
  std::vector<std::function<void()>> steps;
  for (auto& [type, effect] : asset.SoundEffectDictionary) AddSoundSteps(effect.AudioClip, assetsDir, steps);
  for (auto& [type, music] : asset.BackgroundMusicDictionary)
    steps.push_back([recipe = music.AudioClip, assetsDir] {
      auto clip = Get(recipe, assetsDir);
      // The opening is rendered ahead only for a mix someone hears: unheard, the music only keeps time.
      if (Heard()) eng::AudioClip::PrepareInBackground(clip);
    });
  return steps;
}

void AudioClipLibrary::Clear() { Cache().clear(); }

}  // namespace game
