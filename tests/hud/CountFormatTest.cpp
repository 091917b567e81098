/*
 * Pins down how FormatCount turns an int, a 64-bit integer or a float into text with commas
 * between groups of three digits. The tables walk the places where a group begins, a sign meets a
 * group, or the type's range ends.
 */
#include "hud/CountFormat.h"

#include <climits>
#include <cstdint>

#include <gtest/gtest.h>

namespace {

using game::FormatCount;

TEST(CountFormatTest, WholeNumbersGroupThousandsWithCommas) {
  struct Case {
    int value;
    const char* text;
  };
  const Case cases[] = {
      {0, "0"},
      {7, "7"},
      {999, "999"},
      {1000, "1,000"},
      {12345, "12,345"},
      {100000, "100,000"},
      {1234567, "1,234,567"},
      {-22, "-22"},
      {-999, "-999"},
      {-1000, "-1,000"},
      {-123456, "-123,456"},
      {INT_MAX, "2,147,483,647"},
      {INT_MIN, "-2,147,483,648"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatCount(c.value), c.text) << c.value;
  }
}

TEST(CountFormatTest, LeaderboardScoresGroupThousandsBeyondTheRangeOfInt) {
  // The explicit type matters: a plain 1200 would be passed as an int.
  EXPECT_EQ(FormatCount(std::int64_t{1200}), "1,200");
  EXPECT_EQ(FormatCount(INT64_MAX), "9,223,372,036,854,775,807");
  // The lowest value has no positive counterpart in 64 bits, so its sign can't be removed by
  // simply negating it.
  EXPECT_EQ(FormatCount(INT64_MIN), "-9,223,372,036,854,775,808");
}

TEST(CountFormatTest, FloatsRoundToTheNearestWholeNumberWithHalvesAwayFromZero) {
  struct Case {
    float value;
    const char* text;
  };
  // Values ending in .5 here are exact in float, so those rows are true ties.
  const Case cases[] = {
      {0.0f, "0"},
      {91.8f, "92"},
      {12.3f, "12"},
      {0.5f, "1"},
      {2.5f, "3"},  // not to the even neighbour
      {-0.5f, "-1"},
      {-2.5f, "-3"},
      {-22.2f, "-22"},
      {-0.4f, "0"},  // no sign on a zero
      {-0.0f, "0"},
      {999.5f, "1,000"},
      {1234.4f, "1,234"},
      {-1234.5f, "-1,235"},
      {12345.0f, "12,345"},
      {1e10f, "10,000,000,000"},  // beyond the range of int
      {-3e9f, "-3,000,000,000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatCount(c.value), c.text) << c.value;
  }
}

}  // namespace
