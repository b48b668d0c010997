#include "app/Utf8MarcFileClass.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "testsupport/RecordBuilder.h"
#include "testsupport/TempFolder.h"

namespace vendral {
namespace {

using vendral::testing::TempFolder;

std::string Pad(size_t n, size_t width) {
    std::string s = std::to_string(n);
    return std::string(width > s.size() ? width - s.size() : 0, '0') + s;
}

// A record of the given body, with Leader/09 as given and a true length.
std::string MakeRecord(const std::string& body, char leader09 = ' ') {
    std::string rest = std::string("nam ") + leader09 + "2200025   4500" + body + "\x1E\x1D";
    return Pad(rest.size() + 5, 5) + rest;
}

// A record of exactly n octets.
std::string RecordOfLength(size_t n) {
    std::string r = MakeRecord("");
    std::string body(n - r.size(), 'x');
    return MakeRecord(body);
}

std::string Segment(char kind, const std::string& data) { return kind + Pad(data.size() + 5, 4) + data; }

std::vector<std::string> ReadAll(Utf8MarcFileClass& file) {
    std::vector<std::string> records;
    std::string r;
    while (file.ReadNextRecord(r)) records.push_back(r);
    EXPECT_EQ(r, "");
    return records;
}

class MarcFileTest : public ::testing::Test {
protected:
    std::string Put(const std::string& name, const std::string& content) {
        folder.Write(name, content);
        return folder.File(name);
    }
    TempFolder folder;
};

TEST_F(MarcFileTest, NewObjectHasNoFileOpen) {
    Utf8MarcFileClass file;
    EXPECT_TRUE(file.EndOfFile());
    EXPECT_FALSE(file.FileIsSegmented());
    EXPECT_EQ(file.RecordIndex(), 0);
    EXPECT_EQ(file.MarcFileName(), "");
    std::string r = "old";
    EXPECT_FALSE(file.ReadNextRecord(r));
    EXPECT_EQ(r, "");
    EXPECT_EQ(file.Quillarate(), "M");
}

TEST_F(MarcFileTest, OpensOnlyFilesOfTwentyNineCharactersOrMore) {
    struct Case {
        std::string name;
        size_t size;
        bool opens;
    } cases[] = {{"29", 29, true}, {"28", 28, false}, {"0", 0, false}};
    for (const Case& c : cases) {
        std::string path = Put(c.name, std::string(c.size, 'a'));
        Utf8MarcFileClass file;
        file.OpenFile(path);
        EXPECT_EQ(!file.EndOfFile(), c.opens) << c.name;
        EXPECT_EQ(file.FileOpened(), c.opens) << c.name;
        EXPECT_EQ(file.MarcFileName(), path);
    }
    Utf8MarcFileClass file;
    for (const std::string& name : {std::string(), folder.File("missing"), folder.Path().string()}) {
        file.MarcFileName(name);
        EXPECT_TRUE(file.EndOfFile());
        EXPECT_FALSE(file.FileOpened());
        EXPECT_EQ(file.MarcFileName(), name);
    }
}

TEST_F(MarcFileTest, PlainFileSkipsNonDigitsBetweenRecords) {
    std::string a = MakeRecord("first"), b = MakeRecord("second"), c = MakeRecord("third");
    std::string path = Put("plain.mrc", a + "\r\n" + b + "\x1D\x1D junk\n" + c + "\n");
    Utf8MarcFileClass file;
    file.OpenFile(path);
    EXPECT_FALSE(file.FileIsSegmented());
    EXPECT_EQ(ReadAll(file), (std::vector<std::string>{a, b, c}));
    EXPECT_EQ(file.RecordIndex(), 3);
    EXPECT_TRUE(file.EndOfFile());
    std::string r = "x";
    EXPECT_FALSE(file.ReadNextRecord(r));  // and again after the end
    EXPECT_EQ(r, "");
    EXPECT_EQ(file.RecordIndex(), 3);
}

TEST_F(MarcFileTest, PlainRecordsAreCutByTheirStatedLength) {
    std::string padding(40, '-');  // keeps each file long enough to open
    struct Simple {
        std::string content;
        std::vector<std::string> records;
    } simple[] = {
        {padding + "00003abc", {"00003"}},
        {padding + "00 12abcdefg", {"00 12abcdefg"}},
        {padding + "12x34abcdefg", {"12x34abcdefg"}},
        // A length of 5 or less gives the length field alone.
        {padding + "-0010abcdef", {"0010abcdef"}},
        // A stray digit between records starts a record there.
        {padding + "5 xyz" + MakeRecord("ok"), {"5 xyz", MakeRecord("ok")}},
        // Cut short at the end: the complete records only.
        {padding + MakeRecord("ok") + MakeRecord("lost").substr(0, 20), {MakeRecord("ok")}},
        {padding + MakeRecord("ok") + "001", {MakeRecord("ok")}},
        {padding + MakeRecord("ok") + "\n\n  ", {MakeRecord("ok")}},
    };
    int n = 0;
    for (const Simple& c : simple) {
        Utf8MarcFileClass file;
        file.OpenFile(Put("p" + std::to_string(n++), c.content));
        ASSERT_FALSE(file.FileIsSegmented()) << c.content;
        EXPECT_EQ(ReadAll(file), c.records) << c.content;
        EXPECT_EQ(file.RecordIndex(), static_cast<int32_t>(c.records.size()));
    }
}

TEST_F(MarcFileTest, LongRecordsAndBufferBoundariesReadWhole) {
    std::vector<std::string> records;
    for (size_t len : {1000u, 1005u, 2006u, 99999u}) records.push_back(RecordOfLength(len));
    for (int i = 0; i < 600; ++i) records.push_back(RecordOfLength(900 + static_cast<size_t>(i)));
    std::string content;
    for (const std::string& r : records) content += r + "\n";
    Utf8MarcFileClass file;
    file.OpenFile(Put("big.mrc", content));
    EXPECT_EQ(ReadAll(file), records);
}

TEST_F(MarcFileTest, SegmentedFramings) {
    std::string a = MakeRecord("first record"), b = MakeRecord(std::string(50, 'b'));
    struct Case {
        std::string content;
        std::vector<std::string> records;
    } cases[] = {
        {Segment('0', a) + Segment('0', b), {a, b}},
        {Segment('1', b.substr(0, 10)) + Segment('2', b.substr(10, 10)) + Segment('2', b.substr(20, 10)) +
             Segment('3', b.substr(30)),
         {b}},
        {Segment('0', a) + "   " + Segment('0', b) + " ", {a, b}},
        // A new first segment discards what an unfinished record gathered.
        {Segment('1', a.substr(0, 20)) + Segment('1', b.substr(0, 20)) + Segment('3', b.substr(20)), {b}},
        // A record may begin with a middle or last segment.
        {Segment('2', a.substr(0, 20)) + Segment('3', a.substr(20)) + Segment('3', b), {a, b}},
        // Kinds 4 to 9 go on like a middle one; any other character is a whole record.
        {Segment('1', a.substr(0, 20)) + Segment('7', a.substr(20, 5)) + Segment('3', a.substr(25)) +
             Segment('x', b),
         {a, b}},
        // Joined data longer than the record's stated length is cut to it.
        {Segment('0', a + "trailing") + Segment('0', b), {a, b}},
        // A head without data adds nothing.
        {Segment('1', a.substr(0, 20)) + "20005" + Segment('3', a.substr(20)), {a}},
        // A segment length below five ends reading.
        {Segment('0', a) + "00004" + Segment('0', b), {a}},
        // Cut short inside data or head.
        {Segment('0', a) + Segment('0', b).substr(0, 30), {a}},
        {Segment('0', a) + "  00", {a}},
        // Stated record length 0: an empty record.
        {Segment('0', a) + Segment('0', "00000nam"), {a, ""}},
    };
    int n = 0;
    for (const Case& c : cases) {
        Utf8MarcFileClass file;
        file.OpenFile(Put("s" + std::to_string(n++), c.content));
        ASSERT_TRUE(file.FileIsSegmented()) << n;
        EXPECT_EQ(ReadAll(file), c.records) << "case " << n;
    }
}

TEST_F(MarcFileTest, SegmentedRecordsNeverGrowPastTheirStatedLength) {
    // Thousands of middle segments after a short stated length: the record
    // stays at that length.
    std::string a = MakeRecord("short");
    std::string content = Segment('1', a);
    for (int i = 0; i < 5000; ++i) content += Segment('2', std::string(9000, 'm'));
    content += Segment('3', "end");
    Utf8MarcFileClass file;
    file.OpenFile(Put("many.seg", content));
    EXPECT_EQ(ReadAll(file), std::vector<std::string>{a});
}

TEST_F(MarcFileTest, PlainFileThatLooksSegmentedIsReadAsSegmented) {
    std::string content = "000401234x" + std::string(40, 'y');
    Utf8MarcFileClass file;
    file.OpenFile(Put("odd.mrc", content));
    EXPECT_TRUE(file.FileIsSegmented());
}

TEST_F(MarcFileTest, FailedOpenKeepsOrClearsTheFramingByWhereItFailed) {
    Utf8MarcFileClass file;
    file.OpenFile(Put("a.seg", Segment('0', MakeRecord("a"))));
    ASSERT_TRUE(file.FileIsSegmented());
    file.OpenFile(folder.File("missing.mrc"));  // fails before reading anything
    EXPECT_TRUE(file.FileIsSegmented());
    file.OpenFile(Put("short.mrc", "00012"));  // fails while the start is read
    EXPECT_FALSE(file.FileIsSegmented());
}

TEST_F(MarcFileTest, ReopeningStartsAgain) {
    std::string a = MakeRecord("a"), b = MakeRecord("b");
    std::string one = Put("one.mrc", a + b), two = Put("two.mrc", b + a);
    Utf8MarcFileClass file;
    file.OpenFile(one);
    std::string r;
    ASSERT_TRUE(file.ReadNextRecord(r));
    file.OpenFile(two);
    EXPECT_EQ(file.RecordIndex(), 0);
    EXPECT_EQ(ReadAll(file), (std::vector<std::string>{b, a}));
    file.OpenFile(folder.File("missing.mrc"));
    EXPECT_EQ(file.MarcFileName(), folder.File("missing.mrc"));
    EXPECT_TRUE(file.EndOfFile());
    EXPECT_FALSE(file.ReadNextRecord(r));
    file.OpenFile(one);
    file.CloseFile();
    EXPECT_TRUE(file.EndOfFile());
    EXPECT_EQ(file.MarcFileName(), one);
    EXPECT_FALSE(file.ReadNextRecord(r));
}

// Records that the record survey gives each letter.
std::string RecordGiving(char letter) {
    switch (letter) {
        case 'M': return MakeRecord("plain \x1B(B");
        case 'O': return MakeRecord("\xBE\x1B");
        case 'V': return MakeRecord("\xD0");
        case 'X': return MakeRecord("\xBE");
        case 'Y': return MakeRecord("\xC3");
        case 'U': return MakeRecord("\xC3\xA9", 'a');
    }
    return "";
}

TEST_F(MarcFileTest, SurveyCombinesTheLettersSeen) {
    struct Case {
        std::string letters;
        char verdict;
    } cases[] = {
        {"", 'M'},     {"M", 'M'},     {"O", 'M'},     {"V", 'M'},     {"X", 'V'},     {"Y", 'M'},
        {"MO", 'M'},   {"MV", 'M'},    {"MX", 'O'},    {"MY", 'M'},    {"OV", 'M'},    {"OX", 'O'},
        {"OY", 'M'},   {"VX", 'V'},    {"VY", 'V'},    {"XY", 'V'},    {"MOV", 'M'},   {"MOX", 'O'},
        {"MOY", 'M'},  {"MVX", 'V'},   {"MVY", 'V'},   {"MXY", 'V'},   {"OVX", 'M'},   {"OVY", 'V'},
        {"OXY", 'M'},  {"VXY", 'V'},   {"MOVX", 'M'},  {"MOVY", 'V'},  {"MOXY", 'M'},  {"MVXY", 'V'},
        {"OVXY", 'M'}, {"MOVXY", 'M'}, {"MOVXYU", 'U'}, {"UM", 'U'},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Twice over in reverse order too: only which letters occur counts.
        std::string content = std::string(30, '\n');
        for (char l : c.letters) content += RecordGiving(l);
        for (auto it = c.letters.rbegin(); it != c.letters.rend(); ++it) content += RecordGiving(*it);
        Utf8MarcFileClass file;
        file.OpenFile(Put("v" + std::to_string(n++), content));
        EXPECT_EQ(file.Quillarate(), std::string(1, c.verdict)) << c.letters;
    }

    // A segmented record whose stated length is 0 is empty, and an empty
    // record's letter is M: with X records the file is O, not V.
    const std::string x = Segment('0', RecordGiving('X'));
    for (const auto& [content, verdict] : {std::pair{x + Segment('0', "00000nam") + x, "O"},
                                           std::pair{x + x, "V"}}) {
        Utf8MarcFileClass file;
        file.OpenFile(Put("z" + std::to_string(n++), content));
        ASSERT_TRUE(file.FileIsSegmented());
        EXPECT_EQ(file.Quillarate(), verdict);
    }
}

TEST_F(MarcFileTest, SurveyStopsAtTheFirstUnicodeRecordAndCountsWhatItRead) {
    Utf8MarcFileClass file;
    file.OpenFile(Put("u.mrc", RecordGiving('U') + RecordGiving('V') + RecordGiving('X')));
    EXPECT_EQ(file.Quillarate(), "U");
    EXPECT_EQ(file.RecordsSurveyed(), 1);
    file.OpenFile(Put("u2.mrc", RecordGiving('V') + RecordGiving('X') + RecordGiving('U') + RecordGiving('M')));
    EXPECT_EQ(file.Quillarate(), "U");
    EXPECT_EQ(file.RecordsSurveyed(), 3);
}

TEST_F(MarcFileTest, SurveySeesRecordsThatStraddleTheReadBuffer) {
    // The survey looks at records where they lie in the read buffer; one that
    // runs past the buffer's end must still be seen whole, its last octet too.
    const std::string first = RecordOfLength(99999) + RecordOfLength(30000);
    const std::string second = MakeRecord(std::string(5000, 'x') + "\xBE");
    const std::string third = MakeRecord(std::string(99000, 'x'), 'a');
    Utf8MarcFileClass file;
    file.OpenFile(Put("straddle.mrc", first + second + first + second));
    EXPECT_EQ(file.Quillarate(), "O");  // M and X: the X comes from octet BE near the straddler's end
    EXPECT_EQ(file.RecordsSurveyed(), 6);
    file.OpenFile(Put("straddle-u.mrc", first + std::string(1000, '\n') + third));
    EXPECT_EQ(file.Quillarate(), "U");
    EXPECT_EQ(file.RecordsSurveyed(), 3);
}

TEST_F(MarcFileTest, SurveyTellsNoRecordsFromNoFile) {
    Utf8MarcFileClass file;
    file.OpenFile(Put("empty.mrc", std::string(100, 'x')));
    EXPECT_EQ(file.Quillarate(), "M");
    EXPECT_TRUE(file.FileOpened());
    EXPECT_EQ(file.RecordsSurveyed(), 0);

    file.OpenFile(Put("short.mrc", "0001"));
    EXPECT_EQ(file.Quillarate(), "M");
    EXPECT_FALSE(file.FileOpened());

    file.OpenFile(folder.File("missing.mrc"));
    EXPECT_EQ(file.Quillarate(), "M");
    EXPECT_FALSE(file.FileOpened());
    EXPECT_EQ(file.RecordsSurveyed(), 0);

    // Read to its end (which closes it): "M" without reading.
    file.OpenFile(Put("v.mrc", RecordGiving('X') + RecordGiving('X')));
    EXPECT_EQ(ReadAll(file).size(), 2u);
    EXPECT_EQ(file.Quillarate(), "M");
    EXPECT_EQ(file.RecordsSurveyed(), 0);
}

TEST(Iso2709Shape, NeedsDigitsInTheLengthsAndADirectoryEndedByAFieldTerminator) {
    const std::string good = "01234nam a2200289 a 4500001001300000\x1E";
    EXPECT_TRUE(HasIso2709Shape(good));
    EXPECT_TRUE(HasIso2709Shape(good + "more"));
    EXPECT_FALSE(HasIso2709Shape(good.substr(0, 35)));
    EXPECT_FALSE(HasIso2709Shape(good.substr(0, 36)));  // no terminator
    EXPECT_FALSE(HasIso2709Shape(""));
    // Tags (24-26) and the other leader positions may be anything; the
    // directory may hold blanks, and need not come out in whole entries.
    std::string other = good;
    for (size_t i : {5u, 6u, 7u, 8u, 9u, 10u, 11u, 17u, 18u, 19u, 20u, 21u, 22u, 23u, 24u, 25u, 26u}) other[i] = 'x';
    EXPECT_TRUE(HasIso2709Shape(other));
    EXPECT_TRUE(HasIso2709Shape("01234nam a2200289 a 4500001001300000245 0200013\x1E"));
    for (size_t i : {0u, 4u, 12u, 16u, 27u, 30u, 31u, 35u}) {
        std::string broken = good;
        broken[i] = ' ';
        EXPECT_FALSE(HasIso2709Shape(broken)) << i;
    }
    // A number-formatting table in a program: digits throughout, then
    // octets no directory holds before the first terminator.
    std::string table;
    for (int i = 0; i < 100; ++i) table += std::to_string(100 + i).substr(1);
    EXPECT_FALSE(HasIso2709Shape(table + "\x01\x7F\x1E"));
    EXPECT_FALSE(HasIso2709Shape(table));
    // The terminator right after the leader leaves no directory entry.
    EXPECT_FALSE(HasIso2709Shape("01234nam a2200289 a 4500\x1E" "01300000000"));
}

TEST_F(MarcFileTest, SurveyTellsWhetherAnyRecordHasTheShapeOfAMarcRecord) {
    const std::string utf8 = testing::SampleBookRecord();
    std::string marc = utf8;
    marc[9] = ' ';
    // The reader cuts a "record" of 120 octets at the first digit; its tenth
    // octet, "a", flags it as UTF-8.
    const std::string text = "Pages 120 by Clara, caf\xc3\xa9 notes" + std::string(120, '.');
    struct Case {
        const char* name;
        std::string content;
        const char* verdict;
        bool found;
    } cases[] = {
        {"marc", marc, "M", true},
        {"text", text, "U", false},
        {"noise", "7" + std::string(300, '\xbe'), "M", false},
        {"text-then-marc", text + marc, "U", true},  // read on past the "U" for the shape
        {"marc-then-text", utf8 + text, "U", true},
        {"unicode-text-only", text + text, "U", false},
    };
    for (const Case& c : cases) {
        Utf8MarcFileClass file;
        file.OpenFile(Put(c.name, c.content));
        EXPECT_EQ(file.Quillarate(), c.verdict) << c.name;
        EXPECT_EQ(file.SurveyFoundMarcRecord(), c.found) << c.name;
    }
    Utf8MarcFileClass file;
    file.OpenFile(folder.File("missing"));
    file.Quillarate();
    EXPECT_FALSE(file.SurveyFoundMarcRecord());
}

TEST_F(MarcFileTest, SurveyRestoresTheReadPosition) {
    std::vector<std::string> records;
    for (char l : std::string("MVXYVM")) records.push_back(RecordGiving(l));
    std::string content;
    for (const std::string& r : records) content += r;
    for (bool segmented : {false, true}) {
        std::string framed;
        for (const std::string& r : records) framed += segmented ? Segment('0', r) : r;
        Utf8MarcFileClass file;
        file.OpenFile(Put(segmented ? "pos.seg" : "pos.mrc", framed));
        std::string r;
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(file.ReadNextRecord(r));
        EXPECT_EQ(file.Quillarate(), "V");
        EXPECT_EQ(file.RecordsSurveyed(), 6);
        EXPECT_EQ(file.RecordIndex(), 3);
        EXPECT_EQ(file.FileIsSegmented(), segmented);
        ASSERT_TRUE(file.ReadNextRecord(r));
        EXPECT_EQ(r, records[3]);
        EXPECT_EQ(file.Quillarate(), "V");  // again, from a later position
        EXPECT_EQ(file.RecordIndex(), 4);
    }
}

}  // namespace
}  // namespace vendral
