/*
 * These tests check that the vector helpers return changed copies and that the direction constants
 * have the right signs. The copy checks run on const inputs, so each expected value starts from
 * the same components. The constants are checked while compiling.
 */
#include <gtest/gtest.h>

#include "util/vector_extension.h"

namespace {

using game::Vector2Extension;
using game::Vector3Extension;

TEST(VectorHelpers, CopiesReplaceOnlyTheNamedComponents) {
  // All components differ, and the new values 8 and 9 differ from them, so a swapped or misplaced
  // component cannot go unnoticed.
  const eng::Vector3 v{1, 2, 3};
  EXPECT_EQ(Vector3Extension::NewX(v, 9), eng::Vector3(9, 2, 3));
  EXPECT_EQ(Vector3Extension::NewY(v, 9), eng::Vector3(1, 9, 3));
  EXPECT_EQ(Vector3Extension::NewZ(v, 9), eng::Vector3(1, 2, 9));
  EXPECT_EQ(Vector3Extension::NewXY(v, 8, 9), eng::Vector3(8, 9, 3));
  EXPECT_EQ(Vector3Extension::NewXZ(v, 8, 9), eng::Vector3(8, 2, 9));
  EXPECT_EQ(Vector3Extension::NewYZ(v, 8, 9), eng::Vector3(1, 8, 9));
  // Going down to two dimensions drops z, and going up, further below, fills z with 0.
  EXPECT_EQ(Vector3Extension::ToVector2(v), eng::Vector2(1, 2));

  const eng::Vector2 w{4, 5};
  EXPECT_EQ(Vector2Extension::NewX(w, 9), eng::Vector2(9, 5));
  EXPECT_EQ(Vector2Extension::NewY(w, 9), eng::Vector2(4, 9));
  EXPECT_EQ(Vector2Extension::ToVector3(w), eng::Vector3(4, 5, 0));
}

TEST(VectorHelpers, DirectionsPointTheRightWay) {
  // Using static_assert also requires the constants to be usable in constant expressions, and a
  // wrong sign stops the build.
  static_assert(Vector2Extension::down == eng::Vector2(0, -1) && Vector2Extension::left == eng::Vector2(-1, 0));
  static_assert(Vector2Extension::half == eng::Vector2(0.5f, 0.5f));
  // Forward is +z, the direction an unrotated camera looks.
  static_assert(Vector3Extension::back == eng::Vector3(0, 0, -1) && Vector3Extension::forward == eng::Vector3(0, 0, 1));
  static_assert(Vector3Extension::down == eng::Vector3(0, -1, 0) && Vector3Extension::left == eng::Vector3(-1, 0, 0));
  // There is nothing left to check at run time, so the test records an explicit success.
  SUCCEED();
}

}  // namespace
