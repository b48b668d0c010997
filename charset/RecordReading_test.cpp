// Records read in and handed out in another character set, end to end.
#include "record/Utf8MarcRecordClass.h"
#include "testsupport/Iso2709Fields.h"
#include "testsupport/RecordBuilder.h"
#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace vendral {
namespace {

using testing::BuildRecord;

const std::string ESC = "\x1B";
const std::string DEL = "\x1F";
const std::string k008 = "920219s1993    caua   j      000 0 eng d";

std::vector<std::string> Show(Utf8MarcRecordClass& r) {
    std::vector<std::string> lines;
    for (bool on = r.FldMoveFirst(); on; on = r.FldMoveNext())
        if (!r.FldDeleted()) lines.push_back(r.FldTag() + "|" + r.FldInd() + "|" + r.FldText());
    return lines;
}

// 880 fields in Cyrillic, Hebrew, Arabic and CJK, with the 066 that names them.
const std::string kMarc8Record = BuildRecord(
    "00000nam  2200000 a 4500",
    {{"001", "ocm1"},
     {"008", k008},
     {"066", "  " + DEL + "c(N" + DEL + "c(2" + DEL + "c(3" + DEL + "c$1"},
     {"100", "1 " + DEL + "6880-01" + DEL + "aDostoevski\xE6i, F. M."},
     {"245", "13" + DEL + "6880-02" + DEL + "aLe\xE2" "etranger :" + DEL + "bH" + ESC + "b2" + ESC + "sO."},
     {"880", "1 " + DEL + "6100-01/(N" + DEL + "a" + ESC + "(NDOSTO\xE4" + ESC + "s, " + ESC + "(NF" + ESC + "s."},
     {"880", "10" + DEL + "6245-02/(2/r" + DEL + "a" + ESC + "(2\x60\x61\x62" + ESC + "s"},
     {"880", "10" + DEL + "6246-03/(3/r" + DEL + "a" + ESC + "(3\x41\x42" + ESC + "s"},
     {"880", "10" + DEL + "6490-04/$1" + DEL + "a" + ESC + "$1\x21\x30\x21\x21\x30\x21" + ESC + "s"}});

TEST(RecordReading, Marc8RecordReadIntoUtf8AndBack) {
    Utf8MarcRecordClass r;
    r.CharacterSetIn("M");
    r.CharacterSetOut("U");
    r.MarcRecordIn(kMarc8Record);
    ASSERT_EQ(r.IsMarcErrorText(), "");
    EXPECT_TRUE(r.MarcRecordTranslated());
    EXPECT_EQ(r.GetLeaderValue(9, 1), "a");
    EXPECT_EQ(r.CharacterSetIn(), "M");
    EXPECT_EQ(Show(r), (std::vector<std::string>{
                           "001||ocm1",
                           "008||" + k008,
                           "100|1 |" + DEL + "6880-01" + DEL + "aDostoevskii\xCC\x86, F. M.",
                           // The nonfiling count looks at the first subfield, here $6.
                           "245|13|" + DEL + "6880-02" + DEL + "aLee\xCC\x81tranger :" + DEL + "bH\xE2\x82\x82O.",
                           "880|1 |" + DEL + "6100-01/(N" + DEL + "a\xD0\xB4\xD0\xBE\xD1\x81\xD1\x82\xD0\xBE\xD0\x81, \xD1\x84.",
                           "880|10|" + DEL + "6245-02/(2/r" + DEL + "a\xD7\x90\xD7\x91\xD7\x92",
                           "880|10|" + DEL + "6246-03/(3/r" + DEL + "a\xD8\xA1\xD8\xA2",
                           "880|10|" + DEL + "6490-04/$1" + DEL + "a\xE4\xB8\x80\xE4\xB8\x80",
                       }));

    r.CharacterSetOut("M");
    EXPECT_EQ(r.GetLeaderValue(9, 1), " ");
    EXPECT_EQ(r.CharacterSetIn(), "M");
    // The fields come back; the 066 is written anew, in the order the sets
    // were met.
    EXPECT_EQ(Show(r), (std::vector<std::string>{
                           "001||ocm1",
                           "008||" + k008,
                           "066|  |" + DEL + "c(N" + DEL + "c(2" + DEL + "c(3" + DEL + "c$1",
                           "100|1 |" + DEL + "6880-01" + DEL + "aDostoevski\xE6i, F. M.",
                           "245|13|" + DEL + "6880-02" + DEL + "aLe\xE2" "etranger :" + DEL + "bH" + ESC + "b2" + ESC + "sO.",
                           "880|1 |" + DEL + "6100-01/(N" + DEL + "a" + ESC + "(NDOSTO\xE4" + ESC + "s, " + ESC + "(NF" + ESC + "s.",
                           "880|10|" + DEL + "6245-02/(2/r" + DEL + "a" + ESC + "(2\x60\x61\x62" + ESC + "s",
                           "880|10|" + DEL + "6246-03/(3/r" + DEL + "a" + ESC + "(3\x41\x42" + ESC + "s",
                           "880|10|" + DEL + "6490-04/$1" + DEL + "a" + ESC + "$1\x21\x30\x21\x21\x30\x21" + ESC + "s",
                       }));
}

TEST(RecordReading, Utf8RecordHasItsPrecomposedLettersSplit) {
    const std::string record =
        BuildRecord("00000nam a2200000 a 4500", {{"008", k008},
                                                 {"245", "10" + DEL + "aCaf\xC3\xA9 \xC7\x8E" + DEL + "b\xC2\xA0x"},
                                                 {"880", "10" + DEL + "6245-01" + DEL + "aCaf\xC3\xA9"}});
    for (const char* out : {"U", "M"}) {
        Utf8MarcRecordClass r;
        r.CharacterSetIn("V");  // Leader/09 "a" wins
        r.CharacterSetOut(out);
        r.MarcRecordIn(record);
        const std::vector<std::string> fields = Show(r);
        ASSERT_EQ(fields.size(), 3u);
        if (std::string(out) == "U") {
            EXPECT_EQ(fields[1], "245|10|" + DEL + "aCafe\xCC\x81 a\xCC\x8C" + DEL + "b\xC2\xA0x");
            EXPECT_EQ(fields[2], "880|10|" + DEL + "6245-01" + DEL + "aCaf\xC3\xA9");
            EXPECT_FALSE(r.MarcRecordTranslated());
        } else {
            // What MARC-8 cannot hold is marked; the 880 was never split.
            EXPECT_EQ(fields[1], "245|10|" + DEL + "aCaf\xE2" "e \xE9" "a" + DEL + "b[UTF8+C2A0]x");
            EXPECT_EQ(fields[2], "880|10|" + DEL + "6245-01" + DEL + "aCaf[UTF8+C3A9]");
            EXPECT_TRUE(r.MarcRecordTranslated());
        }
    }
}

// The letters of a field, without blanks and combining marks.
std::string BaseLetters(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == ' ') continue;
        if ((c == 0xCC || c == 0xCD) && i + 1 < s.size()) {
            ++i;
            continue;
        }
        if (c == 0xEF && i + 2 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0xB8) {
            i += 2;
            continue;
        }
        out += s[i];
    }
    return out;
}

