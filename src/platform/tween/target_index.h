#pragma once
// The tweens of each target, in the order they were made, so that a kill by target (a dot taken
// back into its pool, an object destroyed) visits only that target's tweens and not every tween
// in play. An open-addressing table of lists threaded through the tweens themselves: linking and
// unlinking take nothing from the heap once the table has grown to the targets in play.
#include <cstddef>
#include <vector>

#include "platform/tween/tween_core.h"

namespace eng::detail {

class TargetIndex {
 public:
  // Joins the list of the tween's target (if it has one), by its serial; Unlink leaves it (if in).
  void Link(TweenCore& tween);
  void Unlink(TweenCore& tween);
  // The first tween of the target's list, then follow nextOfTarget; null when it has none.
  TweenCore* First(const void* target) const;
  void Clear();

 private:
  struct Slot {
    const void* key = nullptr;
    TweenCore* first = nullptr;
    TweenCore* last = nullptr;
  };
  std::size_t Home(const void* key) const;
  Slot* Find(const void* key);
  const Slot* Find(const void* key) const;
  Slot& Insert(const void* key);
  void Erase(Slot& slot);
  void Grow();

  std::vector<Slot> _slots;  // a power of two long, at most half full
  std::size_t _used = 0;
  int _shift = 64;           // 64 - log2 of the table's length
};

}  // namespace eng::detail
