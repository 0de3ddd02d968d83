/*
 * Finds the tweens of a target through a linear-probing hash table whose slots hold the two ends
 * of a linked list. Link makes a slot for a target's first tween and Unlink erases it with the
 * last. Growing and erasing move slots, so a Slot pointer must not be kept across an Insert or
 * Erase.
 */
#include "platform/tween/target_index.h"

#include <cstdint>

namespace eng::detail {

std::size_t TargetIndex::Home(const void* key) const {
  // Fibonacci hashing: the top bits of the product, which every bit of the address stirs.
  const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
  // A table of 256 slots has _shift 56, which leaves 0 to 255.
  return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> _shift);
}

const TargetIndex::Slot* TargetIndex::Find(const void* key) const {
  if (_slots.empty()) return nullptr;
  // Ends at a free slot at the latest, since Insert keeps at least half the table free.
  for (std::size_t i = Home(key);; i = (i + 1) & (_slots.size() - 1)) {
    if (_slots[i].key == key) return &_slots[i];
    if (!_slots[i].key) return nullptr;
  }
}

TargetIndex::Slot* TargetIndex::Find(const void* key) {
  return const_cast<Slot*>(static_cast<const TargetIndex*>(this)->Find(key));
}

// The key must not be in the table yet; nothing here looks for it.
TargetIndex::Slot& TargetIndex::Insert(const void* key) {
  if ((_used + 1) * 2 > _slots.size()) Grow();
  std::size_t i = Home(key);
  while (_slots[i].key) i = (i + 1) & (_slots.size() - 1);
  _slots[i].key = key;
  ++_used;
  return _slots[i];
}

void TargetIndex::Grow() {
  std::vector<Slot> old;
  old.swap(_slots);
  _slots.resize(old.empty() ? 256 : old.size() * 2);
  _shift = 64;
  for (std::size_t n = _slots.size(); n > 1; n >>= 1) --_shift;
  _used = 0;
  for (const Slot& s : old)
    if (s.key) Insert(s.key) = s;
}

void TargetIndex::Erase(Slot& slot) {
  // Linear probing: later entries of the same run move back into the hole.
  const std::size_t mask = _slots.size() - 1;
  std::size_t hole = static_cast<std::size_t>(&slot - _slots.data());
  for (std::size_t j = (hole + 1) & mask; _slots[j].key; j = (j + 1) & mask) {
    const std::size_t home = Home(_slots[j].key);
    // An entry stays if its home lies after the hole and no later than j, counted round the
    // table's end: with hole 5 and j 7, home 6 stays and home 5 moves.
    const bool staysPut = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
    if (staysPut) continue;
    _slots[hole] = _slots[j];
    hole = j;
  }
  _slots[hole] = {};
  --_used;
}

void TargetIndex::Link(TweenCore& tween) {
  if (tween.linkedByTarget || !tween.target) return;
  tween.linkedByTarget = true;
  Slot* slot = Find(tween.target);
  if (!slot) slot = &Insert(tween.target);
  // Almost always the newest: it goes last. A tween given a new target later finds its place.
  TweenCore* before = slot->last;
  while (before && before->serial > tween.serial) before = before->prevOfTarget;
  // Serial 5 joining 3 and 9 steps back past 9 and lands after 3.
  tween.prevOfTarget = before;
  tween.nextOfTarget = before ? before->nextOfTarget : slot->first;
  (before ? before->nextOfTarget : slot->first) = &tween;
  (tween.nextOfTarget ? tween.nextOfTarget->prevOfTarget : slot->last) = &tween;
}

void TargetIndex::Unlink(TweenCore& tween) {
  if (!tween.linkedByTarget) return;
  tween.linkedByTarget = false;
  // Looks under the current target, so a tween must be unlinked before its target changes.
  Slot* slot = Find(tween.target);
  if (!slot) return;
  (tween.prevOfTarget ? tween.prevOfTarget->nextOfTarget : slot->first) = tween.nextOfTarget;
  (tween.nextOfTarget ? tween.nextOfTarget->prevOfTarget : slot->last) = tween.prevOfTarget;
  tween.prevOfTarget = tween.nextOfTarget = nullptr;
  if (!slot->first) Erase(*slot);
}

TweenCore* TargetIndex::First(const void* target) const {
  const Slot* slot = Find(target);
  return slot ? slot->first : nullptr;
}

// The tweens' own link fields are left as they are.
void TargetIndex::Clear() {
  _slots.clear();
  _used = 0;
}

}  // namespace eng::detail
