#include "text/StringHelpers.h"

#include <gtest/gtest.h>

namespace vendral {
namespace {

TEST(FreeTextRules, TrimAndSearchAreSafe) {
    EXPECT_EQ(text::TrimBlanks("  a b \t "), "a b \t");
    EXPECT_EQ(text::TrimBlanks("    "), "");
    EXPECT_EQ(text::TrimLeadingBlanks(" x "), "x ");
    EXPECT_EQ(text::TrimTrailingBlanks(" x "), " x");
    EXPECT_EQ(text::InStr("abcabc", "c"), 3);
    EXPECT_EQ(text::InStr("abcabc", "c", 4), 6);
    EXPECT_EQ(text::InStr("abcabc", "c", 7), 0);
    EXPECT_EQ(text::InStr("abcabc", "c", -3), 3);
    EXPECT_EQ(text::InStr("abc", ""), 0);  // an empty search never matches
    EXPECT_EQ(text::Left("abc", 5), "abc");
    EXPECT_EQ(text::Left("abc", -1), "");
    EXPECT_EQ(text::Mid("abc", 3, 9), "c");
    EXPECT_EQ(text::AsciiUpper("a\xB1z"), "A\xB1Z");
}

}  // namespace
}  // namespace vendral