// Every MARC-8 record of the corpus, read, handed out in UTF-8, in MARC-8
// and in UTF-8 again, gives the same UTF-8 fields twice. The exceptions are
// damaged marks, which MARC-8 cannot hold without a base after them: a
// subfield whose MARC-8 text ends in a blank carrying marks loses that blank
// when the subfield is loaded, and a mark that begins a subfield in UTF-8
// goes to the character after it.
TEST(RecordReading, CorpusRecordsReadTheSameInUtf8AfterARoundTrip) {
    VENDRAL_REQUIRE_SHARED();
    namespace fs = std::filesystem;
    const fs::path corpus = testing::SharedDir() / "corpus";
    if (!fs::is_directory(corpus)) GTEST_SKIP() << "no corpus";
    Utf8MarcRecordClass r;
    r.CharacterSetIn("M");
    long records = 0, skipped = 0, fields = 0, moved = 0;
    for (const auto& entry : fs::recursive_directory_iterator(corpus)) {
        if (!entry.is_regular_file() || entry.path().extension() == ".md") continue;
        const std::string file = testing::ReadWholeFile(entry.path());
        for (std::string_view raw : testing::SplitRecords(file)) {
            testing::RawRecord parsed;
            if (!testing::ParseRecord(raw, parsed) || parsed.leader[9] == 'a') continue;
            // Fields 001 to 009 go into UTF-8 but never out of it.
            bool controlHigh = false;
            for (const auto& f : parsed.fields)
                for (unsigned char c : f.text)
                    if (f.tag < "010" && f.tag != "005" && f.tag != "006" && f.tag != "007" && f.tag != "008" &&
                        (c >= 0x80 || c == 0x1B))
                        controlHigh = true;
            r.CharacterSetOut("M");
            r.MarcRecordIn(std::string(raw));
            if (!r.IsMarcErrorText().empty()) continue;
            if (controlHigh) {
                ++skipped;
                continue;
            }
            ++records;
            r.CharacterSetOut("U");
            const std::vector<std::string> first = Show(r);
            r.CharacterSetOut("M");
            r.CharacterSetOut("U");
            const std::vector<std::string> again = Show(r);
            ASSERT_EQ(first.size(), again.size()) << entry.path();
            for (size_t i = 0; i < first.size(); ++i, ++fields) {
                if (first[i] == again[i]) continue;
                ++moved;
                EXPECT_EQ(BaseLetters(first[i]), BaseLetters(again[i])) << entry.path();
            }
        }
    }
    std::printf("%ld records, %ld fields compared (%ld with a baseless mark moved); %ld records with "
                "MARC-8 octets in fields 001 to 009 left out\n",
                records, fields, moved, skipped);
    EXPECT_GT(records, 1000);
}

}  // namespace
}  // namespace vendral
