#pragma once
// What the automatic layout of a canvas read, as it left it: the fields of the groups, fitters,
// layout elements, texts and pictures it asks, where the laid-out children stand, and the
// versions of the tree and of every rectangle's anchors and sizes. While a fresh reading matches
// the last one, laying the canvas out again would move nothing, and is skipped: the layout runs
// when something it depends on changed, not three times every frame.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class RectTransform;

class LayoutInputs {
 public:
  // Reads what laying out these rectangles (parents first, as SyncTree lists them) depends on.
  void Read(const std::vector<RectTransform*>& nodes, std::uint64_t treeVersion);
  // Both read, and the same.
  bool operator==(const LayoutInputs& other) const;
  void Forget() { _valid = false; }
  void Swap(LayoutInputs& other) noexcept;

 private:
  void Number(float v) { _numbers.push_back(v); }
  void Flag(bool b) { _numbers.push_back(b ? 1.0f : 0.0f); }
  void String(const std::string& s);
  void ReadObject(const RectTransform& rect);

  bool _valid = false;
  std::uint64_t _treeVersion = 0, _rectVersion = 0;
  std::vector<float> _numbers;     // keep their room between readings
  std::vector<std::string> _texts;
  std::size_t _textCount = 0;
};

}  // namespace eng
