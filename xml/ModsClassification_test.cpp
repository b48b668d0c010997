// MODS classification and identifiers: one element per field or number,
// from the scheme tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "xml/ModsTestSupport.h"

namespace vendral {
namespace {

constexpr ModsGroup C = ModsGroup::Classification;
constexpr ModsGroup I = ModsGroup::Identifier;

// Each case gives a name, a group, the record's fields in order and the elements expected in
// order. In "Lc" the 050 takes only $a and $b, so $x is dropped and "QA76 .S6" is the two values
// joined by one space. An 084, or an 086 with a blank first indicator, gives nothing without $2,
// and an 050 holding only $3 gives no element at all. In "Documents" the blank-indicator 086 takes
// its authority from $2, escaped as x&amp;y, and keeps only $a. "LinksBeforeNumbers" expects the
// 856 DOI ahead of the 020 ISBN, although the 020 comes first in the record.
const ModsCase kNumberCases[] = {
    {"Lc", C, {DollarField("050", "00$aQA76$b.S6$xignored")},
     {R"(<classification authority="lcc">QA76 .S6</classification>)"}},
    {"TwoLcInRecordOrder", C, {DollarField("050", "00$aA1"), DollarField("050", " 4$aB2")},
     {R"(<classification authority="lcc">A1</classification>)",
      R"(<classification authority="lcc">B2</classification>)"}},
    {"Nlm", C, {DollarField("060", "00$aW1$bJ0")}, {R"(<classification authority="nlm">W1 J0</classification>)"}},
    {"Udc", C, {DollarField("080", "  $a821$b.1$x(075)")},
     {R"(<classification authority="udc">821 .1 (075)</classification>)"}},
    {"DeweyWithEdition", C, {DollarField("082", "0 $a813/.54$221")},
     {R"(<classification authority="ddc" edition="21">813/.54</classification>)"}},
    {"DeweyWithoutEdition", C, {DollarField("082", "04$a813")},
     {R"(<classification authority="ddc">813</classification>)"}},
    {"DeweyEditionEscaped", C, {DollarField("082", "0 $a813$22\"1&")},
     {R"(<classification authority="ddc" edition="2&quot;1&amp;">813</classification>)"}},
    {"OtherSchemeFrom2", C, {DollarField("084", "  $aKB 1$bx$2rvk"), DollarField("084", "  $aNone")},
     {R"(<classification authority="rvk">KB 1 x</classification>)"}},
    {"Documents", C,
     {DollarField("086", "0 $aA 1.2$bB"), DollarField("086", "1 $aCa1"), DollarField("086", "  $aD 3$bE$2x&y"),
      DollarField("086", "  $aNo scheme")},
     {R"(<classification authority="sudocs">A 1.2 B</classification>)",
      R"(<classification authority="candocs">Ca1</classification>)",
      R"(<classification authority="x&amp;y">D 3</classification>)"}},
    {"NoNumberNoElement", C,
     {DollarField("050", "00$3part"), DollarField("020", "  $a123"), DollarField("090", "  $aX")},
     {}},

    {"DoiAndHandleLinks", I,
     {DollarField("856", "40$udoi:10.1000/182"), DollarField("856", "40$uurn:hdl:2027/x&y"),
      DollarField("856", "40$uhdl:1$udoi:2"), DollarField("856", "40$uDOI:3"),
      DollarField("856", "40$uhttp://doi.org/4"), DollarField("856", "40$zdoi:5")},
     {R"(<identifier type="doi">:10.1000/182</identifier>)", R"(<identifier type="hdl">:2027/x&amp;y</identifier>)",
      R"(<identifier type="hdl">:1</identifier>)"}},
    {"IsbnValidThenInvalid", I, {DollarField("020", "  $a123 (pbk.)$a999$z456$z777")},
     {R"(<identifier type="isbn">123 (pbk.)</identifier>)",
      R"(<identifier type="isbn" invalid="yes">456</identifier>)"}},
    {"LccnAndIssn", I, {DollarField("010", "  $z  123 "), DollarField("022", "0 $a1234-5678$y0000")},
     {R"(<identifier type="lccn" invalid="yes">  123 </identifier>)",
      R"(<identifier type="issn">1234-5678</identifier>)"}},
    {"OtherStandardIdentifiers", I,
     {DollarField("024", "0 $aISRC1"), DollarField("024", "2 $aM1"), DollarField("024", "1 $aU1$bU2$zU3$zU4"),
      DollarField("024", "4 $aS1$bS2"), DollarField("024", "1 $bOnly b"), DollarField("024", "3 $aE1"),
      DollarField("024", "7 $aX$2doi"), DollarField("024", "0 $zZ")},
     {R"(<identifier type="isrc">ISRC1</identifier>)", R"(<identifier type="ismn">M1</identifier>)",
      R"(<identifier type="upd">U1</identifier>)", R"(<identifier type="upd" invalid="yes">U3 U4</identifier>)",
      R"(<identifier type="sici">S1 S2</identifier>)", R"(<identifier type="upd"></identifier>)"}},
    {"PublisherAndStockNumbers", I,
     {DollarField("028", "20$a1234$bLabel"), DollarField("028", "5 $a1"), DollarField("028", "0 $bOnly"),
      DollarField("037", "  $bSupplier$aSN 1&2")},
     {R"(<identifier type="music publisher">1234 Label</identifier>)",
      R"(<identifier type="issue number">Only</identifier>)",
      R"(<identifier type="stock number">SN 1&amp;2 Supplier</identifier>)"}},
    {"LinksBeforeNumbers", I, {DollarField("020", "  $a1"), DollarField("856", "40$udoi:2")},
     {R"(<identifier type="doi">:2</identifier>)", R"(<identifier type="isbn">1</identifier>)"}},
};

// Each row of kNumberCases runs as its own instance of the ModsGroupCases suite.
INSTANTIATE_TEST_SUITE_P(Numbers, ModsGroupCases, ::testing::ValuesIn(kNumberCases), ModsGroupCases::Name);

// Either field alone would give an element: an issn identifier from the 022 and an lcc
// classification from the 050. Empty output therefore shows that both groups pass over deleted
// fields.
TEST(ModsIdentifier, DeletedFieldsGiveNothing) {
    Utf8MarcRecordClass r = testing::ModsRecord({DollarField("022", "  $a1234-5678"), DollarField("050", "00$aA1")});
    RecordClassTestAccess access(r);
    // The two marks cover both fields of the record, so no live field remains.
    access.MarkFieldDeleted(1);
    access.MarkFieldDeleted(2);
    // The result is an empty string, not an empty line, because a group appends only when it has
    // an element to write.
    EXPECT_EQ(access.ModsIdentifier(), "");
    EXPECT_EQ(access.ModsClassification(), "");
}

}  // namespace
}  // namespace vendral
