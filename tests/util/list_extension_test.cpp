/*
 * These tests check the in-place vector helpers for end edits, random picks and sorting. The
 * random helpers draw from eng::Random, whose state is static, so the fixture empties its queue of
 * scripted draws around each test. A test queues unit draws in the order its calls will consume
 * them, and because the calls edit the same list, each expectation depends on the ones before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/random.h"
#include "util/list_extension.h"

namespace {

class ListHelpers : public ::testing::Test {
 protected:
  // Clearing on both sides keeps a leftover draw from deciding a pick in another test.
  void SetUp() override { eng::Random::ClearQueuedDraws(); }
  void TearDown() override { eng::Random::ClearQueuedDraws(); }
};

using game::ListExtension;

TEST_F(ListHelpers, ListEditsAtTheEnds) {
  std::vector<int> scores{2, 3};
  ListExtension::AddToFront(scores, 1);
  EXPECT_EQ(scores, (std::vector<int>{1, 2, 3}));
  ListExtension::RemoveAtEnd(scores);
  EXPECT_EQ(scores, (std::vector<int>{1, 2}));

  // Index 0 is already at the front, and -1, 4 and 5 lie outside the four items, 4 being one past
  // the end. All of them must leave the list as it was.
  for (int index : {-1, 0, 4, 5}) {
    std::vector<std::string> list{"a", "b", "c", "d"};
    ListExtension::MoveItemAtIndexToFront(list, index);
    EXPECT_EQ(list, (std::vector<std::string>{"a", "b", "c", "d"})) << "index " << index;
  }
  std::vector<std::string> list{"a", "b", "c", "d"};
  // Only "c" jumps forward. The items ahead of it move back one place and keep their order.
  ListExtension::MoveItemAtIndexToFront(list, 2);
  EXPECT_EQ(list, (std::vector<std::string>{"c", "a", "b", "d"}));
}

TEST_F(ListHelpers, RandomPicksUseTheDrawnIndex) {
  std::vector<int> list{10, 20, 30, 40};
  // Draw 0.5 over four items gives index 2. Draw 1.0 is inclusive and must give the last index, 3,
  // not one past the end. Draw 0.0 then gives index 0 of three, and 0.3 gives index 0 of the
  // remaining two.
  eng::Random::QueueUnitDraws({0.5f, 1.0f, 0.0f, 0.3f});
  EXPECT_EQ(ListExtension::GetRandomItem(list), 30);
  EXPECT_EQ(ListExtension::GetAndRemoveRandomItem(list), 40);
  EXPECT_EQ(list, (std::vector<int>{10, 20, 30}));
  EXPECT_EQ(ListExtension::GetIndexOfRemovedRandomItem(list), 0);
  EXPECT_EQ(list, (std::vector<int>{20, 30}));
  EXPECT_EQ(ListExtension::GetAndReplaceRandomItem(list, 99), 20);
  EXPECT_EQ(list, (std::vector<int>{99, 30}));
}

TEST_F(ListHelpers, EmptyListsGiveEmptyValuesWithoutDrawing) {
  std::vector<int> numbers;
  std::vector<const char*> objects;
  // The count is compared at the end to show that an empty list uses up no random number, which
  // would shift later scripted draws.
  const auto before = eng::Random::DrawCount();
  EXPECT_EQ(ListExtension::GetRandomItem(numbers), 0);
  EXPECT_EQ(ListExtension::GetAndRemoveRandomItem(objects), nullptr);
  // An empty list answers 0 as well, so a caller cannot tell it from a removal at index 0 without
  // checking the size first.
  EXPECT_EQ(ListExtension::GetIndexOfRemovedRandomItem(numbers), 0);
  // The replacement value is not inserted when there is nothing to replace.
  EXPECT_EQ(ListExtension::GetAndReplaceRandomItem(numbers, 5), 0);
  EXPECT_TRUE(numbers.empty());
  EXPECT_EQ(eng::Random::DrawCount(), before);
}

TEST_F(ListHelpers, SortsBothWays) {
  std::vector<float> values{0.5f, -2.0f, 3.0f, 0.5f};
  ListExtension::SortLowestToHighest(values);
  EXPECT_EQ(values, (std::vector<float>{-2.0f, 0.5f, 0.5f, 3.0f}));
  std::vector<int> levels{4, 12, 7};
  ListExtension::SortHighestToLowest(levels);
  EXPECT_EQ(levels, (std::vector<int>{12, 7, 4}));
}

}  // namespace
