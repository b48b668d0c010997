#include <gtest/gtest.h>

#include <string>

#include "record/TextTestSupport.h"
#include "record/Utf8MarcRecordClass.h"

namespace vendral {
namespace {

using testing::D;
using testing::kE;
using testing::Modes;
using testing::Oct;

using R = Utf8MarcRecordClass;

TEST(DelimiterSpacing, AddAndRemove) {
    struct Case {
        std::string in, added;
    } const adds[] = {
        {"$aSmith$d1900", "$a Smith $d 1900"},
        {"$a Smith $d 1900", "$a  Smith  $d  1900"},  // blanks are added, not ensured
        {"x$", "x$"},                                  // a final delimiter has no code
        {"$", "$"},
        {"", ""},
        {"$$a", "$  $a "},  // the first one's code is the blank put before the second
        {"ab$cd$ef", "ab $c d $e f"},
    };
    for (const auto& c : adds) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(R::AddSpacesAroundDelimiters(D(c.in)), D(c.added));
    }

    struct RCase {
        std::string in, out;
    } const removes[] = {
        {"x  $a  y  ", "x$ay"},
        {"$a Smith $d 1900", "$aSmith$d1900"},
        {"  $a  ", "$a"},
        {"a b  c", "a b  c"},       // blanks away from delimiters stay
        {"x  $", "x$"},
        {"$", "$"},
        {"", ""},
        {" $  $ a ", "$$a"},
    };
    for (const auto& c : removes) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(R::RemoveSpacesAroundDelimiters(D(c.in)), D(c.out));
    }
    // Removing undoes adding when no blanks were there.
    EXPECT_EQ(R::RemoveSpacesAroundDelimiters(R::AddSpacesAroundDelimiters(D("$aA$bB$cC"))),
              D("$aA$bB$cC"));
    EXPECT_EQ(R::RemoveSpaces(" a b  c "), "abc");
}

TEST(RemoveDelimiters, EachOriginalDelimiterOnce) {
    struct Case {
        std::string in, replacement, out;
    } const cases[] = {
        {"$aSmith$d1900", "", " Smith 1900"},
        {"$aSmith$d1900", " ", " Smith 1900"},
        {"$aSmith$d1900", "$", "$aSmith$d1900"},   // "$" here is the delimiter: taken as "$"
        {"$aSmith$d1900", "|", "|aSmith|d1900"},
        {"$aSmith$d1900", "--", "--aSmith--d1900"},
        {"Smith", "", "Smith"},
        {"Smith$", "", "Smith "},                  // a final delimiter without a code
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in + " / " + c.replacement);
        EXPECT_EQ(R::RemoveDelimiters(D(c.in), D(c.replacement)),
                  c.replacement == "$" ? c.out : D(c.out));
    }
    EXPECT_EQ(R::RemoveDelimiters(D("$aA"), "$"), "$aA");
    // A replacement holding the delimiter is not searched again.
    EXPECT_EQ(R::RemoveDelimiters(D("$aA$bB"), D("[$]")), D("[$]aA[$]bB"));
}

TEST(LeftPadAndRepeats, Table) {
    struct Pad {
        std::string in;
        int16_t length;
        std::string padding, out;
    } const pads[] = {
        {"7", 3, "0", "007"},
        {"12345", 3, "0", "345"},
        {"7", 3, "xy", "xx7"},
        {"", 2, "0", "00"},
        {"7", 0, "0", ""},
        {"7", -4, "0", ""},
        {"7", 3, "", "7"},
        {"abc", 3, " ", "abc"},
    };
    for (const auto& c : pads) {
        SCOPED_TRACE(c.in + " to " + std::to_string(c.length));
        EXPECT_EQ(R::LeftPad(c.in, c.length, c.padding), c.out);
    }
    EXPECT_EQ(R::LeftPad("7", 3), "007");

    struct Rep {
        std::string in, unit, out;
    } const reps[] = {
        {"a   b", " ", "a b"},
        {"a--b", "-", "a-b"},
        {"ababab", "ab", "ab"},
        {"xababyabab", "ab", "xabyab"},
        {"aaaa", "aa", "aa"},
        {"a  b", "", "a  b"},  // nothing to collapse: unchanged
        {"", "", ""},
        {"   ", " ", " "},
    };
    for (const auto& c : reps) {
        SCOPED_TRACE(c.in + " / " + c.unit);
        EXPECT_EQ(R::RemoveRepeatedCharacters(c.in, c.unit), c.out);
    }
    EXPECT_EQ(R::RemoveRepeatedCharacters("a  b"), "a b");
}

