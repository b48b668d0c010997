/*
 * Tests heading normalisation under each character set and scheme. One group runs every octet of
 * the single-octet tables, in line groups, between two letters under V, M and O. Other groups
 * cover escapes, delimiters, Greek runs and the final blank handling. UTF-8 text is checked under
 * both schemes. Further tests cover the scheme setter and its error, the subfield rows per format
 * and tag, whole-field results in schemes P and V with the returned subfields, and nonfiling
 * removal by indicator and by marks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record/TextTestSupport.h"
#include "record/Utf8MarcRecordClass.h"

namespace vendral {
namespace {

using testing::D;
using testing::Oct;

// Both ends of the range are included.
std::string Range(int from, int to) {
    std::string s;
    for (int c = from; c <= to; ++c) s.push_back(static_cast<char>(c));
    return s;
}

// Every octet of a table line between two letters, so that the result shows
// whether the octets were kept, spelt out, blanked or deleted: a line of
// blanks gives "X Y", a deleted line "XY". Letters themselves are checked on
// their own line.
struct TableLine {
    const char* what;
    std::string octets;
    // Outputs are listed octet by octet, before blank runs are collapsed.
    std::string v;      // each octet's output under the V layout, concatenated
    std::string marc8;  // the same under M and O
};

std::string Repeat(const std::string& s, size_t n) {
    std::string out;
    for (size_t i = 0; i < n; ++i) out += s;
    return out;
}

TEST(NormStringSingleOctet, OneRowPerTableLine) {
    const std::string controls = Range(0x00, 0x1A) + Range(0x1C, 0x1E);
    const std::string blanks = Oct({0x20, 0x21, 0x22, 0x24, 0x25, 0x28, 0x29, 0x2A, 0x2C, 0x2D,
                                       0x2E, 0x2F, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40,
                                       0x5C, 0x7B, 0x7D});
    const std::string dropped = Oct({0x27, 0x5B, 0x5D, 0x5E, 0x5F, 0x60, 0x7C, 0x7E, 0x7F});
    // 0x87 is left out here because it has its own line: it becomes a blank in V only.
    const std::string high = Range(0x80, 0x86) + Range(0x88, 0x9F);
    const std::vector<TableLine> lines = {
        {"controls", controls, Repeat(" ", controls.size()), ""},
        {"punctuation to blank", blanks, Repeat(" ", blanks.size()), Repeat(" ", blanks.size())},
        {"kept signs", "#&+", "#&+", "#&+"},
        {"deleted punctuation", dropped, "", ""},
        {"digits and capitals", Range(0x30, 0x39) + Range(0x41, 0x5A),
         Range(0x30, 0x39) + Range(0x41, 0x5A), Range(0x30, 0x39) + Range(0x41, 0x5A)},
        {"small letters", Range(0x61, 0x7A), Range(0x41, 0x5A), Range(0x41, 0x5A)},
        {"80-86 88-9F", high, "", ""},
        {"87", Oct({0x87}), " ", ""},
        {"A0", Oct({0xA0}), "L", ""},
        {"A1 B1", Oct({0xA1, 0xB1}), "LL", "LL"},
        {"A2 B2 AC BC", Oct({0xA2, 0xB2, 0xAC, 0xBC}), "OOOO", "OOOO"},
        {"A3 B3 BA", Oct({0xA3, 0xB3, 0xBA}), "DDD", "DDD"},
        {"A4 B4", Oct({0xA4, 0xB4}), "THTH", "THTH"},
        {"A5 B5", Oct({0xA5, 0xB5}), "AEAE", "AEAE"},
        {"A6 B6", Oct({0xA6, 0xB6}), "OEOE", "OEOE"},
        {"A7 A8 AE B0 B7 BB", Oct({0xA7, 0xA8, 0xAE, 0xB0, 0xB7, 0xBB}), "", ""},
        {"A9 flat", Oct({0xA9}), Oct({0xA9}), Oct({0xA9})},
        {"AA B9", Oct({0xAA, 0xB9}), "  ", "  "},
        {"AB", Oct({0xAB}), " ", ""},
        {"AD BD", Oct({0xAD, 0xBD}), "UU", "UU"},
        {"AF", Oct({0xAF}), "A", ""},
        {"B8", Oct({0xB8}), "I", "I"},
        {"BE", Oct({0xBE}), "B", "L"},
        {"BF", Oct({0xBF}), "G", ""},
        {"C0-C9", Range(0xC0, 0xC9), "0123456789", "L"},
        {"CA-CD", Range(0xCA, 0xCD), "    ", ""},
        {"CE CF", Oct({0xCE, 0xCF}), "", ""},
        {"D0-D9", Range(0xD0, 0xD9), "0123456789", ""},
        {"DA-DD", Range(0xDA, 0xDD), "    ", ""},
        {"DE-FF", Range(0xDE, 0xFF), "", ""},
    };
    Utf8MarcRecordClass r;
    // M and O share the Marc8 table, so both are checked against the marc8 column.
    for (const char* set : {"V", "M", "O"}) {
        r.CharacterSetOut(set);
        const bool v = std::string(set) == "V";
        for (const auto& line : lines) {
            SCOPED_TRACE(::testing::Message() << set << ": " << line.what);
            // The octets sit between X and Y. The expectation is collapsed, so thirty control
            // blanks under V give "X Y" and a deleted line gives "XY".
            std::string expected = "X" + (v ? line.v : line.marc8) + "Y";
            // The finish collapses blank runs.
            std::string collapsed;
            for (char c : expected)
                if (!(c == ' ' && !collapsed.empty() && collapsed.back() == ' ')) collapsed += c;
            EXPECT_EQ(r.NormString("X" + line.octets + "Y"), collapsed);
        }
    }
}

TEST(NormStringSingleOctet, EscapesDelimitersAndFinish) {
    struct Case {
        const char* set;
        std::string in;
        bool trim;
        std::string expected;
    } const cases[] = {
        {"V", "Smith, John", true, "SMITH JOHN"},
        {"M", "Smith, John", true, "SMITH JOHN"},
        {"O", "Smith, John", true, "SMITH JOHN"},
        {"M", " Smith,  John. ", false, " SMITH JOHN "},
        {"M", " Smith,  John. ", true, "SMITH JOHN"},
        {"V", "", true, ""},
        {"V", "   ", false, " "},
        // a delimiter gives a blank and swallows its code
        {"M", "x\x1F" "ay", true, "X Y"},
        {"M", "\x1F" "a", true, ""},
        {"M", "abc\x1F", true, "ABC"},
        // Greek symbols spell alpha, beta, gamma; other octets vanish
        {"M", Oct({0x1B, 'g', 'a', 'b', 'c', 0x1B, 's', 'x'}), true, "ABGX"},
        {"M", Oct({0x1B, 'g', 'a', 'z', 'c', 'd'}), true, "AG"},
        {"M", Oct({0x1B, 'g', 'b', 0x1F, 'a', 'q'}), true, "B Q"},
        // the second octet of a two-octet designation is read as text
        {"M", Oct({0x1B, '(', 'B', 'x'}), true, "BX"},
        {"V", Oct({0x1B, 'p', 0xC2}), true, "2"},
        // escape or Greek run cut short by the end
        {"M", Oct({'a', 0x1B}), true, "A"},
        {"M", Oct({'a', 0x1B, 'g'}), true, "A"},
        {"M", Oct({0x1B, 'g', 'a', 0x1B}), true, "A"},
        // a Greek run ends at the next escape, which is skipped with its designation
        {"M", Oct({0x1B, 'g', 'a', 0x1B, 'g', 'b'}), true, "AB"},
        {"V", Oct({0xA4}), true, "TH"},
        {"V", Oct({0xC2}), true, "2"},
        {"M", Oct({0xC2, 0xC0}), true, ""},
        {"M", Oct({0xC1}), true, "L"},
    };
    Utf8MarcRecordClass r;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.set << ": \"" << c.in << '"');
        r.CharacterSetOut(c.set);
        EXPECT_EQ(r.NormString(c.in, c.trim), c.expected);
    }
}

}  // namespace
}  // namespace vendral

namespace vendral {
namespace {

TEST(NormStringUtf8, CharacterByCharacter) {
    Utf8MarcRecordClass r;
    r.CharacterSetOut("U");
    struct Case {
        std::string in;
        bool trim;
        std::string v, p;  // under scheme V, under scheme P
    } const cases[] = {
        {"Smith, John", true, "SMITH JOHN", "SMITH JOHN"},
        {"x$ay", true, "XAY", "X$AY"},           // the delimiter is one more character
        {"$a", true, "A", "$A"},
        // a mark after its letter goes; a precomposed letter is not spelt out
        {"e\xCC\x81te\xCC\x81", true, "ETE", "ETE"},
        {"\xC3\xA9t\xC3\xA9", true, "T", "T"},
        {" Smith,  John. ", false, " SMITH JOHN ", " SMITH JOHN "},
        {"", true, "", ""},
        {"\xC2\x98The \xC2\x9CTitle", true, "THE TITLE", "THE TITLE"},  // non-sort marks vanish
        {"a\xE2\x82", true, "A", "A"},            // cut short by the end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        // Each case sets the scheme through the public setter before calling NormString, so
        // CharHelper follows it.
        r.NormalizationScheme("V");
        EXPECT_EQ(r.NormString(D(c.in), c.trim), D(c.v));
        r.NormalizationScheme("P");
        EXPECT_EQ(r.NormString(D(c.in), c.trim), D(c.p));
    }
    // The same text in single-octet M: the delimiter is a blank and swallows its code.
    Utf8MarcRecordClass m;
    m.CharacterSetOut("M");
    EXPECT_EQ(m.NormString(D("x$ay")), "X Y");
}

TEST(NormalizationScheme, SetterTrimsFoldsAndRefuses) {
    Utf8MarcRecordClass r;
    // A fresh record reports V.
    EXPECT_EQ(r.NormalizationScheme(), "V");
    struct Case {
        std::string value;
        bool accepted;
        std::string after;
    } const cases[] = {
        {" p", true, "P"}, {"v", true, "V"}, {"Pxyz", true, "P"}, {"X", false, "P"},
        {"", false, "P"},  {"   ", false, "P"}, {"V ", true, "V"}, {"\tP", false, "V"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("'" + c.value + "'");
        if (c.accepted) {
            EXPECT_NO_THROW(r.NormalizationScheme(c.value));
        } else {
            try {
                r.NormalizationScheme(c.value);
                ADD_FAILURE() << "accepted";
            } catch (const MarcClassError& e) {
                // A refusal reports code 380 from source "MarcClass" with the message text.
                EXPECT_EQ(e.code(), 380);
                EXPECT_STREQ(e.source(), "MarcClass");
                EXPECT_STREQ(e.what(), "Invalid value for NormalizationScheme property");
            }
        }
        EXPECT_EQ(r.NormalizationScheme(), c.after);
    }
}

TEST(ListSubfieldsForNormalization, Rows) {
    struct Case {
        const char* format;
        const char* tag;
        const char* codes;
    } const cases[] = {
        {"A", "100", "abcdfgklmnoprsqtvxyz"}, {"A", "700", "abcdfgklmnoprsqtvxyz"},
        {"A", "410", "abcdfgklmnoprstvxyz"},  {"A", "511", "acdefgklnpsqtvxyz"},
        {"A", "730", "adfgklmnoprstvxyz"},    {"A", "450", "abcdvxyz"},
        {"A", "151", "avxyz"},                {"A", "755", "abvxyz"},
        {"A", "180", "vxyz"},                 {"A", "485", "vxyz"},
        {"A", "782", "vxyz"},                 {"A", "600", "abcdefghijklmnopqrstuvwxyz"},
        {"A", "200", "abcdefghijklmnopqrstuvwxyz"}, {"A", "1000", "abcdefghijklmnopqrstuvwxyz"},
        {"B", "100", "abcdfgklmnoprsqt"},     {"S", "600", "abcdfgklmnoprsqtvxyz"},
        {"M", "810", "abcdfgklmnoprst"},      {"U", "611", "acdefgklnpsqtvxyz"},
        {"D", "440", "adfgklmnoprst"},        {"F", "490", "adfgklmnoprst"},
        {"P", "630", "adfgklmnoprstvxyz"},    {"B", "430", "abcdefghijklmnopqrstuvwxyz"},
        {"B", "245", "abnp"},                 {"B", "740", "abnp"},
        {"B", "650", "abcdvxyz"},             {"B", "651", "avxyz"},
        {"B", "655", "abvxyz"},               {"B", "690", "abcdefghijklmnopqrstuvwxyzvxyz"},
        {"B", "500", "abcdfgklmnoprsqt"},     {"B", "520", "abcdefghijklmnopqrstuvwxyz"},
        {"H", "100", "abcdefghijklmnopqrstuvwxyz"}, {"Q", "650", "abcdefghijklmnopqrstuvwxyz"},
        {"b", "100", "abcdefghijklmnopqrstuvwxyz"}, {"", "", "abcdefghijklmnopqrstuvwxyz"},
        {"BD", "100", "abcdefghijklmnopqrstuvwxyz"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + c.tag);
        EXPECT_EQ(Utf8MarcRecordClass::ListSubfieldsForNormalization(c.format, c.tag), c.codes);
    }
}

TEST(NormalizeWholeField, SchemesPAndV) {
    struct Case {
        const char* format;
        const char* tag;
        std::string indicators, field, p, v, returned;
    } const cases[] = {
        {"B", "100", "1 ", "$aSmith, John,$d1950-", "$aSMITH, JOHN$d1950", "SMITH JOHN 1950",
         "$aSmith, John,$d1950-"},
        {"B", "100", "1 ", "$aSmith,", "$aSMITH", "SMITH", "$aSmith,"},
        {"B", "100", "1 ", "$aSmith, John, Jr.", "$aSMITH, JOHN JR", "SMITH JOHN JR",
         "$aSmith, John, Jr."},
        {"B", "100", "1 ", "", "$a", "", "$a"},
        {"B", "245", "14", "$aThe title", "$aTITLE", "TITLE", "$aTitle"},
        {"B", "245", "14", "$aThe title /$cby me.", "$aTITLE", "TITLE", "$aTitle /"},
        // only the first $a loses characters by count
        {"B", "245", "04", "$aThe title$aThe end", "$aTITLE$aTHE END", "TITLE THE END",
         "$aTitle$aThe end"},
        // subfields before the first $a are left out
        {"B", "650", " 0", "$6880-01$aCats$xFood$2lcsh$zUtah$wx", "$aCATS$xFOOD$zUTAH",
         "CATS FOOD UTAH", "$aCats$xFood$zUtah"},
        // a field without $a starts with its first subfield's code
        {"B", "655", " 7", "$bBee$vStories$2gsafd", "$bBEE$vSTORIES", "BEE STORIES",
         "$bBee$vStories"},
        {"B", "650", " 0", "$cNot$dInterest", "$cNOT$dINTEREST", "NOT INTEREST",
         "$cNot$dInterest"},
        // a control field is one piece with code a
        {"B", "001", "  ", "ocm12345 ", "$aOCM12345", "OCM12345", "$aocm12345"},
        // blanks around delimiters and codes are trimmed
        {"B", "100", "0 ", "  $a  Smith ,  J  $d  1900 ", "$aSMITH, J$d1900", "SMITH J 1900",
         "$aSmith ,  J$d1900"},
        {"B", "100", "0 ", "$aSmith$", "$aSMITH", "SMITH", "$aSmith"},
        {"B", "100", "0 ", "$", "", "", ""},
        {"B", "100", "0 ", "$a", "$a", "", "$a"},
        {"A", "130", " 4", "$aThe Bible$xCriticism", "$aBIBLE$xCRITICISM", "BIBLE CRITICISM",
         "$aBible$xCriticism"},
        {"H", "852", "  ", "$aDLC$hQA76", "$aDLC$hQA76", "DLC QA76", "$aDLC$hQA76"},
    };
    Utf8MarcRecordClass r;
    r.CharacterSetOut("M");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " " + c.field);
        // returned is filled with "stale" first to show that the call clears it before appending.
        std::string returned = "stale";
        EXPECT_EQ(r.NormalizeWholeField("P", c.format, c.tag, c.indicators, D(c.field), returned),
                  D(c.p));
        EXPECT_EQ(returned, D(c.returned));
        returned = "stale";
        // V results carry no delimiters, so they are compared as written.
        EXPECT_EQ(r.NormalizeWholeField("V", c.format, c.tag, c.indicators, D(c.field), returned),
                  c.v);
        EXPECT_EQ(returned, D(c.returned));
    }
    // Anything but exactly "P" is scheme V; the record's own scheme comes back.
    r.NormalizationScheme("P");
    // A lowercase "p" selects scheme V, and the record keeps its own P afterwards.
    EXPECT_EQ(r.NormalizeWholeField("p", "B", "100", "1 ", D("$aSmith, John")), "SMITH JOHN");
    EXPECT_EQ(r.NormalizationScheme(), "P");
    r.NormalizationScheme("V");
    EXPECT_EQ(r.NormalizeWholeField("P", "B", "100", "1 ", D("$aSmith, John")), D("$aSMITH, JOHN"));
    EXPECT_EQ(r.NormalizationScheme(), "V");
}

TEST(NormalizeWholeField, Utf8ModeKeepsDelimitersThroughTheCharacterObject) {
    Utf8MarcRecordClass r;
    r.CharacterSetOut("U");
    std::string returned;
    EXPECT_EQ(r.NormalizeWholeField("P", "B", "100", "1 ", D("$aSmi\xCC\x82th, Jo\xCC\x88hn,$d1950-"),
                                    returned),
              D("$aSMITH, JOHN$d1950"));
    EXPECT_EQ(r.NormalizeWholeField("V", "B", "100", "1 ", D("$aSmi\xCC\x82th, Jo\xCC\x88hn,$d1950-")),
              "SMITH JOHN 1950");
    // The character object's scheme is restored with the record's.
    EXPECT_EQ(r.NormString(D("a$b")), "AB");
    r.NormalizationScheme("P");
    // After a V call on a P record, CharHelper must be back on P, which keeps the delimiter.
    r.NormalizeWholeField("V", "B", "100", "1 ", D("$ax"));
    EXPECT_EQ(r.NormString(D("a$b")), D("A$B"));
}

TEST(RemoveNonfilingCharacters, ByIndicatorAndByMarks) {
    const std::string b88 = "\x88", e89 = "\x89", b98 = "\xC2\x98", e9c = "\xC2\x9C";
    struct Case {
        bool utf8;
        const char* format;
        const char* tag;
        std::string indicators, field, result, indicatorsAfter;
    } const cases[] = {
        {false, "B", "245", "14", "The title", "Title", "10"},
        {false, "B", "245", "14", "$6880-01$aThe title$bsub", "$6880-01$aTitle$bsub", "10"},
        {false, "B", "130", "4 ", "The Bible", "Bible", "0 "},
        {false, "B", "245", "1 ", "The title", "The title", "10"},   // blank counts 0, still set
        {false, "B", "245", "1x", "The title", "The title", "10"},
        {false, "B", "245", "19", "Short", "", "10"},                 // runs out: all removed
        {false, "B", "100", "14", "The title", "The title", "14"},   // not listed
        {false, "H", "245", "14", "The title", "The title", "14"},
        {false, "Q", "630", "4 ", "The x", "X", "0 "},
        {false, "A", "130", " 4", "Les Miserables", "Miserables", " 0"},
        {false, "A", "245", " 4", "The title", "The title", " 4"},
        {false, "B", "245", "1", "The title", "The title", "10"},    // short indicators grow
        {false, "B", "245", "", "The title", "The title", "0"},
        {false, "B", "", "14", "The title", "The title", "14"},      // an empty tag is no entry
        {false, "B", "30:", "14", "The title", "The title", "14"},
        {false, "B", "245", "14", "", "", "10"},
        // non-sort marks win over the indicator, even when the end mark is missing
        {false, "B", "245", "10", b88 + "The " + e89 + "title", "Title", "10"},
        {false, "B", "245", "14", "  " + b88 + "Le " + e89 + "monde", "Monde", "14"},
        {false, "B", "245", "14", b88 + "The title", b88 + "The title", "14"},
        {false, "B", "100", "  ", "x" + b88 + "The " + e89 + "end", "x" + b88 + "The " + e89 + "end", "  "},
        {true, "B", "245", "10", b98 + "The " + e9c + "title", "Title", "10"},
        {true, "B", "245", "10", b98 + "The title", b98 + "The title", "10"},
        // each mode knows only its own marks
        {true, "B", "245", "10", b88 + "The " + e89 + "title", b88 + "The " + e89 + "title", "10"},
        {false, "B", "245", "10", b98 + "The " + e9c + "title", b98 + "The " + e9c + "title", "10"},
        // counts are characters in UTF-8 mode, octets otherwise
        {true, "B", "245", "03", "L\xC3\xA9 \xC3\xA9t\xC3\xA9", "\xC3\x89t\xC3\xA9", "00"},
        {false, "B", "245", "03", "L\xC3\xA9 \xC3\xA9t\xC3\xA9", " \xC3\xA9T\xC3\xA9", "00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " '" + c.indicators + "' " + c.field);
        // Each case uses a fresh record so that UTF-8 mode cannot carry over, and the indicators
        // are copied because the call rewrites them.
        Utf8MarcRecordClass r;
        if (c.utf8) r.CharacterSetOut("U");
        std::string indicators = c.indicators;
        // "03" in UTF-8 mode removes three characters, "Lé ", leaving "été" with its first letter
        // made a capital. In octet mode it removes three octets and leaves " été".
        EXPECT_EQ(r.RemoveNonfilingCharacters(c.format, c.tag, indicators, D(c.field)), D(c.result));
        EXPECT_EQ(indicators, c.indicatorsAfter);
    }
}

}  // namespace
}  // namespace vendral
