// MODS subjects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "xml/ModsTestSupport.h"

namespace vendral {
namespace {

using testing::ModsGroupElements;

}  // namespace

// The one test of every group table, whichever file instantiates it.
TEST_P(ModsGroupCases, Elements) {
    // Renders the case's fields through the chosen group, with the case's NUC, and compares the
    // resulting element list, in order, with the expected one. Every INSTANTIATE_TEST_SUITE_P of
    // ModsGroupCases, the related-item table included, runs this body.
    EXPECT_EQ(ModsGroupElements(GetParam().group, GetParam().fields, GetParam().nuc), GetParam().elements);
}

namespace {

// Short alias for the subject group in the table rows.
constexpr ModsGroup S = ModsGroup::Subject;

// Rows fix the authority rules: indicators 0, 1, 2, 3, 5 and 6 give lcsh, lcshac, mesh, csh, nal
// and rvm; 7 takes $2; 4, blank, 7 without $2, and any 653 give none. They also fix placement:
// names and topics first, then every $z, then every $y, with each source field its own subject and
// fields with nothing mapped giving no element.
const ModsCase kSubjectCases[] = {
    {"TopicWithGeographicAfterIt", S,
     {DollarField("650", " 0$aArt$xHistory$zFrance")},
     {R"(<subject authority="lcsh"><topic>Art</topic><geographic>France</geographic></subject>)"}},
    {"GeographicBeforeTopicStillAfter", S,
     {DollarField("650", " 0$zFrance$aArt")},
     {R"(<subject authority="lcsh"><topic>Art</topic><geographic>France</geographic></subject>)"}},
    {"AllZBeforeAllY", S,
     {DollarField("650", " 2$aArt$y1900$zParis$y2000$zLyon")},
     {R"(<subject authority="mesh"><topic>Art</topic><geographic>Paris</geographic><geographic>Lyon</geographic>)"
      R"(<temporal>1900</temporal><temporal>2000</temporal></subject>)"}},
    {"AuthorityFromSubfield2Escaped", S,
     {DollarField("650", " 7$aArt$2a&\"b")},
     {R"(<subject authority="a&amp;&quot;b"><topic>Art</topic></subject>)"}},
    {"AuthorityByIndicator1", S, {DollarField("650", " 1$aA")},
     {R"(<subject authority="lcshac"><topic>A</topic></subject>)"}},
    {"AuthorityByIndicator3", S, {DollarField("650", " 3$aB")},
     {R"(<subject authority="csh"><topic>B</topic></subject>)"}},
    {"AuthorityByIndicator5", S, {DollarField("650", " 5$aC")},
     {R"(<subject authority="nal"><topic>C</topic></subject>)"}},
    {"AuthorityByIndicator6", S, {DollarField("650", " 6$aD")},
     {R"(<subject authority="rvm"><topic>D</topic></subject>)"}},
    {"NoAuthorityForIndicator4", S, {DollarField("650", " 4$aA")}, {"<subject><topic>A</topic></subject>"}},
    {"NoAuthorityForBlank", S, {DollarField("650", "  $aB")}, {"<subject><topic>B</topic></subject>"}},
    {"NoAuthorityFor7Without2", S, {DollarField("650", " 7$aC")}, {"<subject><topic>C</topic></subject>"}},
    {"NoAuthorityFor653", S, {DollarField("653", " 0$aD")}, {"<subject><topic>D</topic></subject>"}},
    {"PersonalNameWithDateAndForm", S,
     {DollarField("600", "10$aSmith, John,$d1950-$vBiography.")},
     {R"(<subject authority="lcsh"><name type="personal"><namePart>Smith, John,</namePart>)"
      R"(<namePart type="date">1950-</namePart><topic>Biography.</topic></name></subject>)"}},
    {"PersonalNameParts", S,
     {DollarField("600", "1 $aJohn$cKing$qJ. J.$eauthor$4aut$uOxford$xCriticism$zEngland$y1900")},
     {R"(<subject><name type="personal"><namePart>John J. J.</namePart><termsOfAddress>King</termsOfAddress>)"
      R"(<role type="text">author</role><role type="code">aut</role><affiliation>Oxford</affiliation>)"
      R"(<topic>Criticism</topic></name><geographic>England</geographic><temporal>1900</temporal></subject>)"}},
    {"CorporateNameUnits", S,
     {DollarField("610", "20$aUnited States.$bCongress.$bSenate.$cWashington$eissuer$vPeriodicals")},
     {R"(<subject authority="lcsh"><name type="corporate"><namePart>United States.</namePart>)"
      R"(<namePart>Congress.</namePart><namePart>Senate.</namePart><namePart>Washington</namePart>)"
      R"(<role type="text">issuer</role><topic>Periodicals</topic></name></subject>)"}},
    {"MeetingName", S,
     {DollarField("611", "20$aCongress$n(2nd :$d1990 :$cParis)$4orm$xHistory")},
     {R"(<subject authority="lcsh"><name type="conference"><namePart>Congress (2nd : 1990 : Paris)</namePart>)"
      R"(<role type="code">orm</role><topic>History</topic></name></subject>)"}},
    {"UniformTitleParts", S,
     {DollarField("630", "00$aBible.$nN.T.$pJohn$lLatin$vCommentaries")},
     {R"(<subject authority="lcsh"><title>Bible.</title><partNumber>N.T.</partNumber>)"
      R"(<partName>John Latin</partName><topic>Commentaries</topic></subject>)"}},
    {"GeographicFirstAOnly", S,
     {DollarField("651", " 0$aFrance$aItaly$vMaps$xHistory")},
     {R"(<subject authority="lcsh"><geographic>France</geographic></subject>)"}},
    {"UncontrolledEveryA", S,
     {DollarField("653", "  $aCats$aDogs & mice")},
     {"<subject><topic>Cats</topic><topic>Dogs &amp; mice</topic></subject>"}},
    {"OtherSubjectTagsAndEmptyEntries", S,
     {DollarField("655", " 0$aFiction"), DollarField("650", " 0$2lcsh"), DollarField("600", "10$9x")},
     {}},
    {"TimePeriodSingle", S,
     {DollarField("045", "0 $bd1990$bd2000"), DollarField("045", "0 $bd3000")},
     {R"(<subject><temporal encoding="iso8601">d1990</temporal></subject>)"}},
    {"TimePeriodSeveral", S,
     {DollarField("045", "1 $bd1990$bd2000&")},
     {R"(<subject><temporal encoding="iso8601">d1990</temporal></subject>)",
      R"(<subject><temporal encoding="iso8601">d2000&amp;</temporal></subject>)"}},
    {"TimePeriodRange", S,
     {DollarField("045", "2 $bd1990$bd2000$bd2010")},
     {R"(<subject><temporal encoding="iso8601" point="start">d1990</temporal></subject>)",
      R"(<subject><temporal encoding="iso8601" point="end">d2000</temporal></subject>)"}},
    {"TimePeriodOtherIndicator", S, {DollarField("045", "  $bd1990")}, {}},
    {"AreaCodes", S,
     {DollarField("043", "  $an-us---$ae-fr---$cfr$2x"), DollarField("043", "  $aa-ja---")},
     {R"(<subject><geographicCode authority="marcgac">n-us---</geographicCode></subject>)",
      R"(<subject><geographicCode authority="marcgac">e-fr---</geographicCode></subject>)",
      R"(<subject><geographicCode authority="iso3166">fr</geographicCode></subject>)"}},
    {"HierarchicalPlace", S,
     {DollarField("752", "  $aUnited States$bOhio$dAthens$2x"), DollarField("752", "  $hPlanet")},
     {"<subject><hierarchicalGeographic><country>United States</country><state>Ohio</state>"
      "<city>Athens</city></hierarchicalGeographic></subject>"}},
    {"CodedCoordinates", S,
     {DollarField("034", "1 $aa$b100000$dW0950000$eW0940000$fN0480000$gN0470000"), DollarField("034", "0 $aa")},
     {"<subject><cartographics><coordinates>W0950000 W0940000 N0480000 N0470000</coordinates>"
      "</cartographics></subject>"}},
    {"MathematicalData", S,
     {DollarField("255", "  $aScale 1:100,000 ;$bUTM proj.$c(W 95 --W 94)")},
     {"<subject><cartographics><scale>Scale 1:100,000 ;</scale></cartographics></subject>",
      "<subject><cartographics><projection>UTM proj.</projection></cartographics></subject>",
      "<subject><cartographics><coordinates>(W 95 --W 94)</coordinates></cartographics></subject>"}},
    {"Occupations", S,
     {DollarField("656", " 7$aLibrarians.$aSecond$2itoamc"), DollarField("656", " 7$aTeachers"),
      DollarField("656", " 7$2itoamc")},
     {"<subject><occupation>Librarians.</occupation></subject>",
      "<subject><occupation>Teachers</occupation></subject>"}},
};

// Registers the subject rows with the shared fixture under the Subjects prefix.
INSTANTIATE_TEST_SUITE_P(Subjects, ModsGroupCases, ::testing::ValuesIn(kSubjectCases), ModsGroupCases::Name);

// The fields are given in tag order, 034 first, yet the output must follow ModsSubject's fixed
// source order, with the 650 topic first and the 656 occupation last.
TEST(ModsSubject, SourcesInTheirFixedOrderWhateverTheFieldOrder) {
    const auto elements = ModsGroupElements(
        ModsGroup::Subject, {DollarField("034", "1 $dW1"), DollarField("043", "  $an-us---"),
                             DollarField("045", "0 $bd1"), DollarField("255", "  $aS"),
                             DollarField("650", " 0$aArt"), DollarField("656", " 7$aO"),
                             DollarField("752", "  $aC")});
    // Seven fields give seven subjects; the ASSERT stops here so the loop never indexes past
    // order.
    ASSERT_EQ(elements.size(), 7u);
    const char* order[] = {"<topic>", "<temporal", "<geographicCode", "<hierarchicalGeographic>",
                           "<cartographics><coordinates>", "<cartographics><scale>", "<occupation>"};
    // Each subject is matched by a distinctive opening; for example, position 4 must hold the
    // coordinates from 034 and position 5 the scale from 255.
    for (size_t i = 0; i < elements.size(); ++i) EXPECT_NE(elements[i].find(order[i]), std::string::npos) << i;
}

// Deleted fields, and deleted subfields of a live field, must not reach any subject.
TEST(ModsSubject, DeletedFieldsAndSubfieldsAreLeftOut) {
    Utf8MarcRecordClass r = testing::ModsRecord(
        {DollarField("650", " 0$aGone"), DollarField("650", " 0$aKept$xx$zNot here$vNor$aThis")});
    RecordClassTestAccess access(r);
    // Field 1 is the first 650, so "Gone" must not appear.
    access.MarkFieldDeleted(1);
    // Subfields of the kept field count from zero: $a is 0, $x 1, $z 2, $v 3, and the second $a 4.
    const int kept = 2;
    access.DeleteSubfield(kept, 2);  // $z
    // Without this deletion the topic run would join both $a values into "Kept This", and without
    // the $z deletion a geographic "Not here" would follow; $x and $v are never read for 650.
    access.DeleteSubfield(kept, 4);  // the second $a
    // The authority still comes from indicator 0 of the live field.
    EXPECT_EQ(testing::ModsElements(access.ModsSubject()),
              std::vector<std::string>{R"(<subject authority="lcsh"><topic>Kept</topic></subject>)"});
}

}  // namespace
}  // namespace vendral
