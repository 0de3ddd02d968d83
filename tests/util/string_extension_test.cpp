/*
 * These tests pin down how the string helpers cut, clean, truncate and reverse text, with most of
 * the weight on edge cases. Text is treated as UTF-8, so several inputs contain characters of two
 * or three bytes. The tables run each input through related helpers side by side, which shows
 * where their rules differ.
 */
#include <gtest/gtest.h>

#include <string>

#include "util/string_extension.h"

namespace {

using game::StringExtension;

TEST(StringHelpers, CuttingAtSeparators) {
  // The two After helpers keep the separator at the end of what is left, while the two Before
  // helpers drop it along with the text ahead of it.
  struct Case {
    const char* text;
    const char* separator;
    const char* afterFirst;
    const char* beforeFirst;
    const char* afterLast;
    const char* beforeLast;
  };
  // For "a-b-c" the first dash leaves "a-" or "b-c", and the last leaves "a-b-" or "c". A match at
  // position 0 counts as no match, and so does an empty separator. A separator that ends the text
  // leaves nothing after it, as in the stack trace row.
  const Case cases[] = {
      {"a-b-c", "-", "a-", "b-c", "a-b-", "c"},
      {"-abc", "-", "-abc", "-abc", "-abc", "-abc"},  // only at position 0: nothing is cut
      {"-a-b", "-", "-a-b", "-a-b", "-a-", "b"},      // first at 0 cuts nothing, last still cuts
      {"abc", "x", "abc", "abc", "abc", "abc"},
      {"abc", "", "abc", "abc", "abc", "abc"},
      {"k::v::w", "::", "k::", "v::w", "k::v::", "w"},
      {"Thrower.OnFrame () (at object \"Buggy\")\nframe 2 (x)", ")", "Thrower.OnFrame ()",
       " (at object \"Buggy\")\nframe 2 (x)", "Thrower.OnFrame () (at object \"Buggy\")\nframe 2 (x)", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StringExtension::RemoveEverythingAfterFirst(c.text, c.separator), c.afterFirst) << c.text;
    EXPECT_EQ(StringExtension::RemoveEverythingBeforeFirst(c.text, c.separator), c.beforeFirst) << c.text;
    EXPECT_EQ(StringExtension::RemoveEverythingAfterLast(c.text, c.separator), c.afterLast) << c.text;
    EXPECT_EQ(StringExtension::RemoveEverythingBeforeLast(c.text, c.separator), c.beforeLast) << c.text;
  }
}

// The same white space is either removed or replaced, one space for each run. Runs at the ends
// also become a space and are not trimmed, so "  a \r\n\v\f b  " gives " a b ".
TEST(StringHelpers, WhiteSpaceHandling) {
  struct Case {
    std::string text;
    std::string removed;
    std::string single;
  };
  // The literals are split after some escapes because \x takes in every hex digit that follows, so
  // the b of "break" would otherwise become part of \xA0.
  const Case cases[] = {
      {"hello\tworld", "helloworld", "hello world"},
      {"  a \r\n\v\f b  ", "ab", " a b "},
      {"no\xC2\xA0" "break\xE3\x80\x80" "wide\xE2\x80\xA8" "line\xE2\x80\x89thin", "nobreakwidelinethin",
       "no break wide line thin"},
      {"caf\xC3\xA9 \xE2\x80\x8B", "caf\xC3\xA9\xE2\x80\x8B", "caf\xC3\xA9 \xE2\x80\x8B"},  // é and zero-width space stay
      {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StringExtension::RemoveWhiteSpaces(c.text), c.removed) << c.text;
    EXPECT_EQ(StringExtension::ConvertMultipleSpacesToSingleSpace(c.text), c.single) << c.text;
  }
  // Line breaks and tabs go, but the ordinary space stays, unlike with RemoveWhiteSpaces.
  EXPECT_EQ(StringExtension::RemoveSpecialCharacters("a\nb\r\nc\td e"), "abcd e");
}

TEST(StringHelpers, TruncateReverseAndEmptiness) {
  struct Case {
    int index;
    const char* expected;
  };
  // The character at the index is kept, so 3 leaves four characters and 0 leaves one. An index at
  // or past the end changes nothing, and a negative one gives an empty string.
  for (const Case& c : {Case{3, "abcd"}, Case{4, "abcde"}, Case{9, "abcde"}, Case{0, "a"}, Case{-1, ""}}) {
    EXPECT_EQ(StringExtension::TruncateAfterIndex("abcde", c.index), c.expected) << c.index;
  }

  EXPECT_EQ(StringExtension::Reverse("abc"), "cba");
  // Reversing byte by byte would break the two-byte é and the three-byte euro sign into invalid
  // UTF-8.
  EXPECT_EQ(StringExtension::Reverse("a\xC3\xA9z\xE2\x82\xAC"), "\xE2\x82\xAC" "z\xC3\xA9" "a");  // characters stay whole
  EXPECT_EQ(StringExtension::Reverse(""), "");

  const std::string* absent = nullptr;
  const std::string space = " ";
  EXPECT_TRUE(StringExtension::IsNullOrEmpty(absent));
  // The cast picks the const char* form, as a bare nullptr would fit either pointer type.
  EXPECT_TRUE(StringExtension::IsNullOrEmpty(static_cast<const char*>(nullptr)));
  EXPECT_TRUE(StringExtension::IsNullOrEmpty(""));
  EXPECT_TRUE(StringExtension::IsNullOrEmpty(std::string()));
  // A single space is content, so blank text does not count as empty.
  EXPECT_FALSE(StringExtension::IsNullOrEmpty(space));
  EXPECT_FALSE(StringExtension::IsNullOrEmpty(&space));
}

}  // namespace
