/*
 * Checks how an amount of currency is shortened for display, comparing each listed amount with its
 * exact text.
 */
#include "game/progression/CurrencyStr.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

struct FormatCase {
    int value;
    const char* text;
};

class CurrencyFormatTest : public testing::TestWithParam<FormatCase> {};

TEST_P(CurrencyFormatTest, ShowsTheShortText) {
    EXPECT_EQ(game::CurrencyStr::Format(GetParam().value), GetParam().text);
}

// The tenth is cut, not rounded: 1999 gives 1.9K and 999999 gives 999.9K. A zero tenth is dropped,
// so 1099 is 1K. Negative amounts stay whole, and the largest int reads Max although one less is
// still 2.1B.
INSTANTIATE_TEST_SUITE_P(Amounts, CurrencyFormatTest,
                         testing::Values(FormatCase{0, "0"}, FormatCase{-5, "-5"}, FormatCase{-1500, "-1500"},
                                         FormatCase{999, "999"}, FormatCase{1000, "1K"},
                                         FormatCase{1099, "1K"}, FormatCase{1100, "1.1K"},
                                         FormatCase{1999, "1.9K"}, FormatCase{15500, "15.5K"},
                                         FormatCase{999999, "999.9K"}, FormatCase{1000000, "1M"},
                                         FormatCase{1099999, "1M"}, FormatCase{1250000, "1.2M"},
                                         FormatCase{2147483646, "2.1B"},
                                         FormatCase{std::numeric_limits<int>::max(), "Max"}));

} // namespace
