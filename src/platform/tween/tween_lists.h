#pragma once
// The tweens of each key (a target, an id), in the order they were made, so that a kill by target
// (a dot taken back into its pool, an object destroyed) or by id (the camera's pan cut short by
// the next one) visits only the tweens of that key and not every tween in play. An open-addressing
// table of lists threaded through the tweens themselves, each list through its own links of the
// tween: linking and unlinking take nothing from the heap once the table has grown to the keys in
// play.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/tween/tween_core.h"

namespace eng::detail {

class TweenLists {
 public:
  // The lists run through these links of each tween.
  explicit TweenLists(TweenCore::ListLinks TweenCore::*links) : _links(links) {}

  // The keys: 0 is none, which joins no list. Different ids may share a key; the callers compare
  // the ids of what they find.
  static std::uint64_t KeyOf(const void* target) { return reinterpret_cast<std::uintptr_t>(target); }
  static std::uint64_t KeyOf(std::string_view id);

  // Joins the list of the key (unless it is 0), by its serial; Unlink leaves it (if in).
  void Link(TweenCore& tween, std::uint64_t key);
  void Unlink(TweenCore& tween);
  // The first tween of the key's list, then follow Next; null when it has none.
  TweenCore* First(std::uint64_t key) const;
  TweenCore* Next(const TweenCore& tween) const { return (tween.*_links).next; }
  void Clear();

 private:
  struct Slot {
    std::uint64_t key = 0;
    TweenCore* first = nullptr;
    TweenCore* last = nullptr;
  };
  std::size_t Home(std::uint64_t key) const;
  Slot* Find(std::uint64_t key);
  const Slot* Find(std::uint64_t key) const;
  Slot& Insert(std::uint64_t key);
  void Erase(Slot& slot);
  void Grow();

  TweenCore::ListLinks TweenCore::*_links;
  std::vector<Slot> _slots;  // a power of two long, at most half full
  std::size_t _used = 0;
  int _shift = 64;           // 64 - log2 of the table's length
};

}  // namespace eng::detail
