#pragma once
// The audio mixer: a tree of groups that sources route their output through. Each group has an
// attenuation in decibels, which may be exposed under a parameter name so that the game sets it
// (e.g. "BGMControllerVolume"). A group's gain is the product of the attenuations from it up to the
// root, applied to the gain of every source routed through it. -80 dB is the floor: a group at or
// below it is silent.
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioMixerGroup {
 public:
  const std::string& name() const { return _name; }
  const std::string& exposedParameter() const { return _exposedParameter; }
  float attenuationDb() const { return _attenuationDb; }
  const std::shared_ptr<AudioMixerGroup>& parent() const { return _parent; }
  // Linear gain of this group and its parents.
  float gain() const;

 private:
  friend class AudioMixer;
  std::string _name;
  std::string _exposedParameter;
  float _attenuationDb = 0;
  std::shared_ptr<AudioMixerGroup> _parent;
};

using AudioMixerGroupPtr = std::shared_ptr<AudioMixerGroup>;

class AudioMixer {
 public:
  static constexpr float kSilentDb = -80.0f;
  // The gain of an attenuation: 10^(dB / 20), 0 at or below the floor.
  static float DecibelsToGain(float db);

  // Adds a group under `parent` (the root when empty); a parameter name exposes its attenuation.
  // Returns the existing group when the name is taken.
  AudioMixerGroupPtr AddGroup(const std::string& name, const std::string& parent = {},
                              const std::string& exposedParameter = {}, float attenuationDb = 0);
  AudioMixerGroupPtr FindGroup(const std::string& name) const;
  const std::vector<AudioMixerGroupPtr>& groups() const { return _groups; }

  // Sets or reads an exposed parameter; false when no group exposes that name.
  bool SetFloat(const std::string& exposedParameter, float db);
  bool GetFloat(const std::string& exposedParameter, float& db) const;

 private:
  std::vector<AudioMixerGroupPtr> _groups;
};

}  // namespace eng
