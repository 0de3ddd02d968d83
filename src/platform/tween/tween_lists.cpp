/*
 * Keeps tweens in lists by a 64-bit key, ordered by serial, with a linear-probing hash table for
 * the list ends. The neighbours live in the tween itself, in the ListLinks member that _links
 * selects, so linking allocates only when the table grows. A tween remembers the key it was linked
 * under; key 0 marks both a free slot and a tween that is not in a list.
 */
#include "platform/tween/tween_lists.h"

#include <functional>

namespace eng::detail {

std::uint64_t TweenLists::KeyOf(std::string_view id) {
  if (id.empty()) return 0;
  // Setting the low bit merges neighbouring hashes: 6 and 7 both give key 7, so equal keys do not
  // prove equal ids.
  return static_cast<std::uint64_t>(std::hash<std::string_view>{}(id)) | 1u;  // never 0
}

std::size_t TweenLists::Home(std::uint64_t key) const {
  // Fibonacci hashing: the top bits of the product, which every bit of the key stirs.
  return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> _shift);
}

const TweenLists::Slot* TweenLists::Find(std::uint64_t key) const {
  if (_slots.empty()) return nullptr;
  for (std::size_t i = Home(key);; i = (i + 1) & (_slots.size() - 1)) {
    if (_slots[i].key == key) return &_slots[i];
    if (!_slots[i].key) return nullptr;
  }
}

TweenLists::Slot* TweenLists::Find(std::uint64_t key) {
  return const_cast<Slot*>(static_cast<const TweenLists*>(this)->Find(key));
}

TweenLists::Slot& TweenLists::Insert(std::uint64_t key) {
  // With 256 slots the 129th key makes the table grow, which keeps free slots for Find to stop at.
  if ((_used + 1) * 2 > _slots.size()) Grow();
  std::size_t i = Home(key);
  while (_slots[i].key) i = (i + 1) & (_slots.size() - 1);
  _slots[i].key = key;
  ++_used;
  return _slots[i];
}

void TweenLists::Grow() {
  std::vector<Slot> old;
  old.swap(_slots);
  _slots.resize(old.empty() ? 256 : old.size() * 2);
  _shift = 64;
  for (std::size_t n = _slots.size(); n > 1; n >>= 1) --_shift;
  // Insert counts the entries again as they move over.
  _used = 0;
  for (const Slot& s : old)
    if (s.key) Insert(s.key) = s;
}

void TweenLists::Erase(Slot& slot) {
  // Linear probing: later entries of the same run move back into the hole.
  const std::size_t mask = _slots.size() - 1;
  std::size_t hole = static_cast<std::size_t>(&slot - _slots.data());
  for (std::size_t j = (hole + 1) & mask; _slots[j].key; j = (j + 1) & mask) {
    const std::size_t home = Home(_slots[j].key);
    // Wrapped case in 256 slots: with hole 254 and j 1, home 255 stays and home 254 moves, since a
    // search from 254 would stop at the hole.
    const bool staysPut = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
    if (staysPut) continue;
    _slots[hole] = _slots[j];
    hole = j;
  }
  _slots[hole] = {};
  --_used;
}

void TweenLists::Link(TweenCore& tween, std::uint64_t key) {
  TweenCore::ListLinks& links = tween.*_links;
  if (links.key || !key) return;
  links.key = key;
  Slot* slot = Find(key);
  if (!slot) slot = &Insert(key);
  // Almost always the newest: it goes last. A tween given a new key later finds its place.
  TweenCore* before = slot->last;
  while (before && before->serial > tween.serial) before = (before->*_links).prev;
  links.prev = before;
  links.next = before ? (before->*_links).next : slot->first;
  (before ? (before->*_links).next : slot->first) = &tween;
  (links.next ? (links.next->*_links).prev : slot->last) = &tween;
}

void TweenLists::Unlink(TweenCore& tween) {
  TweenCore::ListLinks& links = tween.*_links;
  if (!links.key) return;
  // Uses the stored key, so the tween's id may already have changed.
  Slot* slot = Find(links.key);
  links.key = 0;
  if (!slot) return;
  (links.prev ? (links.prev->*_links).next : slot->first) = links.next;
  (links.next ? (links.next->*_links).prev : slot->last) = links.prev;
  links.prev = links.next = nullptr;
  if (!slot->first) Erase(*slot);
}

TweenCore* TweenLists::First(std::uint64_t key) const {
  // Key 0 would match a free slot, so it is answered without a search.
  const Slot* slot = key ? Find(key) : nullptr;
  return slot ? slot->first : nullptr;
}

void TweenLists::Clear() {
  _slots.clear();
  _used = 0;
}

}  // namespace eng::detail
