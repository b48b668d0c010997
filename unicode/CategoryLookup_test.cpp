#include "unicode/CategoryTables.h"
#include "unicode/Utf8CharClass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vendral {
namespace {

// A character named by its UTF-16 code, as the library writes its constants.
std::string U(const char* ucsHex) { return Utf8CharClass::UcsHex2Utf8(ucsHex); }

// The octets of a key, most significant first.
std::string Octets(uint64_t key) {
    std::string s;
    do {
        s.insert(s.begin(), static_cast<char>(key & 0xFF));
        key >>= 8;
    } while (key != 0);
    return s;
}

std::string Hex(const std::string& octets) {
    std::string hex;
    for (char c : octets) hex += Utf8CharClass::Char2Hex(std::string(1, c));
    return hex;
}

std::string CategoryOf(const std::string& octets) {
    Utf8CharClass c;
    c.Utf8Char(octets);
    return c.Utf8CharCategory();
}

struct CategoryCase {
    std::string octets;
    const char* category;
};

TEST(Utf8CharCategory, EmptyCharacterIsTheControlU0000) {
    Utf8CharClass c;
    EXPECT_EQ(c.Utf8CharCategory(), "Cc");
    c.Utf8Char(U("4E00"));
    EXPECT_EQ(c.Utf8CharCategory(), "Lo");
    c.Utf8Char("");
    EXPECT_EQ(c.Utf8CharCategory(), "Cc");
}

TEST(Utf8CharCategory, AsciiAndLatin1) {
    const CategoryCase cases[] = {
        {"A", "Lu"}, {"a", "Ll"}, {"0", "Nd"}, {" ", "Zs"}, {"_", "Pc"}, {"$", "Sc"},
        {"^", "Sk"}, {"`", "Sk"}, {"|", "Sm"}, {"(", "Ps"}, {")", "Pe"}, {"-", "Pd"},
        {"\x1F", "Cc"}, {"\x7F", "Cc"}, {U("0080"), "Cc"}, {U("009F"), "Cc"},
        // Compatibility characters hide their own category.
        {U("00A0"), "ZZ"}, {U("00AA"), "ZZ"}, {U("00B5"), "ZZ"}, {U("00AD"), "Pd"}, {U("00A6"), "So"},
        // Keys, not code points: U+00C0 is C3 80, above every one-octet key.
        {U("00C0"), "Lu"}, {U("00D7"), "Sm"}, {U("00DF"), "Ll"}, {U("00E9"), "Ll"},
        {U("00F7"), "Sm"}, {U("00FF"), "Ll"},
    };
    for (const CategoryCase& c : cases) EXPECT_EQ(CategoryOf(c.octets), c.category) << Hex(c.octets);
}

// Characters whose category was corrected after 3.0, characters added after
// it, and the unassigned code points that ranges swallow.
TEST(Utf8CharCategory, FollowsUnicode3) {
    const CategoryCase cases[] = {
        {U("01C5"), "ZZ"}, {U("2000"), "Zs"}, {U("2002"), "ZZ"}, {U("2126"), "Lu"}, {U("2122"), "ZZ"},
        {U("0234"), "Ll"}, {U("024F"), "Ll"}, {U("0220"), ""}, {U("0363"), ""},
        {U("034F"), "Mn"}, {U("07B1"), "Mn"}, {U("0800"), "Mn"}, {U("0903"), "Mc"},
        {U("0BE6"), "Nd"}, {U("0BE7"), "Nd"}, {U("06DD"), "Me"}, {U("0B83"), "Mc"},
        {U("16EE"), "No"}, {U("16F0"), "No"}, {U("17D7"), "Po"}, {U("17DC"), "Po"},
        {U("180B"), "Cf"}, {U("180D"), "Cf"}, {U("10A0"), "Lu"}, {U("13A0"), "Lo"},
        {U("1369"), "Nd"}, {U("200B"), "Zs"}, {U("2028"), "Zl"}, {U("2029"), "Zp"},
        {U("2900"), "So"}, {U("2E7F"), "So"}, {U("2E9F"), "ZZ"}, {U("2EF3"), "ZZ"}, {U("2EF4"), ""},
        {U("2F00"), "ZZ"}, {U("3000"), "ZZ"}, {U("2FF0"), "So"}, {U("3005"), "Lm"},
        {U("30FB"), "Pc"}, {U("3099"), "Mn"}, {U("2FD6"), ""}, {U("327F"), "So"},
        {U("3400"), "Lo"}, {U("4DB5"), "Lo"}, {U("4E00"), "Lo"}, {U("9FA5"), "Lo"},
        {U("4DB6"), "Lo"}, {U("4DFF"), "Lo"}, {U("9FA6"), "Lo"}, {U("9FFF"), "Lo"}, {U("A48D"), ""},
        {U("AC00"), "Lo"}, {U("C000"), "Lo"}, {U("D7A3"), "Lo"}, {U("D7A4"), ""},
        {U("D800"), "Cs"}, {U("DFFF"), "Cs"}, {U("E000"), "Co"}, {U("E001"), "Co"}, {U("F8FF"), "Co"},
        {U("FB50"), "ZZ"}, {U("FCFF"), "ZZ"}, {U("FDFB"), "ZZ"}, {U("FD3E"), "Ps"}, {U("FD3F"), "Pe"},
        {U("FDD0"), ""}, {U("FDFC"), ""}, {U("FEFF"), "Cf"}, {U("FFFC"), "So"}, {U("FFFD"), "So"},
        {U("FFFE"), ""}, {U("FFFF"), ""}, {U("A4A2"), "So"}, {U("303B"), ""}, {U("FA30"), ""},
        {U("FE00"), ""},
    };
    for (const CategoryCase& c : cases) EXPECT_EQ(CategoryOf(c.octets), c.category) << Hex(c.octets);
}

// Nothing is validated: a key is looked up as the number it is.
TEST(Utf8CharCategory, MalformedAndLongKeys) {
    const CategoryCase cases[] = {
        {"\x80", ""},                 // lone continuation octet
        {"\xC3", ""},                 // truncated lead octet
        {"\xDE\xC0", "Mn"},           // inside U+07A6..U+0902
        {"\xE3\x90\xFF", "Lo"},       // inside U+3400..U+A48C
        {"\xE2\xBC\xFF", ""},         // between U+2F3F and U+2F40
        {"\xC3\x80\x41", "Lu"},       // only the first character counts
        {"\xF0\x90\x80\x80", ""}, {"\xF4\x8F\xBF\xBF", ""}, {"\xF0\x9F\x98\x80", ""}, {"\xFF\xFF\xFF\xFF", ""},
    };
    for (const CategoryCase& c : cases) EXPECT_EQ(CategoryOf(c.octets), c.category) << Hex(c.octets);
}

// Every entry answers for both of its ends and, for a range, for keys inside
// it (often no character at all); the key just past an entry that a gap
// follows answers for none.
TEST(Utf8CharCategory, EveryEntryOfTheTable) {
    const auto table = unicode_tables::CategoryTable();
    for (size_t i = 0; i < table.size(); ++i) {
        const auto& e = table[i];
        const std::string code(e.code, 2);
        std::vector<uint64_t> keys = {e.first, e.last};
        // Inner keys of as many octets as the ends, so that a lead octet
        // announces the length they have.
        if (e.first != e.last) keys.insert(keys.end(), {e.first + 1u, e.last - 1u});
        if (Octets(e.first).size() == Octets(e.last).size()) keys.push_back((uint64_t{e.first} + e.last) / 2);
        for (uint64_t key : keys) ASSERT_EQ(CategoryOf(Octets(key)), code) << std::hex << key;
        if (i + 1 < table.size() && table[i + 1].first > e.last + 1) {
            ASSERT_EQ(CategoryOf(Octets(e.last + 1)), "") << std::hex << e.last + 1;
        }
    }
}

TEST(Utf8CharCategory, CacheFollowsEverySetting) {
    Utf8CharClass c;
    c.Utf8Char("A");
    EXPECT_EQ(c.Utf8CharCategory(), "Lu");
    EXPECT_EQ(c.Utf8CharCategory(), "Lu");
    c.Utf8Char("a");
    EXPECT_EQ(c.Utf8CharCategory(), "Ll");
    c.Utf8Char("A");
    EXPECT_EQ(c.Utf8CharCategory(), "Lu");
    // The setters that go through Utf8Char clear it as well.
    c.Utf8CharAsc(0xC3A9);
    EXPECT_EQ(c.Utf8CharCategory(), "Ll");
    c.Utf8CharAsc(0x30);
    EXPECT_EQ(c.Utf8CharCategory(), "Nd");
    c.UcsChar(std::string("\x21\x13", 2));  // U+2113, a compatibility character
    EXPECT_EQ(c.Utf8CharCategory(), "ZZ");
    c.UcsHex("0029");
    EXPECT_EQ(c.Utf8CharCategory(), "Pe");
    // The category is shared with the match form and the digit value.
    c.Utf8Char("-");
    EXPECT_EQ(c.Utf8CharNorm(), " ");
    EXPECT_EQ(c.Utf8CharCategory(), "Pd");
    EXPECT_EQ(c.Utf8CharVal("7"), 7);
    EXPECT_EQ(c.Utf8CharCategory(), "Nd");
    EXPECT_EQ(c.Utf8Char(), "7");
}

}  // namespace
}  // namespace vendral
