/*
 * Checks NationalAuthorityRecord on records built by Make. Each case gives the expected flag and
 * number text, with "$" in both the fields and the expectations turned into the delimiter by D.
 * The remaining tests cover a record of another type, a deleted 010, and which field is left
 * current.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "record/TextTestSupport.h"
#include "record/Utf8MarcRecordClass.h"

namespace vendral {
namespace {

using testing::D;

struct Field {
    std::string tag, indicators, text;
};

// A new record of the type with these fields, "$" for the delimiter.
void Make(Utf8MarcRecordClass& r, const std::string& type, const std::vector<Field>& fields) {
    // The cases use type "z", which these tests expect to count as an authority record;
    // OnlyAuthorityRecords uses "a", which does not.
    r.NewRecord(type, type == "z" ? " " : "m");
    for (const auto& f : fields) r.FldAdd(f.tag, f.indicators, D(f.text));
}

TEST(NationalAuthorityRecord, Cases) {
    struct Case {
        std::string name;
        std::vector<Field> fields;
        bool national;
        std::string number;
    } const cases[] = {
        {"010 wins", {{"010", "  ", "$an  79021164 "}, {"035", "  ", "$a(OCoLC)123"}}, true,
         "010: $an  79021164 "},
        {"035 of DLC", {{"035", "  ", "$a(DLC)n  79021164"}}, true, "035: $a(DLC)n  79021164"},
        {"035 of DNLM", {{"035", "  ", "$a(OCoLC)1"}, {"035", "  ", "$a(DNLM)123"}}, true, "035: $a(DNLM)123"},
        {"035 sh", {{"035", "  ", "$ash 85012345"}}, true, ""},
        {"035 n blank", {{"035", "  ", "$an 79021164"}}, true, ""},
        {"035 no", {{"035", "  ", "$ano2001012345"}}, true, ""},
        {"035 nr", {{"035", "  ", "$anr 92012345"}}, true, ""},
        // The list read as it stands: "H " and "O " qualify too.
        {"035 h blank", {{"035", "  ", "$ah 123"}}, true, ""},
        {"035 o blank", {{"035", "  ", "$ao 123"}}, true, ""},
        {"035 other", {{"035", "  ", "$a(OCoLC)12345"}}, false, ""},
        {"035 n and digits", {{"035", "  ", "$an79021164"}}, false, ""},
        {"040 DNLM", {{"035", "  ", "$a(OCoLC)1"}, {"040", "  ", "$aDNLM$cDNLM"}}, true, ""},
        {"040 other", {{"040", "  ", "$aDLC$cDNLM"}}, false, ""},
        {"nothing", {{"100", "1 ", "$aSmith, John"}}, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Utf8MarcRecordClass r;
        Make(r, "z", c.fields);
        // The preset value lets each case also prove that the number is cleared, including when
        // none is returned.
        std::string number = "left over";
        EXPECT_EQ(r.NationalAuthorityRecord(number), c.national);
        EXPECT_EQ(number, D(c.number));
    }
}

TEST(NationalAuthorityRecord, OnlyAuthorityRecords) {
    Utf8MarcRecordClass r;
    // Even with an 010 and a 040 of DNLM this gives false, and the number is still cleared.
    Make(r, "a", {{"010", "  ", "$a   85012345 "}, {"040", "  ", "$aDNLM"}});
    std::string number = "x";
    EXPECT_FALSE(r.NationalAuthorityRecord(number));
    EXPECT_EQ(number, "");
}

TEST(NationalAuthorityRecord, DeletedFieldsDoNotCount) {
    Utf8MarcRecordClass r;
    Make(r, "z", {{"010", "  ", "$an  79021164 "}, {"035", "  ", "$a(OCoLC)1"}});
    ASSERT_TRUE(r.FldFindFirst("010"));
    // With the 010 deleted, only an 035 of OCoLC is left, which the cases table shows does not
    // qualify.
    r.FldDelete();
    std::string number;
    EXPECT_FALSE(r.NationalAuthorityRecord(number));
    EXPECT_EQ(number, "");
}

TEST(NationalAuthorityRecord, LeavesTheFoundFieldCurrent) {
    Utf8MarcRecordClass r;
    // The first 035 does not qualify, so the field left current is the second one.
    Make(r, "z", {{"100", "1 ", "$aSmith"}, {"035", "  ", "$a(OCoLC)1"}, {"035", "  ", "$a(DLC)sh1"}});
    std::string number;
    ASSERT_TRUE(r.NationalAuthorityRecord(number));
    EXPECT_EQ(r.FldTag(), "035");
    EXPECT_EQ(r.FldText(), D("$a(DLC)sh1"));
}

}  // namespace
}  // namespace vendral
