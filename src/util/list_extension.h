#pragma once
// Small edits and random picks on lists. Random indices are integer draws in [0, count) from the
// shared generator. An empty list yields the element type's empty value (0, or no object).
#include <algorithm>
#include <concepts>
#include <vector>

#include "platform/core/random.h"

namespace game {

struct ListExtension {
  template <class T, class U>
  static void AddToFront(std::vector<T>& list, U&& item) {
    list.insert(list.begin(), std::forward<U>(item));
  }

  // Only for 0 < index < count; anything else leaves the list as it is.
  template <class T>
  static void MoveItemAtIndexToFront(std::vector<T>& list, int index) {
    if (index <= 0 || static_cast<std::size_t>(index) >= list.size()) return;
    std::rotate(list.begin(), list.begin() + index, list.begin() + index + 1);
  }

  // Removes the last item; an empty list stays empty.
  template <class T>
  static void RemoveAtEnd(std::vector<T>& list) {
    if (!list.empty()) list.pop_back();
  }

  template <class T>
  static T GetRandomItem(const std::vector<T>& list) {
    if (list.empty()) return T{};
    return list[RandomIndex(list)];
  }

  template <class T>
  static T GetAndRemoveRandomItem(std::vector<T>& list) {
    if (list.empty()) return T{};
    const std::size_t index = RandomIndex(list);
    T item = std::move(list[index]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    return item;
  }

  // The index the removed item had; 0 (and nothing removed) for an empty list.
  template <class T>
  static int GetIndexOfRemovedRandomItem(std::vector<T>& list) {
    if (list.empty()) return 0;
    const std::size_t index = RandomIndex(list);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    return static_cast<int>(index);
  }

  template <class T, class U>
  static T GetAndReplaceRandomItem(std::vector<T>& list, U&& itemToReplace) {
    if (list.empty()) return T{};
    const std::size_t index = RandomIndex(list);
    T item = std::move(list[index]);
    list[index] = std::forward<U>(itemToReplace);
    return item;
  }

  template <class T>
    requires std::integral<T> || std::floating_point<T>
  static void SortLowestToHighest(std::vector<T>& list) {
    std::sort(list.begin(), list.end());
  }

  // Ascending, then reversed.
  template <class T>
    requires std::integral<T> || std::floating_point<T>
  static void SortHighestToLowest(std::vector<T>& list) {
    std::sort(list.begin(), list.end());
    std::reverse(list.begin(), list.end());
  }

 private:
  template <class T>
  static std::size_t RandomIndex(const std::vector<T>& list) {
    int index = eng::Random::Range(0, static_cast<int>(list.size()));
    return std::min(static_cast<std::size_t>(std::max(index, 0)), list.size() - 1);
  }
};

}  // namespace game
