#pragma once
// Small maps and sets kept in a vector that holds its room: input tracks a few fingers, keys and
// sources at a time, and a frame's presses and releases must take nothing from the heap (a node
// map allocates for every insert). Lookups are linear, which for a dozen entries is the fastest.
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace eng {

template <class K, class V>
class FlatMap {
 public:
  using Entry = std::pair<K, V>;
  using iterator = typename std::vector<Entry>::iterator;

  explicit FlatMap(std::size_t room = 16) { _entries.reserve(room); }

  iterator begin() { return _entries.begin(); }
  iterator end() { return _entries.end(); }
  bool empty() const { return _entries.empty(); }
  std::size_t size() const { return _entries.size(); }

  iterator find(const K& key) {
    return std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.first == key; });
  }
  std::size_t count(const K& key) const {
    return std::any_of(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.first == key; }) ? 1 : 0;
  }
  V& operator[](const K& key) {
    if (auto it = find(key); it != end()) return it->second;
    return _entries.emplace_back(key, V{}).second;
  }
  iterator erase(iterator it) { return _entries.erase(it); }
  std::size_t erase(const K& key) {
    auto it = find(key);
    if (it == end()) return 0;
    _entries.erase(it);
    return 1;
  }
  void clear() { _entries.clear(); }

 private:
  std::vector<Entry> _entries;
};

template <class K>
class FlatSet {
 public:
  explicit FlatSet(std::size_t room = 16) { _keys.reserve(room); }

  bool empty() const { return _keys.empty(); }
  std::size_t count(const K& key) const { return std::find(_keys.begin(), _keys.end(), key) != _keys.end() ? 1 : 0; }
  void insert(const K& key) {
    if (!count(key)) _keys.push_back(key);
  }
  std::size_t erase(const K& key) {
    auto it = std::find(_keys.begin(), _keys.end(), key);
    if (it == _keys.end()) return 0;
    _keys.erase(it);
    return 1;
  }
  void clear() { _keys.clear(); }

 private:
  std::vector<K> _keys;
};

}  // namespace eng
