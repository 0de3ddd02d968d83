#include "services/audio/audio_clip_library.h"

#include <filesystem>
#include <map>
#include <memory>

#include "diagnostics/debug.h"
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
  for (auto& [type, effect] : asset.SoundEffectDictionary)
    steps.push_back([recipe = effect.AudioClip, assetsDir] { Get(recipe, assetsDir); });
  for (auto& [type, music] : asset.BackgroundMusicDictionary)
    steps.push_back([recipe = music.AudioClip, assetsDir] { eng::AudioClip::PrepareInBackground(Get(recipe, assetsDir)); });
  return steps;
}

void AudioClipLibrary::Clear() { Cache().clear(); }

}  // namespace game
