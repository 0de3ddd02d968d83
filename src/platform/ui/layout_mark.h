#pragma once
// Rectangles remember which canvas, layout group, size fitter, canvas group, mask and graphics sit
// on their object, so that the layout, the drawing and the raycast of every frame do not search
// each object's components. A rectangle looks again when its object's tree version has moved
// (adding, destroying, enabling or disabling a component touches it) or when a component that
// carries a LayoutMark is freed: a destroyed graphic is still drawn until the end of its frame,
// and freeing it must not leave a rectangle pointing at it. Making or copying a component moves
// nothing here: it lands on its object through AddComponent or a copy of the object, which touch
// the object's tree.
namespace eng {

class LayoutMark {
 public:
  LayoutMark() = default;
  LayoutMark(const LayoutMark&) {}
  LayoutMark& operator=(const LayoutMark&) { return *this; }
  ~LayoutMark() { Changed(); }

  static unsigned generation() { return _generation; }
  static void Changed() { ++_generation; }

 private:
  static inline unsigned _generation = 1;
};

}  // namespace eng
