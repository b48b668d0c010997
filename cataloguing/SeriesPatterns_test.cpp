#include <gtest/gtest.h>

#include <string>

#include "record/TextTestSupport.h"
#include "record/Utf8MarcRecordClass.h"

namespace vendral {
namespace {

using testing::Modes;

struct Case {
    std::string in, out;
};

TEST(SeriesNumberingPattern1, Cases) {
    const Case cases[] = {
        {"v. 12", "V 0"},
        {"no. 3-5", "NO 0"},
        {"n.f. Bd. 4", "BD 0"},
        {"v. 1, etc.", "V 0"},
        {"1234", "0"},
        {"12 34 56", "0"},
        {"new ser., v. 3", "V 0"},
        {"nouv. ser. t. 2", "T 0"},
        {"N.F., 12", "0"},
        {"Heft 10/11", "HEFT 0"},
        {"etc.", "ETC"},           // too short to lose its " ETC"
        {"1 etc", "0"},
        {"", ""},
        {"v. 1-3 etc. etc.", "V 0"},  // the second " ETC" goes at the end
    };
    Modes m;
    for (auto* r : {&m.octet, &m.utf8}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.in);
            EXPECT_EQ(r->ReduceSeriesNumberingToPattern1(c.in), c.out);
        }
    }
}

TEST(SeriesNumberingPattern1, Utf8KeepsTheSchemeAndWorksInV) {
    Modes m;
    m.utf8.NormalizationScheme("P");
    EXPECT_EQ(m.utf8.ReduceSeriesNumberingToPattern1("\x1F" "av. 12"), "AV 0");
    EXPECT_EQ(m.utf8.NormalizationScheme(), "P");
}

TEST(SeriesNumberingPattern2, Cases) {
    const Case cases[] = {
        {"v. 12", "v. 0"},
        {"NO. 5", "A. 0"},
        {"Bd. 3", "Bd. 0"},
        {"1-3", "0"},
        {"X", "A"},
        {"12.", "0"},
        {"v. 1, 2", "v. 0"},
        {"v. 1,2", "v. 0"},
        {"v. 1.2", "v. 0"},
        {"v. 1 2", "v. 0"},
        {"Heft 10/11", "Heft 0/0"},
        {"pt. B", "pt. A"},
        {"pt. AB.", "pt. A"},      // a final point after the letters goes
        {"aB", "aB"},
        {"Ba", "Ba"},
        {"", ""},
        {"v. 1, etc.", "v. 0, etc."},   // the etc. removal is not applied
        {"n.f. 3", "n.f. 0"},
    };
    Modes m;
    for (auto* r : {&m.octet, &m.utf8}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.in);
            EXPECT_EQ(r->ReduceSeriesNumberingToPattern2(c.in), c.out);
        }
    }
}

TEST(SeriesNumberingPattern2, Utf8ExaminesEveryCharacter) {
    Modes m;
    const std::string romanTwelve = "\xE3\x80\x87";  // U+3007, category Nl
    const std::string arabicThree = "\xD9\xA3";      // U+0663, Nd
    const std::string eAcuteUpper = "\xC3\x89";      // U+00C9, Lu
    const std::string eAcute = "\xC3\xA9";           // Ll
    const Case cases[] = {
        {"v. " + romanTwelve, "v. 0"},
        {arabicThree + "-" + arabicThree, "0"},
        // After a multi-octet replacement the next character is still seen.
        {arabicThree + "5" + arabicThree, "0"},
        {romanTwelve + "X", "0A"},
        {eAcuteUpper + "D.", "A"},
        {eAcuteUpper + "t" + eAcuteUpper, eAcuteUpper + "t" + eAcuteUpper},
        {eAcuteUpper + "." + eAcuteUpper, "A.A"},
        {"t" + eAcuteUpper + eAcute, "t" + eAcuteUpper + eAcute},
        {"\xE0\xBC\xAA", "0"},  // Tibetan half one, "No"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(m.utf8.ReduceSeriesNumberingToPattern2(c.in), c.out);
    }
    // Octet mode: only ASCII digits and capitals count; the first
    // character's neighbour may be any small letter of the set.
    EXPECT_EQ(m.octet.ReduceSeriesNumberingToPattern2(romanTwelve), romanTwelve);
    EXPECT_EQ(m.octet.ReduceSeriesNumberingToPattern2("B\xB5"), "B\xB5");   // small ae
    EXPECT_EQ(m.octet.ReduceSeriesNumberingToPattern2("xB\xB5"), "xB\xB5");  // lower-case before
    EXPECT_EQ(m.octet.ReduceSeriesNumberingToPattern2(".B\xB5"), ".A\xB5");
}

}  // namespace
}  // namespace vendral