TEST(ExtractSubfield, FindsAndContinues) {
    struct Case {
        std::string field, code;
        int32_t start;
        int32_t position;
        std::string text;
    } const cases[] = {
        {"$a Smith $d1900", "a", 1, 3, "Smith"},
        {"$a Smith $d1900", "d", 1, 12, "1900"},
        {"$a Smith $d1900", "x", 1, 0, ""},
        {"$a Smith $d1900", "", 1, 0, ""},
        {"$a Smith $d1900", "$d", 1, 12, "1900"},   // delimiter and code given together
        {"$aOne$aTwo", "a", 3, 8, "Two"},          // continuing after the first
        {"$aOne$aTwo", "a", 8, 0, ""},
        {"$aOne$aTwo", "a", -5, 3, "One"},         // a start below 1 counts as 1
        {"$aOne$aTwo", "a", 999, 0, ""},
        {"$a", "a", 1, 3, ""},
        {"$a   $b", "a", 1, 3, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field + " / " + c.code + " from " + std::to_string(c.start));
        std::string got = "stale";
        EXPECT_EQ(R::ExtractSubfield(D(c.field), D(c.code), got, c.start), c.position);
        EXPECT_EQ(got, c.text);
    }
    // The returned position walks every occurrence.
    std::string field = D("$aA$bx$aB$aC"), got, all;
    for (int32_t at = R::ExtractSubfield(field, "a", got); at != 0;
         at = R::ExtractSubfield(field, "a", got, at))
        all += got;
    EXPECT_EQ(all, "ABC");
}

TEST(Clcl, BothModes) {
    struct Case {
        std::string a, b;
        int32_t octetMode, utf8Mode;
    } const cases[] = {
        {"abc", "abd", 3, 3},
        {"abc", "ab", 0, 0},
        {"abc", "abc", 0, 0},
        {"abc", "", 1, 1},
        {"", "abc", 0, 0},
        {"", "", 0, 0},
        // "é" and "è" share their first octet: octets differ at 3, the character at 2
        {"a" + kE, "a\xC3\xA8", 3, 2},
        {kE + "x", kE + "y", 3, 3},
        // a character cut short in the second text differs from the whole one
        {kE, "\xC3", 0, 1},
    };
    Modes m;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a + " / " + c.b);
        EXPECT_EQ(m.octet.CLCL(c.a, c.b), c.octetMode);
        EXPECT_EQ(m.utf8.CLCL(c.a, c.b), c.utf8Mode);
    }
}

TEST(SubfieldBuilders, DelimAndMake) {
    EXPECT_EQ(R::SfdDelim("a"), D("$a"));
    EXPECT_EQ(R::SfdDelim("abc"), D("$a"));
    EXPECT_EQ(R::SfdDelim(""), D("$"));

    struct Case {
        std::string code, text, result, codeAfter;
    } const cases[] = {
        {" a ", "Smith", "$aSmith", "a"},
        {"$b", "Smith", "$bSmith", "b"},
        {"bc", "Smith", "$bSmith", "b"},
        {"a", "", "", "a"},
        {"   ", "Smith", "", ""},
        {"a", " x ", "$a x ", "a"},   // the text is not trimmed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code + " / " + c.text);
        std::string code = D(c.code);
        EXPECT_EQ(R::SfdMake(code, c.text), D(c.result));
        EXPECT_EQ(code, c.codeAfter);
    }
}

}  // namespace
}  // namespace vendral

