/*
 * Checks the hexadecimal display and its inverse. Marc2HexDisplay is run in each text mode on
 * small octet strings, HexDisplay2Marc on markers that chain through decoded octets, and
 * Hex2CharString on odd and even lengths. Every corpus field must also come back unchanged through
 * both, in both modes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "record/Utf8MarcRecordClass.h"
#include "testsupport/Octets.h"
#include "testsupport/TestSupport.h"

namespace vendral {
namespace {

using testing::Octets;

// One display case: a trace name, whether the record is put into UTF-8 mode, the field octets, and
// the exact display expected.
struct HexCase {
    const char* Name;
    bool Utf8;
    std::string In;
    std::string Shown;
};

TEST(HexDisplay, ShowsOctetsByModeAndDelimiterAsBar) {
    const std::vector<HexCase> cases = {
        {"octet mode", false, Octets({0x41, 0xE9, 0x1F, 0x62}), "A\\&HE9|b"},
        {"empty octet", false, "", ""},
        {"empty utf8", true, "", ""},
        {"two-octet letter", true, Octets({0xC3, 0xA9}), "\\&HC3\\&HA9"},
        {"stray continuation copied", true, Octets({0xA9}), Octets({0xA9})},
        {"cut short at the end", true, Octets({0x61, 0xE2, 0x82}), "a\\&HE2\\&H82"},
        {"run takes the octet after the lead", true, Octets({0xC3, 0x61}), "\\&HC3\\&H61"},
        {"delimiter inside a run", true, Octets({0xC3, 0x1F, 0x1F}), "\\&HC3\\&H1F|"},
        {"four-octet character", true, Octets({0xF0, 0x9F, 0x98, 0x80, 0x21}), "\\&HF0\\&H9F\\&H98\\&H80!"},
        {"octet mode splits a UTF-8 letter", false, Octets({0xC3, 0xA9}), "\\&HC3\\&HA9"},
        {"low octets pass", false, Octets({0x1B, 0x1E, 0x1D, 0x7C}) + "\\&H", Octets({0x1B, 0x1E, 0x1D, 0x7C}) + "\\&H"},
    };
    // A fresh record per case, so the mode set by one case never carries into the next.
    for (const HexCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Utf8MarcRecordClass r;
        // Output set "U" gives the UTF-8 mode the Utf8 cases rely on. An unset record stays in
        // octet mode, where every octet from 0x80 is shown in hexadecimal, unlike the stray
        // continuation octet copied in UTF-8 mode.
        if (c.Utf8) r.CharacterSetOut("U");
        EXPECT_EQ(r.Marc2HexDisplay(c.In), c.Shown);
    }
}

TEST(HexDisplay, InverseDecodesMarkersThenBars) {
    // In the chained case the first four octets leave the output ending in a marker. 26 decodes to
    // an ampersand that, with the kept backslash and the next H, forms a second marker, so 41
    // yields A and nothing else remains.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"x\\&H41y", "xAy"},
        {"x\\&h41y", "x\\&h41y"},
        {"ab\\&H", "ab"},
        {"\\&H4", Octets({0x04})},
        {"\\&Hzz", Octets({0xFF})},
        {"\\&He9", Octets({0xF9})},
        // The decoded "&" makes a marker with the backslash before it.
        {"\\\\&H26H41", "A"},
        // A decoded "\" opens a marker with what follows.
        {"\\&H5C&H42", "B"},
        {"|a x \\&H7C", Octets({0x1F}) + "a x " + Octets({0x1F})},
        {"", ""},
    };
    // Each pair is a display text and the field octets it must decode to; the display also serves
    // as the trace name.
    for (const auto& [shown, marc] : cases) {
        SCOPED_TRACE(shown);
        EXPECT_EQ(Utf8MarcRecordClass::HexDisplay2Marc(shown), marc);
    }
}

TEST(HexDisplay, HexStringPairsFromTheEnd) {
    // An odd length gets a leading zero, so "414" pairs as 04 and 14, not as 41 and a lone 4.
    EXPECT_EQ(Utf8MarcRecordClass::Hex2CharString("414"), Octets({0x04, 0x14}));
    EXPECT_EQ(Utf8MarcRecordClass::Hex2CharString("4142"), "AB");
    EXPECT_EQ(Utf8MarcRecordClass::Hex2CharString(""), "");
    EXPECT_EQ(Utf8MarcRecordClass::Hex2CharString("G1"), Octets({0xF1}));
    EXPECT_EQ(Utf8MarcRecordClass::Hex2CharString("7"), Octets({0x07}));
}

// Every field of every corpus record, in both modes: texts without a "|" or
// a literal marker come back as they were.
TEST(HexDisplay, CorpusFieldsRoundTripInBothModes) {
    VENDRAL_REQUIRE_SHARED();
    namespace fs = std::filesystem;
    // Marc2HexDisplay is const, so these two records, one per mode, serve every field.
    Utf8MarcRecordClass octet, utf8;
    utf8.CharacterSetOut("U");
    long checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(testing::SharedDir() / "corpus")) {
        // Files ending in .md are skipped along with anything that is not a regular file.
        if (!entry.is_regular_file() || entry.path().extension() == ".md") continue;
        const std::string data = testing::ReadWholeFile(entry.path());
        // Fields are the texts between terminators; the directory and leader
        // go through too, as any other text would.
        size_t start = 0;
        while (start < data.size()) {
            // Texts end at field or record terminators, which are dropped. The last text of a file
            // without a final terminator runs to the end and is still checked.
            size_t end = data.find_first_of("\x1E\x1D", start);
            if (end == std::string::npos) end = data.size();
            const std::string field = data.substr(start, end - start);
            start = end + 1;
            // A "|" decodes to a delimiter and a literal marker decodes to an octet, so such
            // fields cannot come back unchanged.
            if (field.find('|') != std::string::npos || field.find("\\&H") != std::string::npos) continue;
            for (const Utf8MarcRecordClass* r : {&octet, &utf8}) {
                const std::string back = Utf8MarcRecordClass::HexDisplay2Marc(r->Marc2HexDisplay(field));
                // ASSERT stops at the first mismatch rather than reporting every later field.
                ASSERT_EQ(back, field) << entry.path() << " utf8=" << r->Utf8Mode();
            }
            ++checked;
        }
    }
    // Without this, a missing or nearly empty corpus would pass with nothing checked.
    EXPECT_GT(checked, 10000);
}

}  // namespace
}  // namespace vendral
