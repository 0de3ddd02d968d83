#pragma once
// Turns the audio records' recipes into clips, once per recipe for the whole run:
//   "sound"  an effect, rendered whole when first asked for (well under a millisecond)
//   "score"  a tune in a file of the assets folder, {"file": "audio/NAME.json"}, synthesised while
//            it plays, a fraction of a second ahead; the game scene's load has the audio render
//            thread render its opening, so that it starts at once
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
  // Load steps that make every clip the records name: an effect's notes a slice a step (under a
  // millisecond each), and one step per tune, which reads its score and has its opening rendered
  // in the background.
  static std::vector<std::function<void()>> LoadSteps(const AudioAsset& asset, const std::string& assetsDir);
  // Forgets every clip (tests).
  static void Clear();
};

}  // namespace game
