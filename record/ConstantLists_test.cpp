/*
 * Pins the constant lists of Utf8MarcRecordClass octet by octet, reading them from a newly made
 * record through RecordClassTestAccess. Character lists and templates are compared with literal
 * codes. Mark lists are checked by size and sample slices, then rebuilt from one table of MARC-8
 * octet, UTF-8 octets and class, so the class lists and the UTF-8 above and below lists must agree
 * with each other and with that table. The screen-font test checks how the two 34-octet tables
 * pair by position. The template test checks each 008 template's length and every non-blank
 * position after 05.
 */
#include "record/RecordClassTestAccess.h"
#include "record/Utf8MarcRecordClass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vendral {
namespace {

// Each int becomes one octet, so codes above 127 give the same high octets that the constant lists
// store.
std::string Codes(std::initializer_list<int> codes) {
    std::string out;
    for (int c : codes) out += static_cast<char>(c);
    return out;
}

// The three class digits that follow a mark in a class list; "" when absent.
std::string ClassOf(const std::string& list, const std::string& mark) {
    // Takes the first match only. A missing mark gives "", and a match too near the end gives
    // fewer than three characters, which the size checks catch.
    const size_t at = list.find(mark);
    return at == std::string::npos ? std::string() : list.substr(at + mark.size(), 3);
}

TEST(ConstantLists, CharacterLists) {
    Utf8MarcRecordClass r;
    RecordClassTestAccess a(r);
    EXPECT_EQ(a.CurrencyCharacters(), "$" + Codes({185}));
    EXPECT_EQ(a.MathCharacters(), "+-=" + Codes({171}));
    EXPECT_EQ(a.SpecialCapitalLetters(), Codes({161, 162, 163, 164, 165, 166, 172, 173}));
    EXPECT_EQ(a.SpecialSmallLetters(), Codes({177, 178, 179, 180, 181, 182, 188, 189}));
    EXPECT_EQ(a.QuoteCharacter(), "\"");
    EXPECT_EQ(a.NormalizationConstants(), Codes({161, 162, 163, 164, 165, 166, 172, 173, 193, 175, 190, 191, 192,
                                                 194, 195, 196, 197, 198, '{', 202, 203, 204, 205}));
    EXPECT_EQ(a.NormalizationConstantsSecond(), Codes({185, 186, 169}));
    // These are the unsigned values of normalization constants 12 to 17.
    EXPECT_EQ(a.NormalizationConstantCodes(), (std::vector<int>{192, 194, 195, 196, 197, 198}));
    EXPECT_EQ(a.VGreek(), Codes({175, 190, 191}));
    EXPECT_EQ(a.VSuperscripts(), Codes({192, 193, 194, 195, 196, 197, 198, 199, 200, 201, 202, 203, 204, 205}));
    EXPECT_EQ(a.VSubscripts(), Codes({208, 209, 210, 211, 212, 213, 214, 215, 216, 217, 218, 219, 220, 221}));
    const std::vector<std::pair<std::string, int>> layout = {
        {a.LayoutLScript(), 193}, {a.LayoutLScriptOclc(), 190}, {a.LayoutDegree(), 192},
        {a.LayoutPressing(), 194}, {a.LayoutCopyright(), 195}, {a.LayoutSharp(), 196},
        {a.LayoutQuestionInverted(), 197}, {a.LayoutExclamationInverted(), 198}};
    for (const auto& [octet, code] : layout) EXPECT_EQ(octet, Codes({code}));
}

TEST(ConstantLists, CombiningMarksAndTheirClasses) {
    Utf8MarcRecordClass r;
    RecordClassTestAccess a(r);
    EXPECT_EQ(a.Marc8MarksAbove(), Codes({0xE2, 0xEE, 0xEA, 0xE6, 0xEF, 0xE3, 0xFE, 0xED, 0xE7, 0xE1, 0xE9, 0xEB,
                                          0xEC, 0xE5, 0xE0, 0xE4, 0xFA, 0xFB, 0xE8}));
    EXPECT_EQ(a.Marc8MarksBelow(), Codes({0xF0, 0xF8, 0xF4, 0xF2, 0xF3, 0xF7, 0xF1, 0xF6, 0xF5, 0xF9}));
    // 42 octets: the two ligature halves and two double-tilde halves take three octets each, and
    // the other fifteen marks take two. Below, ten two-octet marks give 20.
    EXPECT_EQ(a.Utf8MarksAbove().size(), 42u);
    EXPECT_EQ(a.Utf8MarksBelow().size(), 20u);
    EXPECT_EQ(a.Utf8MarksAbove().substr(0, 4), "\xCC\x81\xCC\x8B");                 // acute, double acute
    // Eleven two-octet marks come before the left ligature half, so it starts at 22 and the right
    // half at 25.
    EXPECT_EQ(a.Utf8MarksAbove().substr(22, 6), "\xEF\xB8\xA0\xEF\xB8\xA1");         // ligature halves
    // Nine two-octet marks come before it, which puts it at 18.
    EXPECT_EQ(a.Utf8MarksBelow().substr(18, 2), "\xCC\xAE");                          // upadhmaniya
    EXPECT_EQ(a.Marc8MarkClasses().size(), 116u);
    // Each of the 29 marks adds its octets and three class digits: 29 × 4 = 116 in MARC-8, and 29
    // × 3 plus the 62 UTF-8 mark octets here.
    EXPECT_EQ(a.Utf8MarkClasses().size(), 29u * 3 + 42 + 20);

    // Every mark of the two lists has one class, the same in both forms.
    const std::string marc8 = a.Marc8MarksAbove() + a.Marc8MarksBelow();
    // A size of 3 proves the mark is present with a full class after it.
    for (char m : marc8) EXPECT_EQ(ClassOf(a.Marc8MarkClasses(), std::string(1, m)).size(), 3u);
    struct Case {
        std::string marc8, utf8, cls;
    };
    // Covers each class value found in the lists and includes a mark whose UTF-8 form is three
    // octets.
    const Case cases[] = {
        {"\xED", "\xCC\x95", "232"},          // high comma off centre
        {"\xF0", "\xCC\xA7", "202"},          // cedilla
        {"\xF1", "\xCC\xA8", "202"},          // right hook
        {"\xFA", "\xEF\xB8\xA2", "230"},      // double tilde, left half
        {"\xF9", "\xCC\xAE", "220"},          // upadhmaniya
        {"\xE2", "\xCC\x81", "230"},          // acute
        {"\xFE", "\xCC\x93", "230"},          // high comma centred
        {"\xF6", "\xCC\xB2", "220"},          // underscore
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClassOf(a.Marc8MarkClasses(), c.marc8), c.cls);
        EXPECT_EQ(ClassOf(a.Utf8MarkClasses(), c.utf8), c.cls);
    }
}

