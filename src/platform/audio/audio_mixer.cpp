/*
 * Converts decibel attenuations to linear gains and keeps the named groups. Gains are not cached:
 * gain() walks up the parents each time, so a value set through an exposed parameter counts from
 * the next query.
 */
#include "platform/audio/audio_mixer.h"

#include <cmath>

namespace eng {

float AudioMixer::DecibelsToGain(float db) {
  if (!(db > kSilentDb)) return 0.0f;  // the floor, and NaN
  // For example, -20 dB gives 0.1 and 0 dB gives 1.
  return std::pow(10.0f, db / 20.0f);
}

float AudioMixerGroup::gain() const {
  float g = AudioMixer::DecibelsToGain(_attenuationDb);
  // Two nested groups at -20 dB give 0.1 * 0.1 = 0.01. The walk stops at the first silent group.
  for (const AudioMixerGroup* p = _parent.get(); p && g > 0; p = p->_parent.get()) g *= AudioMixer::DecibelsToGain(p->_attenuationDb);
  return g;
}

AudioMixerGroupPtr AudioMixer::AddGroup(const std::string& name, const std::string& parent,
                                        const std::string& exposedParameter, float attenuationDb) {
  if (auto existing = FindGroup(name)) return existing;
  auto group = std::make_shared<AudioMixerGroup>();
  group->_name = name;
  group->_exposedParameter = exposedParameter;
  group->_attenuationDb = attenuationDb;
  // The parent must have been added before; an unknown name makes the group a root. Looking it up
  // before the push also keeps a group from becoming its own parent.
  group->_parent = parent.empty() ? nullptr : FindGroup(parent);
  _groups.push_back(group);
  return group;
}

AudioMixerGroupPtr AudioMixer::FindGroup(const std::string& name) const {
  for (auto& g : _groups)
    if (g->_name == name) return g;
  return nullptr;
}

// Sets every group that exposes the name, while GetFloat reads the first.
bool AudioMixer::SetFloat(const std::string& exposedParameter, float db) {
  bool found = false;
  for (auto& g : _groups)
    if (!exposedParameter.empty() && g->_exposedParameter == exposedParameter) {
      g->_attenuationDb = db;
      found = true;
    }
  return found;
}

bool AudioMixer::GetFloat(const std::string& exposedParameter, float& db) const {
  for (auto& g : _groups)
    if (!exposedParameter.empty() && g->_exposedParameter == exposedParameter) {
      db = g->_attenuationDb;
      return true;
    }
  return false;
}

}  // namespace eng
