#include "record/RecordClassTestAccess.h"
#include "record/Utf8MarcRecordClass.h"
#include "testsupport/Octets.h"

#include <gtest/gtest.h>

#include <string>

namespace vendral {
namespace {

using testing::Utf8Of;

const std::string ESC = "\x1B";

struct Result {
    std::string text;
    bool changed;
};

Result Convert(const std::string& in, const std::string& setIn = "M", bool changedBefore = false) {
    Utf8MarcRecordClass r;
    RecordClassTestAccess a(r);
    r.CharacterSetIn(setIn);
    Result res{in, changedBefore};
    a.Marc8TextToUtf8(res.text, res.changed);
    return res;
}

TEST(Marc8TextToUtf8, Examples) {
    struct Case {
        std::string in;
        std::string expected;
    };
    const std::string acute = Utf8Of(0x0301), grave = Utf8Of(0x0300);
    const Case cases[] = {
        {"\xE2" "e", "e" + acute},
        // Marks follow their base in the order they came.
        {"\xE1\xE2" "a", "a" + grave + acute},
        {"\xE2" + ESC + "p2" + ESC + "s", Utf8Of(0x00B2) + acute},
        {"H" + ESC + "b2" + ESC + "sO", "H" + Utf8Of(0x2082) + "O"},
        {ESC + "gabc" + ESC + "s", Utf8Of(0x03B1) + Utf8Of(0x03B2) + Utf8Of(0x03B3)},
        {ESC + "gabd" + ESC + "s!", Utf8Of(0x03B1) + Utf8Of(0x03B2) + "!"},
        {ESC + "p(1+2)-" + ESC + "s", Utf8Of(0x207D) + Utf8Of(0x00B9) + Utf8Of(0x207A) + Utf8Of(0x00B2) +
                                          Utf8Of(0x207E) + Utf8Of(0x207B)},
        // A run in another script disappears up to the next escape.
        {"x" + ESC + "(N\xC1\xC2\xC3" + ESC + "s y", "x y"},
        {"x" + ESC + "$1!0!!0\"", "x"},
        // The standard return to the basic set is a return like "s".
        {ESC + "(N\xC1\xC2" + ESC + "(BLatin text", "Latin text"},
        {ESC + "(BLatin \xE2" "e", "Latin e" + acute},
        {"a" + ESC + "(", "a"},
        {"a" + ESC, "a"},
        {ESC + "p" + ESC + "sx", "x"},
        {"\xA8", Utf8Of(0x00B7)},
        {"\x88The\x89 end", Utf8Of(0x0098) + "The" + Utf8Of(0x009C) + " end"},
        {"\x8D\x8E", Utf8Of(0x200D) + Utf8Of(0x200C)},
        {"a\xE2", "a" + acute},
        // A mark never lands between a delimiter and its code, nor after a terminator.
        {"\x1F" "aa\xE2\x1F" "bc\xE1\x1E", "\x1F" "aa" + acute + "\x1F" "bc" + grave + "\x1E"},
        {"x\xE2\x1D", "x" + acute + "\x1D"},
        // FC, FD and FF are nothing, and the marks keep waiting.
        {"\xE2\xFC\xFD\xFF" "e", "e" + acute},
        // Octets without a character vanish and let the marks out.
        {"\xE2\xBB" "e", acute + "e"},
        {"\xA1\xB1\xBC\xBD\xFE", Utf8Of(0x0141) + Utf8Of(0x0142) + Utf8Of(0x01A1) + Utf8Of(0x01B0) + Utf8Of(0x0313)},
    };
    for (const Case& c : cases) {
        const Result r = Convert(c.in);
        EXPECT_EQ(r.text, c.expected) << "'" << c.in << "'";
        EXPECT_TRUE(r.changed) << "'" << c.in << "'";
    }
}

TEST(Marc8TextToUtf8, OctetsWithSeveralMeaningsFollowTheInputSet) {
    struct Case {
        int octet;
        char32_t m, o, v;  // 0: nothing
    };
    const Case cases[] = {
        {0x90, 0, 0, 0x00B0}, {0x92, 0, 0, 0x2117}, {0x96, 0, 0, 0x00A1}, {0xA0, 0, 0, 0x2113},
        {0xAF, 0, 0, 0x03B1}, {0xBE, 0, 0x2113, 0x03B2}, {0xBF, 0, 0, 0x03B3},
        {0xC0, 0x00B0, 0x00B0, 0x2070}, {0xC1, 0x2113, 0x2113, 0x00B9}, {0xC6, 0x00A1, 0x00A1, 0x2076},
        {0xC7, 0, 0, 0x2077}, {0xCD, 0, 0, 0x207E}, {0xD0, 0, 0, 0x2080}, {0xDD, 0, 0, 0x208E},
        {0xA1, 0x0141, 0x0141, 0x0141},
    };
    for (const Case& c : cases) {
        const std::string in = "<" + std::string(1, static_cast<char>(c.octet)) + ">";
        const std::pair<const char*, char32_t> bySet[] = {{"M", c.m}, {"O", c.o}, {"V", c.v}};
        for (const auto& [set, cp] : bySet) {
            const Result r = Convert(in, set);
            // An octet without a character in the set vanishes.
            EXPECT_EQ(r.text, "<" + (cp ? Utf8Of(cp) : std::string()) + ">") << std::hex << c.octet << " " << set;
            EXPECT_TRUE(r.changed) << std::hex << c.octet << " " << set;
        }
    }
}

TEST(Marc8TextToUtf8, TextIsReplacedOnlyWhenSomethingChanged) {
    struct Case {
        std::string in;
        bool changedBefore;
        std::string expected;
        bool changed;
    };
    const Case cases[] = {
        {"", false, "", false},
        {"plain ASCII \x1F" "a", false, "plain ASCII \x1F" "a", false},
        // No escape is left in the UTF-8 text, not even a return to the basic set.
        {"ab" + ESC + "scd" + ESC + "(B", false, "abcd", true},
        {"ab" + ESC + "scd", true, "abcd", true},
        // Octets dropped are a change: no MARC-8 octet stays in the UTF-8.
        {"a\xBB", false, "a", true},
        {"a\xFC", false, "a", true},
        {ESC + "(N\xC1", false, "", true},
        {ESC + "p" + ESC + "s", false, "", true},
    };
    for (const Case& c : cases) {
        const Result r = Convert(c.in, "M", c.changedBefore);
        EXPECT_EQ(r.text, c.expected) << "'" << c.in << "'";
        EXPECT_EQ(r.changed, c.changed) << "'" << c.in << "'";
    }
}

TEST(Marc8TextToUtf8, EveryOctetEndsWellFormed) {
    // Any octet in any place gives UTF-8 that a strict reader accepts.
    for (const char* set : {"M", "O", "V", "U"}) {
        std::string all;
        for (int octet = 0; octet < 256; ++octet)
            if (octet != 0x1B) all += static_cast<char>(octet);
        const Result r = Convert(all + "\xE2" + ESC + "p1" + ESC + "s" + all, set);
        ASSERT_TRUE(r.changed);
        const std::string& s = r.text;
        for (size_t i = 0; i < s.size();) {
            const unsigned char c = static_cast<unsigned char>(s[i]);
            const size_t n = c < 0x80 ? 1 : c >= 0xC2 && c < 0xE0 ? 2 : c >= 0xE0 && c < 0xF0 ? 3 : 0;
            ASSERT_NE(n, 0u) << set << " at " << i;
            ASSERT_LE(i + n, s.size());
            for (size_t k = 1; k < n; ++k) ASSERT_EQ(static_cast<unsigned char>(s[i + k]) & 0xC0, 0x80);
            i += n;
        }
    }
}

}  // namespace
}  // namespace vendral