// The translators find a mark's class by its place in these lists, and the
// screen-font display pairs its tables position by position, so a slip of
// order anywhere inside them matters: every octet is pinned.
TEST(ConstantLists, EveryOctetOfTheOrderedLists) {
    Utf8MarcRecordClass r;
    RecordClassTestAccess a(r);
    // One row per mark: its MARC-8 octet, its UTF-8 octets and its class, ordered as in the class
    // lists.
    struct Mark {
        int marc8;
        std::initializer_list<int> utf8;
        const char* cls;
    };
    // In the order of the class lists.
    const Mark marks[] = {
        {0xE0, {0xCC, 0x89}, "230"},       {0xE1, {0xCC, 0x80}, "230"},       {0xE2, {0xCC, 0x81}, "230"},
        {0xE3, {0xCC, 0x82}, "230"},       {0xE4, {0xCC, 0x83}, "230"},       {0xE5, {0xCC, 0x84}, "230"},
        {0xE6, {0xCC, 0x86}, "230"},       {0xE7, {0xCC, 0x87}, "230"},       {0xE8, {0xCC, 0x88}, "230"},
        {0xE9, {0xCC, 0x8C}, "230"},       {0xEA, {0xCC, 0x8A}, "230"},       {0xEB, {0xEF, 0xB8, 0xA0}, "230"},
        {0xEC, {0xEF, 0xB8, 0xA1}, "230"}, {0xED, {0xCC, 0x95}, "232"},       {0xEE, {0xCC, 0x8B}, "230"},
        {0xEF, {0xCC, 0x90}, "230"},       {0xF0, {0xCC, 0xA7}, "202"},       {0xF1, {0xCC, 0xA8}, "202"},
        {0xF2, {0xCC, 0xA3}, "220"},       {0xF3, {0xCC, 0xA4}, "220"},       {0xF4, {0xCC, 0xA5}, "220"},
        {0xF5, {0xCC, 0xB3}, "220"},       {0xF6, {0xCC, 0xB2}, "220"},       {0xF7, {0xCC, 0xA6}, "220"},
        {0xF8, {0xCC, 0x9C}, "220"},       {0xF9, {0xCC, 0xAE}, "220"},       {0xFA, {0xEF, 0xB8, 0xA2}, "230"},
        {0xFB, {0xEF, 0xB8, 0xA3}, "230"}, {0xFE, {0xCC, 0x93}, "230"},
    };
    std::string marc8Classes, utf8Classes;
    // Expected class lists are built from the table, so the table's order is the reference for
    // both forms.
    for (const Mark& m : marks) {
        marc8Classes += Codes({m.marc8}) + m.cls;
        utf8Classes += Codes(m.utf8) + m.cls;
    }
    // The UTF-8 mark lists in the order of their MARC-8 twins.
    auto utf8Of = [&](const std::string& marc8List) {
        // Maps each MARC-8 octet to its UTF-8 twin by scanning the table. The expected UTF-8 lists
        // thus follow the order of the MARC-8 lists, which CombiningMarksAndTheirClasses pins.
        std::string out;
        for (unsigned char octet : marc8List)
            for (const Mark& m : marks)
                if (m.marc8 == octet) out += Codes(m.utf8);
        return out;
    };
    struct Case {
        const char* name;
        std::string actual, expected;
    };
    // The expected ScreenFontVCodes ends with 31 and '|', the delimiter and fill that
    // BuildScreenFontAndLayoutLists appends.
    const Case cases[] = {
        {"Marc8MarkClasses", a.Marc8MarkClasses(), marc8Classes},
        {"Utf8MarkClasses", a.Utf8MarkClasses(), utf8Classes},
        {"Utf8MarksAbove", a.Utf8MarksAbove(), utf8Of(a.Marc8MarksAbove())},
        {"Utf8MarksBelow", a.Utf8MarksBelow(), utf8Of(a.Marc8MarksBelow())},
        {"ScreenFontCodes", a.ScreenFontCodes(),
         Codes({193, 194, 196, 145, 146, 147, 148, 149, 150, 151, 152, 153, 144, 157, 156, 154, 155,
                129, 130, 131, 132, 133, 134, 135, 136, 137, 128, 140, 141, 138, 139, 190, 223, 252})},
        {"ScreenFontVCodes", a.ScreenFontVCodes(),
         Codes({175, 190, 191, 209, 210, 211, 212, 213, 214, 215, 216, 217, 208, 218, 219, 220, 221,
                193, 194, 195, 196, 197, 198, 199, 200, 201, 192, 202, 203, 204, 205, 160, 31, '|'})},
        {"ScreenFontLegend", a.ScreenFontLegend(),
         Codes({175}) + "[alpha] " + Codes({190}) + "[beta] " + Codes({191}) + "[gamma] " + Codes({146}) +
             "(p) " + Codes({147}) + "(c) " + Codes({148}) + "# " + Codes({149}) + "? " + Codes({150}) + "! " +
             Codes({144, 128}) + " "},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
}

TEST(ConstantLists, ScreenFontTables) {
    Utf8MarcRecordClass r;
    RecordClassTestAccess a(r);
    // ASSERT stops the test before the indexing below if either table is short.
    ASSERT_EQ(a.ScreenFontCodes().size(), 34u);
    ASSERT_EQ(a.ScreenFontVCodes().size(), 34u);
    // The delimiter's V code stands at place 33 and shows as 223; the fill as 252.
    EXPECT_EQ(a.ScreenFontVCodes()[32], '\x1F');
    EXPECT_EQ(a.ScreenFontCodes()[32], '\xDF');
    EXPECT_EQ(a.ScreenFontVCodes()[33], '|');
    EXPECT_EQ(a.ScreenFontCodes()[33], '\xFC');
    EXPECT_EQ(a.ScreenFontVCodes().substr(0, 4), Codes({175, 190, 191, 209}));
    EXPECT_EQ(a.ScreenFontCodes().substr(0, 4), Codes({193, 194, 196, 145}));
    // Eight entries of screen octet, text and blank, then two octets and a blank:
    // 9+8+9+5+5+3+3+3+3 = 48, so the last three octets start at 45.
    EXPECT_EQ(a.ScreenFontLegend().size(), 48u);
    EXPECT_EQ(a.ScreenFontLegend().substr(0, 9), Codes({175}) + "[alpha] ");
    EXPECT_EQ(a.ScreenFontLegend().substr(45), Codes({144, 128}) + " ");
    EXPECT_EQ(a.ScreenFontDelimiter(), Codes({223}));
}

TEST(ConstantLists, NewRecordTemplates) {
    Utf8MarcRecordClass r;
    RecordClassTestAccess a(r);
    EXPECT_EQ(a.DefaultLeader(), "00000n    2200000n  4500");
    struct Case {
        const char* format;
        size_t length;
        // length is the full template size; at lists 0-based positions with the text expected at
        // each.
        std::vector<std::pair<size_t, std::string>> at;  // 0-based position, text there
    };
    const Case cases[] = {
        {"A", 40, {{6, "n|"}, {9, "aaannaabn"}, {28, "|n ana"}, {39, "d"}}},
        {"B", 40, {{6, "n"}, {29, "000 0"}, {39, "d"}}},
        {"D", 40, {{6, "n"}, {26, "|"}, {30, "000 0"}, {39, "d"}}},
        {"F", 40, {{6, "n"}, {18, "|||"}, {33, "|"}, {39, "d"}}},
        {"H", 32, {{6, "uu"}, {12, "8"}, {16, "1001uu"}, {25, "0000000"}}},
        {"M", 40, {{6, "n"}, {18, "|||"}, {39, "d"}}},
        {"P", 40, {{6, "n"}, {25, "|"}, {31, "0"}, {39, "d"}}},
        {"Q", 14, {{6, "aaaaaaaa"}}},
        {"S", 40, {{6, "n"}, {19, "|"}, {29, "0"}, {39, "d"}}},
        {"U", 32, {{6, "0u"}, {12, "0"}, {16, "1001aa"}, {25, "0000000"}}},
        {"W", 15, {{6, "uuuuuuunk"}}},
    };
    for (const Case& c : cases) {
        const std::string t = a.Fixed008Template(c.format);
        EXPECT_EQ(t.size(), c.length) << c.format;
        size_t nonBlank = 0;
        for (const auto& [pos, text] : c.at) {
            EXPECT_EQ(t.substr(pos, text.size()), text) << c.format << " at " << pos;
            // Counts only the listed characters that are not blanks; "|n ana" adds 5.
            for (char ch : text) nonBlank += ch != ' ';
        }
        // Nothing but the listed positions is set after 05.
        size_t actual = 0;
        // Equal counts mean every non-blank octet past 05 is one the case lists. For A, the listed
        // texts add 2 + 9 + 5 + 1 = 17.
        for (size_t i = 6; i < t.size(); ++i) actual += t[i] != ' ';
        EXPECT_EQ(actual, nonBlank) << c.format;
    }
    // An empty, unknown, two-letter or lower-case format gives an empty template.
    for (const char* other : {"", "?", "X", "AB", "a"}) EXPECT_EQ(a.Fixed008Template(other), "") << other;
}

}  // namespace
}  // namespace vendral
