/*
 * Tests the free text rules of the header: trimming of blanks only, 1-based searching with clamped
 * starts, substrings that clamp instead of failing, ASCII-only upper-casing, and Stuff given
 * counts at both ends of the int64_t range.
 */
#include "text/StringHelpers.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace vendral {
namespace {

TEST(FreeTextRules, TrimAndSearchAreSafe) {
    // Only octet 20 is trimmed, so the tab before the last blank stays and ends the result.
    EXPECT_EQ(text::TrimBlanks("  a b \t "), "a b \t");
    EXPECT_EQ(text::TrimBlanks("    "), "");
    EXPECT_EQ(text::TrimLeadingBlanks(" x "), "x ");
    EXPECT_EQ(text::TrimTrailingBlanks(" x "), " x");
    EXPECT_EQ(text::InStr("abcabc", "c"), 3);
    EXPECT_EQ(text::InStr("abcabc", "c", 4), 6);
    EXPECT_EQ(text::InStr("abcabc", "c", 7), 0);
    // A start below 1 counts as 1, so the search starts at "a" and finds the first "c" at position
    // 3.
    EXPECT_EQ(text::InStr("abcabc", "c", -3), 3);
    EXPECT_EQ(text::InStr("abc", ""), 0);  // an empty search never matches
    EXPECT_EQ(text::Left("abc", 5), "abc");
    EXPECT_EQ(text::Left("abc", -1), "");
    EXPECT_EQ(text::Mid("abc", 3, 9), "c");
    // Octet B1 is outside a-z and passes through unchanged.
    EXPECT_EQ(text::AsciiUpper("a\xB1z"), "A\xB1Z");
}

// Counts at the ends of the 64-bit range act as "everything" or "nothing"
// and never overflow on the way.
TEST(FreeTextRules, StuffTakesAnyCount) {
    struct Case {
        int64_t start, remove;
        const char* expected;
    } cases[] = {
        {1, INT64_MAX, "XY"},        {2, INT64_MAX, "aXY"},        {3, INT64_MAX, "abXY"},
        {INT64_MAX, INT64_MAX, "abcXY"}, {INT64_MIN, INT64_MAX, "XYabc"}, {2, INT64_MIN, "aXYbc"},
        {INT64_MAX, 0, "abcXY"},     {INT64_MIN, INT64_MIN, "XYabc"}, {2, 1, "aXYc"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text::Stuff("abc", c.start, c.remove, "XY"), c.expected) << c.start << " " << c.remove;
    EXPECT_EQ(text::Stuff("a", 1, INT64_MAX, "XY"), "XY");
}

}  // namespace
}  // namespace vendral
