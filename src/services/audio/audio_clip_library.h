#pragma once
// Turns the audio records' recipes into clips, once per recipe for the whole run:
//   "sound"  an effect, rendered whole when first asked for (well under a millisecond)
//   "score"  a tune in a file of the assets folder, {"file": "audio/NAME.json"}; it is rendered
//            progressively, by the game scene's load steps in slices of a few milliseconds, and
//            whatever is still missing when it plays is rendered just ahead of the stream
// A recipe that cannot be made is logged once and gives no clip (the record stays silent).
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "services/assets/generated_content.h"

namespace game {

struct AudioAsset;

class AudioClipLibrary {
 public:
  static eng::AudioClipPtr Get(const GeneratedContent& recipe, const std::string& assetsDir);
  // Load steps that make every clip the records name: one per effect and one per slice of music of
  // `musicSliceSeconds` (0: a whole track a step, for headless runs, which take one step a frame).
  static std::vector<std::function<void()>> LoadSteps(const AudioAsset& asset, const std::string& assetsDir,
                                                      float musicSliceSeconds = kMusicSliceSeconds);
  // Forgets every clip (tests).
  static void Clear();

  // About 2 ms of work on this machine: a window's load budget takes a few a frame.
  static constexpr float kMusicSliceSeconds = 0.25f;
};

}  // namespace game
