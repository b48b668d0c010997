/*
 * Checks Marc2SacoProposal in its octet branch under sets V, M and O, and in its UTF-8 branch
 * under set U. Two maps give the expected word of each code from 128 to 255: kSharedWords for all
 * three sets, and kSetWords for the codes whose word depends on the set. A code in neither map is
 * expected to vanish. Further tables cover words that change after a digit, UTF-8 marks and
 * symbols, and the cut at the first subfield a together with its blank handling.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "record/TextTestSupport.h"
#include "record/Utf8MarcRecordClass.h"
#include "testsupport/Octets.h"

namespace vendral {
namespace {

using testing::D;
using testing::Oct;
using testing::Utf8Of;

// The words of single-octet text that every set shares.
const std::map<int, std::string> kSharedWords = {
    {144, "deg. "}, {145, "{(}l"}, {146, "{(}p{)}"}, {147, "\xA9"}, {148, "#"}, {149, "\xBF"},
    {150, "\xA1"}, {160, "l"}, {161, "{(}slash L{)}"}, {162, "{(}slash O{)}"}, {163, "{(}slash D{)}"},
    {164, "{(}Thorn{)}"}, {165, "{(}AE{)}"}, {166, "{(}OE{)}"}, {167, "{(}miagkii znak{)}"},
    {168, "{(}dot center{)}"}, {169, "flat"}, {170, "{(}r{)}"}, {171, "\xB1"}, {172, "{(}O hook{)}"},
    {173, "{(}U hook{)}"}, {174, "alif"}, {175, "alpha "}, {176, "{(}ayn{)}"}, {177, "{(}slash l{)}"},
    {178, "{(}slash o{)}"}, {179, "{(}slash d{)}"}, {180, "{(}thorn{)}"}, {181, "{(}ae{)}"},
    {182, "{(}oe{)}"}, {183, "{(}tvyerdi znak{)}"}, {184, "{(}undotted i{)}"}, {185, "\xA3"},
    {186, "{(}eth{)}"}, {188, "{(}o hook{)}"}, {189, "{(}u hook{)}"}, {191, " gamma "},
    {208, "0"}, {209, "1"}, {210, "2"}, {211, "3"}, {212, "4"}, {213, "5"}, {214, "6"}, {215, "7"},
    {216, "8"}, {217, "9"}, {218, "+"}, {219, "-"}, {220, "{(}"}, {221, "{)}"},
    {225, "{(}grave{)}"}, {226, "{(}acute{)}"}, {227, "{(}circumflex{)}"}, {228, "{(}tilde{)}"},
    {229, "{(}macron{)}"}, {230, "{(}breve{)}"}, {231, "{(}dot above{)}"}, {232, "{(}umlaut{)}"},
    {233, "{(}hacek{)}"}, {234, "deg"}, {235, "{(}left ligature{)}"}, {236, "{(}right ligature{)}"},
    {237, "{(}comma off{)}"}, {238, "{(}double acute{)}"}, {240, "{(}cedilla{)}"},
    {241, "{(}right hook{)}"}, {242, "{(}dot below{)}"}, {243, "{(}double dot below{)}"}, {246, "_"},
    {247, "{(}left hook{)}"}, {248, "{(}right cedilla{)}"}, {250, "{(}double tilde 1{)}"},
    {251, "{(}double tilde 2{)}"},
};

// Codes 190 and 192 to 205 by set: the RLIN/Voyager layout, then MARC-8 and OCLC.
const std::map<int, std::pair<std::string, std::string>> kSetWords = {
    {190, {"beta ", "l"}}, {192, {"0", "deg. "}}, {193, {"1", "{(}l"}}, {194, {"2", "{(}p{)}"}},
    {195, {"3", "\xA9"}}, {196, {"4", "#"}}, {197, {"5", "\xBF"}}, {198, {"6", "\xA1"}},
    {199, {"7", ""}}, {200, {"8", ""}}, {201, {"9", ""}}, {202, {"+", ""}}, {203, {"-", ""}},
    {204, {"{(}", ""}}, {205, {"{)}", ""}},
};

// Each code stands between x and y, so the octet before it is never a digit and the text holds no
// $a. So 167 and 183 take their plain words, and 192 under V gives 0. The expected word stays
// empty when neither map holds the code.
TEST(SubjectProposalText, OctetBranchWordOfEveryCodeInEverySet) {
    for (const char* set : {"V", "M", "O"}) {
        Utf8MarcRecordClass r;
        r.CharacterSetOut(set);
        const bool voyager = std::string(set) == "V";
        for (int c = 128; c < 256; ++c) {
            SCOPED_TRACE(std::string(set) + " " + std::to_string(c));
            std::string word;
            if (auto w = kSharedWords.find(c); w != kSharedWords.end()) word = w->second;
            if (auto w = kSetWords.find(c); w != kSetWords.end()) word = voyager ? w->second.first : w->second.second;
            EXPECT_EQ(r.Marc2SacoProposal("x" + Oct({c}) + "y"), "x" + word + "y");
        }
        // ASCII parentheses take their braced forms in every set.
        EXPECT_EQ(r.Marc2SacoProposal("(x)"), "{(}x{)}");
        // Other ASCII, a literal dollar sign included, passes through unchanged, and $x is not $a,
        // so nothing is cut.
        EXPECT_EQ(r.Marc2SacoProposal("~$x!"), "~$x!");
    }
}

// In the first case under V, 192 follows '5' and reads deg., and 167 follows '0' and reads min. A
// 192 after a letter, or before a digit, stays 0, because only the input octet just before a code
// counts.
TEST(SubjectProposalText, WordsAfterADigitAndMarks) {
    struct Case {
        const char* Set;
        std::string In, Out;
    };
    const std::vector<Case> cases = {
        {"V", Oct({'4', '5', 192, '3', '0', 167}), "45deg. 30min. "},
        {"V", Oct({'1', '0', 183}), "10sec. "},
        {"V", Oct({'x', 192}), "x0"},
        {"V", Oct({192, '5'}), "05"},
        {"M", Oct({'4', 192}), "4deg. "},
        {"M", Oct({'4', 167, 'x', 167}), "4min. x{(}miagkii znak{)}"},
        // Marks are spelled where they stand, never merged.
        {"M", Oct({225, 226, 'e'}), "{(}grave{)}{(}acute{)}e"},
        // The test reads the input: a digit the walk wrote does not count.
        {"V", Oct({208, 167}), "0{(}miagkii znak{)}"},
    };
    for (const Case& c : cases) {
        Utf8MarcRecordClass r;
        r.CharacterSetOut(c.Set);
        EXPECT_EQ(r.Marc2SacoProposal(c.In), c.Out) << c.Set << " " << ::testing::PrintToString(c.In);
    }
}

// Under set U the unmapped form is empty, so a mark with nothing to merge into, a character with
// no form, or a stray 0x80 leaves nothing. For example, e plus a combining acute merges into 233,
// and an acute with no letter before it vanishes. Greek letters come out as alpha and gamma
// without the blanks the octet branch gives them.
TEST(SubjectProposalText, Utf8BranchUsesTheWindows1252Forms) {
    struct Case {
        std::string In, Out;
    };
    const std::vector<Case> cases = {
        {"e" + Utf8Of(0x301), Oct({233})},
        {Utf8Of(0x301) + "e", "e"},
        {"e" + Utf8Of(0x301) + Utf8Of(0x300), Oct({233})},
        {"(" + Utf8Of(0x301) + ")", "{(}{)}"},
        {"x" + Utf8Of(0xF0) + "y", "xy"},
        {Utf8Of(0xDE) + Utf8Of(0xFE), Oct({222, 254})},
        {Utf8Of(0x2117), "{(}p{)}"},
        {Utf8Of(0x207D) + Utf8Of(0x207E) + Utf8Of(0x208D) + Utf8Of(0x208E), "{(}{)}{(}{)}"},
        {Utf8Of(0x3B1) + Utf8Of(0x3B3), "alphagamma"},
        {Utf8Of(0xA3) + "5", Oct({163}) + "5"},
        {Utf8Of(0x2070) + Utf8Of(0xB9), Oct({186, 185})},
        {"a" + Utf8Of(0x4E2D) + "\x80", "a"},
        {D("x$"), "x $ "},
    };
    Utf8MarcRecordClass r;
    r.CharacterSetOut("U");
    for (const Case& c : cases) EXPECT_EQ(r.Marc2SacoProposal(c.In), c.Out) << ::testing::PrintToString(c.In);
}

// Every case runs under M and under U, so the cut and the collapsing of blank runs behave alike in
// both branches. The cut drops the $a and the octet after its code. With a delimiter, that octet
// is the blank shown after the code, so D("$bx$alpha") keeps lpha. Only a lower-case $a is found.
TEST(SubjectProposalText, SubfieldsAndTheCutAtTheFirstSubfieldA) {
    struct Case {
        const char* What;
        std::string In, Out;
    };
    const std::vector<Case> cases = {
        {"heading with a subdivision", D("$aWord$zSecond"), "Word $z Second"},
        {"no subfield a keeps its start", D("$bOne  two"), "$b One two"},
        {"subfield 6 before subfield a", D("$6880-01$aHeading"), "Heading"},
        {"subfield a cuts with the octet after its code", D("$bx$alpha"), "lpha"},
        // A literal "$a" gets no blank after it, so its next octet goes too.
        {"literal $a cuts too", D("$bx") + " $alpha", "pha"},
        {"subfield a first", D("$a  Heading  $xSub "), "Heading $x Sub"},
        {"delimiter last", D("$aWord$"), "Word $"},
        {"empty", "", ""},
        {"blank runs collapse", "a   b", "a b"},
        {"upper-case A does not cut", D("$Ax$ay"), "y"},
    };
    for (const char* set : {"M", "U"}) {
        Utf8MarcRecordClass r;
        r.CharacterSetOut(set);
        for (const Case& c : cases) EXPECT_EQ(r.Marc2SacoProposal(c.In), c.Out) << set << " " << c.What;
    }
}

}  // namespace
}  // namespace vendral
