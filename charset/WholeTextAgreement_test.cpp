// The whole-text converter against the field translator, on every MARC-8
// field text of the shared corpus.
#include "record/RecordClassTestAccess.h"
#include "record/Utf8MarcRecordClass.h"
#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vendral {
namespace {

namespace fs = std::filesystem;

// Cuts the file at each record terminator 0x1D and keeps the terminator with its record. Text
// after the last terminator is dropped, so a file without one gives no records. Example:
// "ab\x1Dcd\x1Dx" gives "ab\x1D" and "cd\x1D".
std::vector<std::string_view> Records(std::string_view file) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (size_t end = file.find('\x1D'); end != std::string_view::npos; end = file.find('\x1D', start)) {
        out.push_back(file.substr(start, end + 1 - start));
        start = end + 1;
    }
    return out;
}

// Why a field is left out of the comparison; empty when it is compared.
// The whole-text converter is for Latin-script text: runs in other sets
// vanish there by design. It knows the set-1 superscripts, subscripts and
// Greek letters only in the RLIN/Voyager layout, where the field translator
// reads them in every layout.
const char* Excluded(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == 0x1B) {
            // Takes up to two octets after the escape. An escape as the last octet gives an empty
            // designation and excludes the field. "s", "g", "b" and "p" pass on their first octet
            // alone, "(B" only as the exact pair.
            const std::string_view d = text.substr(i + 1, 2);
            if (d.empty() || (std::string_view("sgbp").find(d[0]) == std::string_view::npos && d != "(B"))
                return "runs in other scripts";
        }
        // A delimiter followed by an octet from 80 up.
        if (c == 0x1F && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80)
            return "a subfield code that is no ASCII letter";
        // These octets have a character only in the Voyager layout, while this test reads as set
        // "M".
        if (c == 0xAF || c == 0xBE || c == 0xBF || (c >= 0xC7 && c <= 0xCD) || (c >= 0xD0 && c <= 0xDD))
            return "set-1 octets read as RLIN/Voyager symbols";
    }
    return "";
}

TEST(WholeTextAgreement, AgreesWithTheFieldTranslatorOnTheCorpus) {
    VENDRAL_REQUIRE_SHARED();
    const fs::path corpus = testing::SharedDir() / "corpus";
    if (!fs::is_directory(corpus)) GTEST_SKIP() << "no corpus";
    // `same` counts compared fields and `markers` counts fields the field translator flagged as
    // errors.
    long same = 0, markers = 0;
    std::vector<std::pair<std::string, long>> excluded;
    // Tallies fields per exclusion reason, comparing the reason text and keeping the order of
    // first appearance for the report.
    auto count = [&excluded](const char* why) {
        for (auto& [w, n] : excluded)
            if (w == why) return void(++n);
        excluded.emplace_back(why, 1);
    };
    for (const auto& entry : fs::recursive_directory_iterator(corpus)) {
        if (!entry.is_regular_file() || entry.path().extension() == ".md") continue;
        const std::string file = testing::ReadWholeFile(entry.path());
        for (std::string_view raw : Records(file)) {
            // Records shorter than a 24-octet leader are skipped, and so are those with 'a' at
            // leader position 9, which marks Unicode rather than MARC-8.
            if (raw.size() < 24 || raw[9] == 'a') continue;
            Utf8MarcRecordClass r;
            RecordClassTestAccess a(r);
            r.CharacterSetIn("M");
            r.CharacterSetOut("M");
            r.MarcRecordIn(std::string(raw));
            // A record the class does not take in comes back empty and is skipped.
            if (r.MarcRecordIn().empty()) continue;
            r.FldMoveTop();
            while (r.FldMoveNext()) {
                std::string tag, indicators, text;
                r.FldLoadInfo(tag, indicators, text);
                // Each converter works on its own copy of the same field text.
                std::string whole = text, field = text;
                bool wholeChanged = false, fieldChanged = false, error = false;
                a.Marc8TextToUtf8(whole, wholeChanged);
                // The mode is on only for the field translator's call and is off again before the
                // next field's whole-text call.
                a.Utf8Mode(true);
                r.TranslateMarc2Utf8OneField(r.MarcRecordFormat(), tag, indicators, field, fieldChanged, error);
                a.Utf8Mode(false);
                // Error fields are counted before the exclusion check, so they are neither
                // compared nor tallied by reason.
                if (error) {
                    ++markers;
                    continue;
                }
                if (const char* why = Excluded(text); *why) {
                    count(why);
                    continue;
                }
                EXPECT_EQ(whole, field) << entry.path() << " " << tag;
                ++same;
            }
        }
    }
    std::printf("%ld fields compared; %ld with untranslatable characters", same, markers);
    for (const auto& [why, n] : excluded) std::printf("; %ld with %s", n, why.c_str());
    std::printf("\n");
    // The corpus must yield more than 10000 compared fields, so a corpus that is mostly excluded
    // or missing records fails.
    EXPECT_GT(same, 10000);
}

}  // namespace
}  // namespace vendral
