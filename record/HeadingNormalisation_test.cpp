#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record/Utf8MarcRecordClass.h"

namespace vendral {
namespace {

std::string Octets(std::initializer_list<int> codes) {
    std::string s;
    for (int c : codes) s.push_back(static_cast<char>(c));
    return s;
}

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
    const std::string blanks = Octets({0x20, 0x21, 0x22, 0x24, 0x25, 0x28, 0x29, 0x2A, 0x2C, 0x2D,
                                       0x2E, 0x2F, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40,
                                       0x5C, 0x7B, 0x7D});
    const std::string dropped = Octets({0x27, 0x5B, 0x5D, 0x5E, 0x5F, 0x60, 0x7C, 0x7E, 0x7F});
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
        {"87", Octets({0x87}), " ", ""},
        {"A0", Octets({0xA0}), "L", ""},
        {"A1 B1", Octets({0xA1, 0xB1}), "LL", "LL"},
        {"A2 B2 AC BC", Octets({0xA2, 0xB2, 0xAC, 0xBC}), "OOOO", "OOOO"},
        {"A3 B3 BA", Octets({0xA3, 0xB3, 0xBA}), "DDD", "DDD"},
        {"A4 B4", Octets({0xA4, 0xB4}), "THTH", "THTH"},
        {"A5 B5", Octets({0xA5, 0xB5}), "AEAE", "AEAE"},
        {"A6 B6", Octets({0xA6, 0xB6}), "OEOE", "OEOE"},
        {"A7 A8 AE B0 B7 BB", Octets({0xA7, 0xA8, 0xAE, 0xB0, 0xB7, 0xBB}), "", ""},
        {"A9 flat", Octets({0xA9}), Octets({0xA9}), Octets({0xA9})},
        {"AA B9", Octets({0xAA, 0xB9}), "  ", "  "},
        {"AB", Octets({0xAB}), " ", ""},
        {"AD BD", Octets({0xAD, 0xBD}), "UU", "UU"},
        {"AF", Octets({0xAF}), "A", ""},
        {"B8", Octets({0xB8}), "I", "I"},
        {"BE", Octets({0xBE}), "B", "L"},
        {"BF", Octets({0xBF}), "G", ""},
        {"C0-C9", Range(0xC0, 0xC9), "0123456789", "L"},
        {"CA-CD", Range(0xCA, 0xCD), "    ", ""},
        {"CE CF", Octets({0xCE, 0xCF}), "", ""},
        {"D0-D9", Range(0xD0, 0xD9), "0123456789", ""},
        {"DA-DD", Range(0xDA, 0xDD), "    ", ""},
        {"DE-FF", Range(0xDE, 0xFF), "", ""},
    };
    Utf8MarcRecordClass r;
    for (const char* set : {"V", "M", "O"}) {
        r.CharacterSetOut(set);
        const bool v = std::string(set) == "V";
        for (const auto& line : lines) {
            SCOPED_TRACE(testing::Message() << set << ": " << line.what);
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
        {"M", Octets({0x1B, 'g', 'a', 'b', 'c', 0x1B, 's', 'x'}), true, "ABGX"},
        {"M", Octets({0x1B, 'g', 'a', 'z', 'c', 'd'}), true, "AG"},
        {"M", Octets({0x1B, 'g', 'b', 0x1F, 'a', 'q'}), true, "B Q"},
        // the second octet of a two-octet designation is read as text
        {"M", Octets({0x1B, '(', 'B', 'x'}), true, "BX"},
        {"V", Octets({0x1B, 'p', 0xC2}), true, "2"},
        // escape or Greek run cut short by the end
        {"M", Octets({'a', 0x1B}), true, "A"},
        {"M", Octets({'a', 0x1B, 'g'}), true, "A"},
        {"M", Octets({0x1B, 'g', 'a', 0x1B}), true, "A"},
        // a Greek run ends at the next escape, which is skipped with its designation
        {"M", Octets({0x1B, 'g', 'a', 0x1B, 'g', 'b'}), true, "AB"},
        {"V", Octets({0xA4}), true, "TH"},
        {"V", Octets({0xC2}), true, "2"},
        {"M", Octets({0xC2, 0xC0}), true, ""},
        {"M", Octets({0xC1}), true, "L"},
    };
    Utf8MarcRecordClass r;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.set << ": \"" << c.in << '"');
        r.CharacterSetOut(c.set);
        EXPECT_EQ(r.NormString(c.in, c.trim), c.expected);
    }
}

}  // namespace
}  // namespace vendral
