/*
 * Checks Marc2MsoftAscii, which turns record text into Windows-1252 plain text. It runs on one
 * record left at its default character set (the octet branch) and one set to "U" (the UTF-8
 * branch), through the Msoft wrapper and through direct calls. Tables of expected forms drive
 * loops over every diacritic and letter, every high octet and a list of code points. Flavor 2
 * writes kBullet where a character has no form, and the other flavors tested drop it. Edge and
 * malformed cases are Case rows, and a closing sweep also runs Marc2SacoProposal and passes every
 * output to IsValidCp1252.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "display/Cp1252Check.h"
#include "record/TextTestSupport.h"
#include "record/Utf8MarcRecordClass.h"
#include "testsupport/Octets.h"

namespace vendral {
namespace {

using testing::D;
using testing::Oct;
using testing::Utf8Of;

// The octet expected wherever flavor 2 meets a character or mark it cannot write; in flavors 0, 1
// and 3 the tests expect nothing in its place.
const std::string kBullet = "\x95";

// Passes the flavor explicitly, so calls through it never rely on the default that the last
// EdgeCases check pins.
std::string Msoft(const Utf8MarcRecordClass& r, const std::string& s, int32_t flavor) {
    return r.Marc2MsoftAscii(s, flavor);
}

// Letters under each diacritic, written out again from the published
// Windows-1252 code chart.
struct Diacritic {
    // Octet is the code that comes before its letter in the octet branch, and Mark is the
    // combining code point that follows its letter in the UTF-8 branch. Letters maps each base
    // letter that has a merged form to that form's Windows-1252 code; a letter absent from it has
    // none.
    int Octet;
    char32_t Mark;
    std::map<char, int> Letters;
};
const std::vector<Diacritic> kDiacritics = {
    {225, 0x300, {{'A', 192}, {'E', 200}, {'I', 204}, {'O', 210}, {'U', 217}, {'a', 224}, {'e', 232}, {'i', 236}, {'o', 242}, {'u', 249}}},
    {226, 0x301, {{'A', 193}, {'E', 201}, {'I', 205}, {'O', 211}, {'U', 218}, {'Y', 221}, {'a', 225}, {'e', 233}, {'i', 237}, {'o', 243}, {'u', 250}, {'y', 253}}},
    {227, 0x302, {{'A', 194}, {'E', 202}, {'I', 206}, {'O', 212}, {'U', 219}, {'a', 226}, {'e', 234}, {'i', 238}, {'o', 244}, {'u', 251}}},
    {228, 0x303, {{'A', 195}, {'N', 209}, {'O', 213}, {'a', 227}, {'n', 241}, {'o', 245}}},
    {232, 0x308, {{'A', 196}, {'E', 203}, {'I', 207}, {'O', 214}, {'U', 220}, {'Y', 159}, {'a', 228}, {'e', 235}, {'i', 239}, {'o', 246}, {'u', 252}, {'y', 255}}},
    {233, 0x30C, {{'S', 138}, {'Z', 142}, {'s', 154}, {'z', 158}}},
    {234, 0x30A, {{'A', 197}, {'a', 229}}},
    {240, 0x327, {{'C', 199}, {'c', 231}}},
};

// Tries each printable ASCII letter from 0x21 to 0x7E under each mark in flavors 1 and 2, so a
// letter missing from Letters must come out unmerged. Example: octet 226 before 'e' gives 'x' and
// 233 in both flavors. Before 'b' the same octet gives "xb" in flavor 1, and 'x', kBullet, 'b' in
// flavor 2.
TEST(Windows1252Text, EveryLetterUnderEveryDiacriticInBothBranches) {
    Utf8MarcRecordClass octet, utf8;
    utf8.CharacterSetOut("U");
    for (const Diacritic& d : kDiacritics) {
        for (int letter = 0x21; letter < 0x7F; ++letter) {
            const char l = static_cast<char>(letter);
            const auto merged = d.Letters.find(l);
            // The leading 'x' shows that a merge replaces only the letter next to the mark and
            // leaves earlier text alone.
            const std::string x = "x" + std::string(1, l);
            SCOPED_TRACE(std::to_string(d.Octet) + " before " + std::string(1, l));
            for (int flavor : {1, 2}) {
                const std::string unmapped = flavor == 2 ? kBullet : "";
                const std::string expected =
                    merged != d.Letters.end() ? "x" + Oct({merged->second}) : "x" + unmapped + std::string(1, l);
                EXPECT_EQ(Msoft(octet, "x" + Oct({d.Octet}) + std::string(1, l), flavor), expected);
                // UTF-8: the mark follows its letter.
                const std::string utf8Expected =
                    merged != d.Letters.end() ? "x" + Oct({merged->second}) : x + unmapped;
                // Here kBullet lands after the letter, because the mark that produced it comes
                // after.
                EXPECT_EQ(Msoft(utf8, x + Utf8Of(d.Mark), flavor), utf8Expected);
            }
        }
    }
}

// Octet branch: every code from 128 that is no diacritic, in the middle of a text.
TEST(Windows1252Text, OctetBranchFormOfEveryCode) {
    // Spellings for the high octets that have one, some of them several octets long. " alpha" and
    // " gamma " carry blanks that the UTF-8 branch's "alpha" and "gamma" lack. Any code from 128
    // to 255 that is missing here and is no diacritic, such as 168, has no form.
    const std::map<int, std::string> forms = {
        {144, "\xB0"}, {145, "l"}, {146, "(p)"}, {147, "\xA9"}, {148, "#"}, {149, "\xBF"}, {150, "\xA1"},
        {160, "l"}, {161, "L"}, {162, "\xD8"}, {163, "\xD0"}, {164, "\xDE"}, {165, "\xC6"}, {166, "\x8C"},
        {167, "\x92"}, {169, "flat"}, {170, "\xAE"}, {171, "\xB1"}, {172, "O"}, {173, "U"}, {174, "'"},
        {175, " alpha"}, {176, "'"}, {177, "l"}, {178, "\xF8"}, {179, "d"}, {180, "\xFE"}, {181, "\xE6"},
        {182, "\x9C"}, {183, "\x94"}, {184, "i"}, {185, "\xA3"}, {186, "\xF0"}, {188, "o"}, {189, "u"},
        {190, "\xDF"}, {191, " gamma "}, {192, "0"}, {193, "1"}, {194, "2"}, {195, "3"}, {196, "4"},
        {197, "5"}, {198, "6"}, {199, "7"}, {200, "8"}, {201, "9"}, {202, "+"}, {203, "-"}, {204, "("},
        {205, ")"}, {208, "0"}, {209, "1"}, {210, "2"}, {211, "3"}, {212, "4"}, {213, "5"}, {214, "6"},
        {215, "7"}, {216, "8"}, {217, "9"}, {218, "+"}, {219, "-"}, {220, "("}, {221, ")"}, {246, "_"},
    };
    Utf8MarcRecordClass r;
    for (int c = 128; c < 256; ++c) {
        bool isDiacritic = false;
        // Diacritic octets are skipped because they would merge with the following 'b'; the first
        // test covers them.
        for (const Diacritic& d : kDiacritics) isDiacritic |= d.Octet == c;
        if (isDiacritic) continue;
        SCOPED_TRACE(c);
        const auto f = forms.find(c);
        // All four flavors are run; only flavor 2 turns a missing form into kBullet.
        for (int flavor : {0, 1, 2, 3}) {
            const std::string form = f != forms.end() ? f->second : flavor == 2 ? kBullet : "";
            // The surrounding 'a' and 'b' show that a code neither swallows nor adds a neighbour.
            // Example: 146 gives "a(p)b" in every flavor. 168 gives "ab", or 'a', kBullet, 'b' in
            // flavor 2.
            EXPECT_EQ(Msoft(r, "a" + Oct({c}) + "b", flavor), "a" + form + "b");
        }
    }
}

TEST(Windows1252Text, Utf8BranchFormOfEveryNamedCharacter) {
    // Code points paired with their expected text. Many match an octet in the octet-branch table,
    // for example 0x2117 and 146 both give "(p)". A few differ: 0x3B1 gives "alpha" without the
    // blanks of 175, and 0x111 gives 240 where 179 gives "d". An empty form means no entry.
    const std::vector<std::pair<char32_t, std::string>> forms = {
        {0xB0, "\xB0"}, {0x2113, "l"}, {0x2117, "(p)"}, {0xA9, "\xA9"}, {0x266F, "#"}, {0xBF, "\xBF"},
        {0xA1, "\xA1"}, {0x141, "L"}, {0xD8, "\xD8"}, {0x110, "\xD0"}, {0xDE, "\xDE"}, {0xC6, "\xC6"},
        {0x152, "\x8C"}, {0x2B9, "\x92"}, {0x266D, "flat"}, {0xAE, "\xAE"}, {0xB1, "\xB1"}, {0x1A0, "O"},
        {0x1AF, "U"}, {0x2BE, "'"}, {0x3B1, "alpha"}, {0x2BB, "'"}, {0x142, "l"}, {0xF8, "\xF8"},
        {0x111, "\xF0"}, {0xFE, "\xFE"}, {0xE6, "\xE6"}, {0x153, "\x9C"}, {0x2BA, "\x94"}, {0x131, "i"},
        {0xA3, "\xA3"}, {0x1A1, "o"}, {0x1B0, "u"}, {0x3B2, "\xDF"}, {0x3B3, "gamma"}, {0x2070, "\xBA"},
        {0xB9, "\xB9"}, {0xB2, "\xB2"}, {0xB3, "\xB3"}, {0x2074, "4"}, {0x2075, "5"}, {0x2076, "6"},
        {0x2077, "7"}, {0x2078, "8"}, {0x2079, "9"}, {0x207A, "+"}, {0x207B, "-"}, {0x207D, "("},
        {0x207E, ")"}, {0x2080, "0"}, {0x2081, "1"}, {0x2082, "2"}, {0x2083, "3"}, {0x2084, "4"},
        {0x2085, "5"}, {0x2086, "6"}, {0x2087, "7"}, {0x2088, "8"}, {0x2089, "9"}, {0x208A, "+"},
        {0x208B, "-"}, {0x208D, "("}, {0x208E, ")"},
        // Without an entry: eth, middle dot, the combining underscore, a CJK
        // character, a four-octet character, a precomposed letter.
        {0xF0, ""}, {0xB7, ""}, {0x332, ""}, {0x4E2D, ""}, {0x1F600, ""}, {0xE9, ""},
    };
    Utf8MarcRecordClass r;
    r.CharacterSetOut("U");
    for (const auto& [cp, form] : forms) {
        SCOPED_TRACE(static_cast<uint32_t>(cp));
        // Flavor 1 drops a character without a form, leaving "ab"; flavor 2 puts kBullet between
        // the two letters.
        EXPECT_EQ(Msoft(r, "a" + Utf8Of(cp) + "b", 1), "a" + form + "b");
        EXPECT_EQ(Msoft(r, "a" + Utf8Of(cp) + "b", 2), "a" + (form.empty() ? kBullet : form) + "b");
    }
}

// What labels a failure, and Utf8 picks the record set to "U". Flavor is copied into a variable
// before the call so the test can check the call left it unchanged.
struct Case {
    const char* What;
    bool Utf8;
    std::string In;
    int32_t Flavor;
    std::string Out;
};

TEST(Windows1252Text, EdgeCases) {
    // In the two-mark rows only the mark next to the letter merges: 225 then 226 before 'e' gives
    // 233, and the farther 225 becomes kBullet in flavor 2 or vanishes in flavor 1. In "acute
    // before U hook", 173 first writes "U", and the acute before it merges with that into 218. A
    // precomposed 0xE9 has no form, so in flavor 1 it and the mark after it leave "".
    const std::vector<Case> cases = {
        {"empty", false, "", 2, ""},
        {"empty, UTF-8", true, "", 2, ""},
        {"acute e", false, Oct({'a', 226, 'e'}), 1, Oct({'a', 233})},
        {"acute last", false, Oct({'a', 226}), 2, "a" + kBullet},
        {"acute before x", false, Oct({226, 'x'}), 2, kBullet + "x"},
        {"two marks before one letter", false, Oct({225, 226, 'e'}), 2, kBullet + Oct({233})},
        {"two marks before one letter, dropped", false, Oct({225, 226, 'e'}), 1, Oct({233})},
        // The mark merges with what the walk has already written.
        {"acute before U hook", false, Oct({226, 173}), 1, Oct({218})},
        {"UTF-8 e acute", true, "e" + Utf8Of(0x301), 1, Oct({233})},
        {"UTF-8 acute first", true, Utf8Of(0x301) + "e", 2, kBullet + "e"},
        {"UTF-8 two marks after one letter", true, "e" + Utf8Of(0x301) + Utf8Of(0x300), 2, Oct({233}) + kBullet},
        {"UTF-8 mark after a precomposed letter", true, Utf8Of(0xE9) + Utf8Of(0x301), 1, ""},
        {"pound keeps the next character", false, Oct({185, '5'}), 1, Oct({163}) + "5"},
        {"UTF-8 pound keeps the next character", true, Utf8Of(0xA3) + "5", 1, Oct({163}) + "5"},
        {"MARC-8 degree to inverted exclamation read as V superscripts", false,
         Oct({192, 193, 194, 195, 196, 197, 198}), 1, "0123456"},
        {"delimiter first", false, D("$aword"), 1, "|a word"},
        {"delimiter inside", false, D("one$btwo"), 1, "one |b two"},
        {"blanks already there", false, D("one $b two"), 1, "one |b two"},
        {"delimiter last", false, D("one$"), 1, "one | "},
        {"delimiter and code last", false, D("one$b"), 1, "one |b "},
        {"delimiter alone", false, D("$"), 1, "| "},
        {"UTF-8 delimiter first", true, D("$a") + Utf8Of(0xA9), 1, "|a \xA9"},
        {"UTF-8 delimiter inside", true, D("one$btwo"), 1, "one |b two"},
        {"UTF-8 delimiter last", true, D("one$"), 1, "one | "},
        // The code after a delimiter is read as the walk wrote it: the first
        // octet of a spelling.
        {"delimiter before a spelled code", false, D("x$") + Oct({146}), 1, "x |( p)"},
    };
    // The delimiter rows expect a bar, the code after it and one blank. One blank also goes before
    // the bar unless the bar comes first or a blank is already there. So "one$btwo" gives "one |b
    // two", and a trailing "one$" still gets its blank, giving "one | ".
    Utf8MarcRecordClass octet, utf8;
    utf8.CharacterSetOut("U");
    for (const Case& c : cases) {
        int32_t flavor = c.Flavor;
        EXPECT_EQ((c.Utf8 ? utf8 : octet).Marc2MsoftAscii(c.In, flavor), c.Out) << c.What;
        // The call must leave the caller's flavor variable as it was.
        EXPECT_EQ(flavor, c.Flavor) << c.What;
    }
    // Called without a flavor, octet 168, which has no form, gives nothing, just as flavor 1 does.
    EXPECT_EQ(octet.Marc2MsoftAscii(Oct({168})), "") << "flavour 1 by default";
}

// Malformed UTF-8 never leaves an octet of its own in the text and never
// takes back what the walk has written.
TEST(Windows1252Text, MalformedUtf8) {
    // A cut or stray sequence becomes a single kBullet in flavor 2 and nothing in flavor 1, and
    // the letters next to it survive. In the last row the cut sequence writes nothing, yet the bar
    // still gets a blank before it, giving " |a ".
    const std::vector<Case> cases = {
        {"cut sequence before a letter", true, "\xC3" "a", 2, kBullet + "a"},
        {"cut three-octet sequence", true, "\xE2\x84" "b", 2, kBullet + "b"},
        {"stray continuation after a letter", true, "a\x80", 2, "a" + kBullet},
        {"stray continuation after a character", true, Utf8Of(0xA3) + "\xA9", 2, Oct({163}) + kBullet},
        {"lone continuation first", true, "\x80x", 2, kBullet + "x"},
        {"lead octet last", true, "x\xF0", 1, "x"},
        {"delimiter inside a cut sequence", true, D("\xE2$a"), 1, " |a "},
    };
    Utf8MarcRecordClass r;
    r.CharacterSetOut("U");
    for (const Case& c : cases) {
        int32_t flavor = c.Flavor;
        EXPECT_EQ(r.Marc2MsoftAscii(c.In, flavor), c.Out) << c.What;
    }
}

// Both plain-text forms write Windows-1252: checked over every pair of
// octets before a letter, every character of the first pages of Unicode and
// random octets, in both text modes.
TEST(Windows1252Text, OutputIsValidWindows1252) {
    // Skips rather than fails when no CP1252 decoder is available to check against.
    if (!display::testing::Cp1252DecoderAvailable()) GTEST_SKIP() << "no CP1252 decoder";
    Utf8MarcRecordClass octet, utf8, marc8;
    utf8.CharacterSetOut("U");
    marc8.CharacterSetOut("M");
    std::vector<std::string> inputs;
    // b steps by 3 over 0 to 255, which gives 86 values. That makes 256 × 86 = 22,016 two-octet
    // prefixes before 'e', covering mark-and-letter pairs as well as broken sequences.
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; b += 3) inputs.push_back(Oct({a, b, 'e'}));
    // Puts each code point from 0x80 to 0x2FFF between 'e' and 'a', so every combining mark in
    // that range follows a letter in the UTF-8 branch.
    for (char32_t cp = 0x80; cp < 0x3000; ++cp) inputs.push_back("e" + Utf8Of(cp) + "a");
    // The fixed seed keeps the 2,000 random strings, each 0 to 39 octets long, the same on every
    // run, so a failure can be reproduced.
    std::mt19937 random(1252);
    for (int i = 0; i < 2000; ++i) {
        std::string s(random() % 40, '\0');
        for (char& c : s) c = static_cast<char>(random());
        inputs.push_back(s);
    }
    for (const std::string& in : inputs) {
        for (int32_t flavor : {1, 2}) {
            for (const Utf8MarcRecordClass* r : {&octet, &utf8}) {
                const std::string out = Msoft(*r, in, flavor);
                ASSERT_TRUE(display::testing::IsValidCp1252(out))
                    << ::testing::PrintToString(in) << " gave " << ::testing::PrintToString(out);
                // Octet 0x1F must not survive in the output; every delimiter has to be turned into
                // its bar form.
                for (unsigned char c : out)
                    ASSERT_NE(c, 0x1F) << "a delimiter survived in " << ::testing::PrintToString(in);
            }
        }
        // Marc2SacoProposal is checked only for validity, and this loop adds a third record set to
        // "M" to the two used above.
        for (const Utf8MarcRecordClass* r : {&octet, &utf8, &marc8}) {
            const std::string out = r->Marc2SacoProposal(in);
            ASSERT_TRUE(display::testing::IsValidCp1252(out))
                << ::testing::PrintToString(in) << " gave " << ::testing::PrintToString(out);
        }
    }
}

}  // namespace
}  // namespace vendral
