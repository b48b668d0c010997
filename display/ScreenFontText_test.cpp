/*
 * Checks Marc2OclcScreenFont and OclcScreenFont2Marc against fixed cases and against every field
 * of a shared corpus. Case tables pair the MARC octets with their screen layout. Each test sets an
 * output character set with CharacterSetOut, feeds one side of a case to a conversion and compares
 * the result with the other side. A counting hook checks how often the forward walk lets pending
 * events run. The corpus test walks ISO 2709 records with ForEachMarc8Field and predicts each
 * round trip with ExpectedBack, passing over fields whose octets cannot come back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "record/TextTestSupport.h"
#include "record/Utf8MarcRecordClass.h"
#include "testsupport/Octets.h"
#include "testsupport/TestSupport.h"
#include "text/PendingEvents.h"

namespace vendral {
namespace {

using testing::D;
using testing::Oct;

// What labels a failure. In the fromScreen list, Marc is the text expected back, not an input.
struct Case {
    const char* What;
    std::string Marc, Screen;
};

// Texts whose layout reads back to where it came from.
const std::vector<Case> kBothWays = {
    {"acute before e", Oct({226, 'e'}), Oct({'e', 226})},
    {"acute and dot below before a", Oct({226, 242, 'a'}), Oct({'a', 226, 242})},
    {"mark at the start of a word", Oct({'x', ' ', 232, 'u', 'b'}), Oct({'x', ' ', 'u', 232, 'b'})},
    {"delimiter, code, text", D("$abc"), Oct({223, 'a', 'b', 'c'})},
    {"mark before a delimiter", D("x") + Oct({226}) + D("$a"), Oct({'x', 223, 226, 'a'})},
    {"superscript 2", Oct({194}), Oct({130})},
    {"subscript 0", Oct({208}), Oct({144})},
    {"superscripts and subscripts", Oct({192, 193, 201, 202, 203, 204, 205, 209, 217, 218, 219, 220, 221}),
     Oct({128, 129, 137, 140, 141, 138, 139, 145, 153, 157, 156, 154, 155})},
    {"script l", Oct({160}), Oct({190})},
    {"L with stroke outside both strings", Oct({161}), Oct({161})},
    {"fill character", "a|b", "a|b"},
    {"marks alone", Oct({226, 242}), Oct({226, 242})},
    {"empty", "", ""},
};

// Under set V, each case must map Marc to Screen and Screen back to Marc, so on these texts the
// two conversions undo each other.
TEST(ScreenFontText, BothWaysInTheVoyagerLayout) {
    Utf8MarcRecordClass r;
    r.CharacterSetOut("V");
    for (const Case& c : kBothWays) {
        EXPECT_EQ(r.Marc2OclcScreenFont(c.Marc), c.Screen) << c.What;
        EXPECT_EQ(r.OclcScreenFont2Marc(c.Screen), c.Marc) << c.What;
    }
}

// toScreen holds inputs whose layout reads back differently. For example, 242,226,'a' shows as
// 'a',226,242, which reads back as 226,242,'a' with the above mark first. fromScreen checks the
// reverse conversion alone.
TEST(ScreenFontText, OneWay) {
    const std::vector<Case> toScreen = {
        {"dot below and acute before a", Oct({242, 226, 'a'}), Oct({'a', 226, 242})},
        {"two above marks come out reversed", Oct({225, 226, 'a'}), Oct({'a', 226, 225})},
        {"mark at the end stays there", Oct({'x', 226}), Oct({'x', 226})},
        {"mark at the start goes after the next character", Oct({226, 'a', 'b'}), Oct({'a', 226, 'b'})},
        {"degree", Oct({144}), Oct({128})},
        {"alpha", Oct({175}), "[alpha]"},
        {"legend labels", Oct({190, 191, 146, 147, 148, 149, 150}), "[beta][gamma](p)(c)#?!"},
        {"code 128 has an empty label", Oct({'a', 128, 'b'}), "ab"},
        {"mark before alpha", Oct({226, 175}), "[" + Oct({226}) + "alpha]"},
        {"codes 223 and 252 pair with themselves", Oct({223, 'a', 252}), Oct({223, 'a', 252})},
    };
    // Written as the text that comes back, then the screen text.
    const std::vector<Case> fromScreen = {
        {"two above marks", Oct({226, 225, 'a'}), Oct({'a', 226, 225})},
        {"degree comes back as superscript 0", Oct({192}), Oct({128})},
        {"labels stay", "[alpha]", "[alpha]"},
        {"Greek screen codes", Oct({175, 190, 191}), Oct({193, 194, 196})},
        {"code 223 is the delimiter", D("$a"), Oct({223, 'a'})},
        {"marks with nothing before them stay at the start", Oct({226, 242, 'x', 'y'}), Oct({226, 242, 'x', 'y'})},
        {"a mark at the end goes before its letter", Oct({226, 'x'}), Oct({'x', 226})},
    };
    Utf8MarcRecordClass r;
    r.CharacterSetOut("V");
    for (const Case& c : toScreen) EXPECT_EQ(r.Marc2OclcScreenFont(c.Marc), c.Screen) << c.What;
    for (const Case& c : fromScreen) EXPECT_EQ(r.OclcScreenFont2Marc(c.Screen), c.Marc) << c.What;
}

// M and O texts are translated by table into the V layout before it and out again after it, so
// Back, what the reverse conversion gives, can differ from Marc, as in the first case.
TEST(ScreenFontText, OtherSetsGoThroughTheVoyagerLayout) {
    struct SetCase {
        const char* Set;
        std::string Marc, Screen, Back;
    };
    const std::vector<SetCase> cases = {
        {"M", Oct({'x', 192}), Oct({'x', 128}), "x\x1Bp0\x1Bs"},
        {"M", Oct({193, 226, 'e'}), Oct({190, 'e', 226}), Oct({193, 226, 'e'})},
        {"O", Oct({190, 226, 'e'}), Oct({190, 'e', 226}), Oct({190, 226, 'e'})},
        {"M", "H\x1B" "b2\x1BsO", Oct({'H', 146, 'O'}), "H\x1B" "b2\x1BsO"},
        {"O", "\x1Bgb\x1Bs", "[beta]", "[beta]"},
    };
    for (const SetCase& c : cases) {
        Utf8MarcRecordClass r;
        r.CharacterSetOut(c.Set);
        EXPECT_EQ(r.Marc2OclcScreenFont(c.Marc), c.Screen) << c.Set << " " << ::testing::PrintToString(c.Marc);
        EXPECT_EQ(r.OclcScreenFont2Marc(c.Screen), c.Back) << c.Set << " " << ::testing::PrintToString(c.Screen);
    }
}

// Under set U both conversions return the field untouched, even the octets that the V layout would
// move or show as a delimiter.
TEST(ScreenFontText, Utf8TextHasNoLayout) {
    Utf8MarcRecordClass r;
    r.CharacterSetOut("U");
    const std::string text = D("$a") + "e\xCC\x81" + Oct({226, 144, 223});
    EXPECT_EQ(r.Marc2OclcScreenFont(text), text);
    EXPECT_EQ(r.OclcScreenFont2Marc(text), text);
}

// Reset to zero before each call being measured.
int eventRuns = 0;
void CountEventRun() { ++eventRuns; }

// Each turn of the forward loop calls LetPendingEventsRun once and consumes one octet, so the
// count equals the input length. The reverse walk and the early return for set U make no such
// call. The hook is removed at the end so later tests are not counted.
TEST(ScreenFontText, OnlyTheLayoutLetsPendingEventsRunOncePerCharacter) {
    text::InstallPendingEventsHook(&CountEventRun);
    Utf8MarcRecordClass r;
    r.CharacterSetOut("V");
    const std::string text = D("$a") + Oct({226, 'e', 175, 194});
    eventRuns = 0;
    r.Marc2OclcScreenFont(text);
    EXPECT_EQ(eventRuns, static_cast<int>(text.size()));
    eventRuns = 0;
    r.OclcScreenFont2Marc(text);
    EXPECT_EQ(eventRuns, 0);
    r.CharacterSetOut("U");
    r.Marc2OclcScreenFont(text);
    EXPECT_EQ(eventRuns, 0) << "UTF-8 text is not walked";
    text::InstallPendingEventsHook(nullptr);
}

// ---- Every field of the corpus's MARC-8 records

bool IsMark(unsigned char c) { return c >= 224; }
// The marks stacked above a letter, which ExpectedBack keeps in a group of their own, ahead of the
// other marks.
bool IsAboveMark(unsigned char c) {
    static const std::string above = Oct({0xE2, 0xEE, 0xEA, 0xE6, 0xEF, 0xE3, 0xFE, 0xED, 0xE7, 0xE1, 0xE9, 0xEB,
                                          0xEC, 0xE5, 0xE0, 0xE4, 0xFA, 0xFB, 0xE8});
    return above.find(static_cast<char>(c)) != std::string::npos;
}

// Octets the layout shows as a label, or whose screen code stands for
// another character: the layout cannot give them back.
bool LayoutKeeps(unsigned char c) {
    // ASCII octets, the delimiter among them, and marks read back as they were.
    if (c < 128 || IsMark(c)) return true;
    // Of codes 128 to 157 only 142 and 143 read back unchanged; 144, for one, shows as 128 and
    // reads back as 192.
    if (c <= 157 && c != 142 && c != 143) return false;
    // 175, 190 and 191 become labels such as [alpha], which read back as labels. 223 shows as
    // itself but reads back as the delimiter 0x1F.
    return c != 175 && c != 190 && c != 191 && c != 223;
}

// What the layout gives back: stacked marks above the others, each group in
// the reverse of its order. Empty when a mark ends the text (no letter to
// carry it) or an octet cannot come back.
std::string ExpectedBack(std::string_view marc) {
    std::string out, above, other;
    for (unsigned char c : marc) {
        if (!LayoutKeeps(c)) return "";
        if (IsMark(c)) {
            (IsAboveMark(c) ? above : other).insert(0, 1, static_cast<char>(c));
            continue;
        }
        // Every kept octet below 224, the delimiter included, carries the marks that stood before
        // it.
        out += above + other;
        above.clear();
        other.clear();
        out += static_cast<char>(c);
    }
    // An empty field also yields the empty string, so the caller passes it over.
    return above.empty() && other.empty() ? out : "";
}

// The field texts of a file of ISO 2709 records, read simply by the
// directory; records that do not parse are passed over.
void ForEachMarc8Field(const std::string& file, Utf8MarcRecordClass& surveyor,
                       const std::function<void(const std::string&)>& visit) {
    size_t start = 0;
    while (start < file.size()) {
        size_t end = file.find('\x1D', start);
        // The last piece of the file may lack the 0x1D record terminator and runs to the end.
        if (end == std::string::npos) end = file.size();
        const std::string_view rec(file.data() + start, end - start);
        start = end + 1;
        // Fewer than 25 octets cannot hold the 24-octet leader and a directory entry. Leader
        // position 9 set to 'a' marks UCS/Unicode coding in MARC 21.
        if (rec.size() < 25 || rec[9] == 'a') continue;
        // The record goes in with its terminator put back. Only verdicts starting with M or O let
        // the record's fields go on.
        const std::string verdict = surveyor.Quillarate(std::string(rec) + '\x1D');
        if (verdict.empty() || (verdict[0] != 'M' && verdict[0] != 'O')) continue;
        // Reads len decimal digits from position at, or gives -1 when one is missing or not a
        // digit, so a bad leader or entry stops the walk rather than giving an offset.
        auto number = [&](size_t at, size_t len) {
            int v = 0;
            for (size_t i = at; i < at + len; ++i) {
                if (i >= rec.size() || rec[i] < '0' || rec[i] > '9') return -1;
                v = v * 10 + (rec[i] - '0');
            }
            return v;
        };
        // Leader positions 12 to 16 hold the base address of the data.
        const int base = number(12, 5);
        if (base < 0) continue;
        // Each 12-octet directory entry is a tag, a 4-digit length and a 5-digit start; the
        // directory ends at the 0x1E field terminator.
        for (size_t d = 24; d + 12 <= rec.size() && rec[d] != '\x1E'; d += 12) {
            const int len = number(d + 3, 4), at = number(d + 7, 5);
            // A bad entry, or a field running past the record, ends this record's directory; the
            // fields already visited stay visited.
            if (len < 1 || at < 0 || static_cast<size_t>(base + at + len) > rec.size()) break;
            // Tags starting 00 are control fields, which have no indicators or subfields, and are
            // skipped.
            if (rec.substr(d, 2) == "00") continue;
            std::string text(rec.substr(static_cast<size_t>(base + at), static_cast<size_t>(len)));
            // Drops the field terminator, so the text ends with its last data octet.
            if (text.back() == '\x1E') text.pop_back();
            visit(text);
        }
    }
}

// Skipped without the shared corpus directory. Every field that ExpectedBack keeps must come round
// through set V as predicted. Fields with no escape and only the octets listed below must also
// come round through set M.
TEST(ScreenFontText, EveryCorpusFieldComesBack) {
    VENDRAL_REQUIRE_SHARED();
    const auto corpus = testing::SharedDir() / "corpus";
    if (!std::filesystem::is_directory(corpus)) GTEST_SKIP() << "no corpus";
    Utf8MarcRecordClass surveyor, voyager, marc8;
    voyager.CharacterSetOut("V");
    marc8.CharacterSetOut("M");
    size_t checked = 0, checkedMarc8 = 0, withMarks = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(corpus)) {
        if (!entry.is_regular_file() || entry.path().extension() == ".md") continue;
        const std::string file = testing::ReadWholeFile(entry.path());
        ForEachMarc8Field(file, surveyor, [&](const std::string& text) {
            const std::string expected = ExpectedBack(text);
            if (expected.empty()) return;
            ++checked;
            // The bool adds one for each field holding at least one mark.
            withMarks += std::any_of(text.begin(), text.end(), [](char c) { return IsMark(static_cast<unsigned char>(c)); });
            // ASSERT_EQ returns from this lambda only, so a failing field ends its own checks and
            // the walk goes on to the next field.
            ASSERT_EQ(voyager.OclcScreenFont2Marc(voyager.Marc2OclcScreenFont(text)), expected)
                << entry.path() << ": " << ::testing::PrintToString(text);
            // Generic MARC-8 through the RLIN/Voyager layout: the letters and
            // symbols that layout holds at the same octets.
            bool sameInV = text.find('\x1B') == std::string::npos;
            // An escape octet 0x1B, or any octet other than ASCII, a mark, or 0xA1 to 0xBD with
            // 0xAF left out, leaves the field out of the M round trip.
            for (unsigned char c : text) sameInV &= c < 128 || IsMark(c) || (c >= 0xA1 && c <= 0xBD && c != 0xAF);
            if (!sameInV) return;
            ++checkedMarc8;
            ASSERT_EQ(marc8.OclcScreenFont2Marc(marc8.Marc2OclcScreenFont(text)), expected)
                << entry.path() << ": " << ::testing::PrintToString(text);
        });
    }
    // The lower bounds fail the test when too few fields, MARC-8 fields or fields with marks were
    // checked.
    EXPECT_GT(checked, 10000u);
    EXPECT_GT(checkedMarc8, 10000u);
    EXPECT_GT(withMarks, 100u);
}

}  // namespace
}  // namespace vendral
