#pragma once
// Tween cores come and go by the dozen in play (a bullet's scale, a label's punch, a flash), all
// of a few kinds and sizes. Their blocks are kept when freed and handed to the next tween of the
// same size: starting a tween in steady play takes nothing from the heap. A shelf keeps at most
// kKeptBlocks blocks of a size; more go back to the heap as usual. Sequences' step lists are kept
// the same way (ListShelf).
//
//   auto core = std::allocate_shared<ValueTween<float>>(RecyclingAllocator<ValueTween<float>>{}, ...);
#include <cstddef>
#include <new>
#include <vector>

namespace eng::detail {

// The address sanitizer must see every block freed, to catch a use after the free: it keeps none.
#if defined(__SANITIZE_ADDRESS__)
#define GAME_TWEEN_BLOCKS_KEPT 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GAME_TWEEN_BLOCKS_KEPT 0
#endif
#endif
#ifndef GAME_TWEEN_BLOCKS_KEPT
#define GAME_TWEEN_BLOCKS_KEPT 256
#endif

template <std::size_t Size>
class BlockShelf {
 public:
  static constexpr std::size_t kKeptBlocks = GAME_TWEEN_BLOCKS_KEPT;

  static void* Take() {
    std::vector<void*>& blocks = Get().blocks;
    if (blocks.empty()) return nullptr;
    void* block = blocks.back();
    blocks.pop_back();
    return block;
  }
  static bool Put(void* block) {
    std::vector<void*>& blocks = Get().blocks;
    if (blocks.size() >= kKeptBlocks) return false;
    blocks.push_back(block);  // within the room reserved at first use
    return true;
  }

 private:
  struct Shelf {
    std::vector<void*> blocks;
    Shelf() { blocks.reserve(kKeptBlocks); }
    ~Shelf() {
      for (void* block : blocks) ::operator delete(block);
    }
  };
  // Tweens are made and freed on the main thread; a shelf per thread keeps any other safe.
  static Shelf& Get() {
    thread_local Shelf shelf;
    return shelf;
  }
};

// The same for lists that come and go with their tweens (a sequence's steps): a freed list goes
// back emptied, with its room, to the next tween that needs one.
template <class T>
class ListShelf {
 public:
  static constexpr std::size_t kKeptLists = GAME_TWEEN_BLOCKS_KEPT / 4;

  static std::vector<T> Take() {
    std::vector<std::vector<T>>& lists = Get().lists;
    if (lists.empty()) return {};
    std::vector<T> list = std::move(lists.back());
    lists.pop_back();
    return list;
  }
  static void Put(std::vector<T>&& list) {
    list.clear();
    if (kKeptLists == 0 || list.capacity() == 0) return;
    std::vector<std::vector<T>>& lists = Get().lists;
    if (lists.size() >= kKeptLists) return;
    lists.push_back(std::move(list));  // within the room reserved at first use
  }

 private:
  struct Shelf {
    std::vector<std::vector<T>> lists;
    Shelf() { lists.reserve(kKeptLists); }
  };
  static Shelf& Get() {
    thread_local Shelf shelf;
    return shelf;
  }
};

template <class T>
struct RecyclingAllocator {
  using value_type = T;
  RecyclingAllocator() = default;
  template <class U>
  RecyclingAllocator(const RecyclingAllocator<U>&) {}  // NOLINT: rebinding, as allocate_shared does

  T* allocate(std::size_t n) {
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    if (n == 1)
      if (void* block = BlockShelf<sizeof(T)>::Take()) return static_cast<T*>(block);
    return static_cast<T*>(::operator new(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) {
    if (n == 1 && BlockShelf<sizeof(T)>::Put(p)) return;
    ::operator delete(p);
  }
  template <class U>
  bool operator==(const RecyclingAllocator<U>&) const { return true; }
};

}  // namespace eng::detail