namespace vendral {
namespace {

TEST(FirstWordCase, BothModes) {
    struct Case {
        std::string in, lowerOctet, upperOctet, lowerUtf8, upperUtf8;
    } const cases[] = {
        {"$aHello", "$ahello", "$aHello", "$ahello", "$aHello"},
        {"1Hello", "1Hello", "1Hello", "1Hello", "1Hello"},
        {"hELLO", "hELLO", "HELLO", "hELLO", "HELLO"},
        {"(Hello", "(hello", "(Hello", "(hello", "(Hello"},
        {"...the end", "...the end", "...The end", "...the end", "...The end"},
        {"$ 5x", "$ 5x", "$ 5x", "$ 5x", "$ 5x"},            // currency sign stops
        {"+a", "+a", "+a", "+a", "+a"},                    // mathematical sign stops
        {"--", "--", "--", "--", "--"},
        {"", "", "", "", ""},
        {"$", "$", "$", "$", "$"},
        {"$a", "$a", "$a", "$a", "$a"},
        // MARC-8 special letters in octet mode: 178 o slash small <-> 162
        // (in UTF-8 mode a stray octet has no category and is passed over)
        {Oct({178, 'l'}), Oct({178, 'l'}), Oct({162, 'l'}), Oct({178, 'l'}), Oct({178, 'L'})},
        {Oct({185, 'a'}), Oct({185, 'a'}), Oct({185, 'a'}), Oct({185, 'a'}), Oct({185, 'A'})},
        // UTF-8 letters change in UTF-8 mode only; octet mode passes their octets over
        {"\xC3\x89" "cole", "\xC3\x89" "cole", "\xC3\x89" "Cole", "\xC3\xA9" "cole", "\xC3\x89" "cole"},
        {"\xC2\xBF" "que", "\xC2\xBF" "que", "\xC2\xBF" "Que", "\xC2\xBF" "que", "\xC2\xBF" "Que"},
        // Nd stops in UTF-8 mode; octet mode reads A3 as the MARC-8 capital D with stroke
        {"\xD9\xA3" "a", "\xD9\xB3" "a", "\xD9\xA3" "a", "\xD9\xA3" "a", "\xD9\xA3" "a"},
        {"\xD7\x90" "a", "\xD7\x90" "a", "\xD7\x90" "A", "\xD7\x90" "a", "\xD7\x90" "A"},  // Lo passed over
    };
    Modes m;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(m.octet.LCaseFirstWord(D(c.in)), D(c.lowerOctet));
        EXPECT_EQ(m.octet.UCaseFirstWord(D(c.in)), D(c.upperOctet));
        EXPECT_EQ(m.utf8.LCaseFirstWord(D(c.in)), D(c.lowerUtf8));
        EXPECT_EQ(m.utf8.UCaseFirstWord(D(c.in)), D(c.upperUtf8));
    }
}

TEST(FullStopAtTheEnd, BothModes) {
    struct Case {
        std::string heading;
        int16_t octetMode, utf8Mode;
    } const cases[] = {
        {"Smith, John", 1, 1},
        {"Smith, John, 1900.", 2, 2},
        {"Smith, J.", 1, 1},
        {"J.R.R.", 1, 1},
        {"Smith, John, Jr.", 1, 1},
        {"Dept.", 1, 1},
        {"Smith, John.", 3, 3},
        {"", 1, 1},
        {".", 3, 3},
        {"a.", 3, 3},
        {"Co.", 1, 1},          // filled to four: " CO."
        {"Ford Motor Co.", 1, 1},
        {"Smith (Firm), Inc.", 1, 1},
        {"Rome, 44 B.C.", 1, 1},
        {"Rome, 44 b.c.", 1, 1},
        {"$aSmith, John.$d1900.", 2, 2},       // only the last subfield counts
        // Filled to five only in UTF-8 mode, where "esq." becomes " ESQ."
        {"$aSmith, John$cesq.", 3, 1},
        {"$aSmith$c Esq. ", 1, 1},             // does not end with a full stop
        {"$aSmith$cJ.", 3, 3},                 // two octets after the code
        {"X\xC3\x89.", 3, 3},
        {" \xC3\x89.", 3, 1},                  // a capital initial after a blank, in UTF-8 mode only
        {"Smith, \xD9\xA3.", 3, 2},            // an Arabic-Indic digit in UTF-8 mode
    };
    Modes m;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heading);
        EXPECT_EQ(m.octet.IsTheFullStopAtTheEndProbablyIntegral(D(c.heading)), c.octetMode);
        EXPECT_EQ(m.utf8.IsTheFullStopAtTheEndProbablyIntegral(D(c.heading)), c.utf8Mode);
    }
}

}  // namespace
}  // namespace vendral
