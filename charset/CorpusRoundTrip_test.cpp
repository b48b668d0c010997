// Every MARC-8 record of the shared corpus, translated to UTF-8 and back.
#include "record/Utf8MarcRecordClass.h"
#include "testsupport/Iso2709Fields.h"
#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace vendral {
namespace {

namespace fs = std::filesystem;
using testing::RawField;
using testing::RawRecord;

bool HasMarker(const std::string& s) { return s.find("[MARC+") != std::string::npos; }

bool IsAscii(const std::string& s) {
    for (unsigned char c : s)
        if (c >= 0x80 || c == 0x1B) return false;
    return true;
}

// MARC-8 -> UTF-8 -> MARC-8: each field reads the same in UTF-8 again. The
// octets may differ only where MARC-8 has two forms of one text: escape
// sequences placed differently (a set carried over a delimiter, "(B" for
// "s", a blank inside a non-Latin run) or a character with two codes (the
// script l at BE and C1, Greek and Arabic marks that set 1 also holds, the
// two EACC forms of the ideographic space). Fields 001 to 009 stay in UTF-8.
TEST(CorpusRoundTrip, Marc8RecordsComeBack) {
    VENDRAL_REQUIRE_SHARED();
    const fs::path corpus = testing::SharedDir() / "corpus";
    if (!fs::is_directory(corpus)) GTEST_SKIP() << "no corpus";
    Utf8MarcRecordClass toUtf8, toMarc8, again;
    toUtf8.CharacterSetOut("U");
    again.CharacterSetOut("U");
    toMarc8.CharacterSetOut("M");
    long records = 0, fields = 0, sameOctets = 0, withMarkers = 0, escapesOnly = 0, controlUtf8 = 0;
    for (const auto& entry : fs::recursive_directory_iterator(corpus)) {
        if (!entry.is_regular_file() || entry.path().extension() == ".md") continue;
        const std::string file = testing::ReadWholeFile(entry.path());
        for (std::string_view raw : testing::SplitRecords(file)) {
            RawRecord original;
            if (!testing::ParseRecord(raw, original) || original.leader[9] == 'a') continue;
            ++records;
            RawRecord utf8 = original;
            bool error = false;
            testing::RecordToUtf8(toUtf8, utf8, error);
            RawRecord marc8 = utf8;
            testing::RecordToMarc8(toMarc8, marc8, error);
            RawRecord back = marc8;
            testing::RecordToUtf8(again, back, error);
            // The 066 written from the 880 fields is dropped again.
            ASSERT_EQ(utf8.fields.size(), back.fields.size()) << entry.path();
            size_t o = 0;
            for (size_t i = 0; i < utf8.fields.size(); ++i, ++o) {
                while (original.fields[o].tag == "066") ++o;
                const RawField& before = original.fields[o];
                const RawField& first = utf8.fields[i];
                ++fields;
                if (first.tag < "010" && !IsAscii(before.text)) {
                    ++controlUtf8;
                    continue;
                }
                EXPECT_EQ(first.text, back.fields[i].text) << entry.path() << " " << first.tag;
                EXPECT_EQ(first.indicators, back.fields[i].indicators) << entry.path() << " " << first.tag;
                if (marc8.fields[i].text == before.text) ++sameOctets;
                else if (HasMarker(first.text)) ++withMarkers;
                else ++escapesOnly;
            }
        }
    }
    std::printf("%ld MARC-8 records, %ld fields: %ld octet for octet, %ld with markers, %ld in another "
                "MARC-8 form, %ld control fields left in UTF-8\n",
                records, fields, sameOctets, withMarkers, escapesOnly, controlUtf8);
    EXPECT_GT(records, 1000);
}

}  // namespace
}  // namespace vendral
