#pragma once
// Rectangles remember which canvas, layout group and size fitter sit on their object, so that the
// layout passes of every frame do not search each object's components. Those components carry a
// LayoutMark; creating, copying, destroying or freeing one moves the shared generation on, and a
// rectangle looks again once the generation it looked at has passed.
namespace eng {

class LayoutMark {
 public:
  LayoutMark() { Changed(); }
  LayoutMark(const LayoutMark&) { Changed(); }
  LayoutMark& operator=(const LayoutMark&) { return *this; }
  ~LayoutMark() { Changed(); }

  static unsigned generation() { return _generation; }
  static void Changed() { ++_generation; }

 private:
  static inline unsigned _generation = 1;  // 0 never matches: a rectangle that has not looked yet
};

}  // namespace eng
