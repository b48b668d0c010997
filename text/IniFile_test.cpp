/*
 * Tests the section reader on files written into a temporary folder. The tests cover which lines
 * come back and in what form, how section names match, which paths give nothing, where lines end,
 * and how single lines are classified.
 */
#include "text/IniFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "testsupport/TempFolder.h"

namespace vendral::text {
namespace {

using Lines = std::vector<std::string>;
using vendral::testing::TempFolder;

TEST(IniSectionLines, LinesOfTheFirstMatchingSectionAsThePlatformGivesThem) {
    TempFolder folder;
    // The BOM sits just before the first header and must not hide it. The second "[SubfieldOrder]"
    // must be ignored because only the first match counts.
    folder.Write("order.cfg",
                 "\xEF\xBB\xBF[FieldOrder]\r\n"
                 "1=TAG\r\n"
                 "[  subfieldorder ]\r\n"
                 "  650 = 63a{#vxyz}2  \r\n"
                 "\r\n"
                 "; a comment=1\r\n"
                 "   ;indented comment\r\n"
                 "245=6ab\r\n"
                 "245=6ba\r\n"
                 "650\t=\t6a\r\n"
                 "=starts with equals\r\n"
                 "no equals sign \r\n"
                 "100=a=b\r\n"
                 "[SubfieldOrder]\r\n"
                 "999=second section of the same name\r\n");
    const std::string file = folder.File("order.cfg");
    // Blank lines and comments are gone. "=starts with equals" keeps its empty key, "no equals
    // sign" loses its trailing blank, and "100=a=b" keeps its second "=".
    EXPECT_EQ(IniSectionLines(file, "SubfieldOrder"),
              (Lines{"650=63a{#vxyz}2", "245=6ab", "245=6ba", "650=6a", "=starts with equals", "no equals sign",
                     "100=a=b"}));
    EXPECT_EQ(IniSectionLines(file, "FIELDORDER"), (Lines{"1=TAG"}));
    // The requested name is trimmed too.
    EXPECT_EQ(IniSectionLines(file, " FieldOrder "), (Lines{"1=TAG"}));
    EXPECT_TRUE(IniSectionLines(file, "ExtendedFieldOrder").empty());
    EXPECT_TRUE(IniSectionLines(folder.File("missing.cfg"), "FieldOrder").empty());
    // The empty path, the folder and the name with an embedded NUL all fail the regular-file check
    // before anything is opened.
    EXPECT_TRUE(IniSectionLines("", "FieldOrder").empty());
    EXPECT_TRUE(IniSectionLines(folder.Path().string(), "FieldOrder").empty());  // a folder, not a file
    EXPECT_TRUE(IniSectionLines(file + std::string(1, '\0') + "x", "FieldOrder").empty());
}

TEST(IniSectionLines, APipeIsNotWaitedFor) {
    TempFolder folder;
    const std::string pipe = folder.File("pipe.cfg");
    // The FIFO has no writer, so opening it for reading would block. The check must refuse it
    // before any open.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_TRUE(IniSectionLines(pipe, "FieldOrder").empty());
}

TEST(IniSectionLines, EndsOfFilesAndSectionsWithoutLineEnds) {
    TempFolder folder;
    // The last line of lf.cfg has no line end but must still be read; "a" finds "[A]" by ignoring
    // case.
    folder.Write("lf.cfg", "[A]\nx=1\n[B]\ny=2");
    folder.Write("empty.cfg", "");
    folder.Write("header.cfg", "[A]");
    folder.Write("cr.cfg", "[A]\r\nx=1\ry=2\r\nz=3\r");
    EXPECT_EQ(IniSectionLines(folder.File("lf.cfg"), "B"), (Lines{"y=2"}));
    EXPECT_EQ(IniSectionLines(folder.File("lf.cfg"), "a"), (Lines{"x=1"}));
    EXPECT_TRUE(IniSectionLines(folder.File("empty.cfg"), "A").empty());
    // A lone header counts as found but yields no lines, so the result is empty.
    EXPECT_TRUE(IniSectionLines(folder.File("header.cfg"), "A").empty());
    // Only a CR right before LF ends a line with it.
    EXPECT_EQ(IniSectionLines(folder.File("cr.cfg"), "A"), (Lines{"x=1\ry=2", "z=3\r"}));
}

TEST(IniSectionLines, ReadsWholeSectionsOfAnySize) {
    TempFolder folder;
    std::string text = "[Big]\r\n";
    Lines expected;
    for (int i = 0; i < 3000; ++i) {
        expected.push_back("k" + std::to_string(i) + "=" + std::string(20, 'v'));
        text += expected.back() + "\r\n";
    }
    text += "[Next]\r\nz=1\r\n";
    // Guards that the file really passes 64000 octets, so a section of that size is shown to be
    // read whole.
    ASSERT_GT(text.size(), 64000u);
    folder.Write("big.cfg", text);
    EXPECT_EQ(IniSectionLines(folder.File("big.cfg"), "Big"), expected);
}

// Each case gives the expected kind, name and value. "k==" shows that only the first "=" splits a
// line.
TEST(ClassifyIniLine, KindsOfLines) {
    struct Case {
        std::string raw;
        IniLine::Kind kind;
        std::string name, value;
    } cases[] = {
        {"", IniLine::Blank, "", ""},
        {" \t ", IniLine::Blank, "", ""},
        {";x=1", IniLine::Comment, "", ""},
        {"[ Name ]x", IniLine::Section, "Name", ""},
        {"[Open", IniLine::Section, "Open", ""},
        {" k = v w ", IniLine::Key, "k", "v w"},
        {"k==", IniLine::Key, "k", "="},
        {"loose", IniLine::Other, "loose", ""},
    };
    for (const Case& c : cases) {
        const IniLine line = ClassifyIniLine(c.raw);
        EXPECT_EQ(line.kind, c.kind) << c.raw;
        EXPECT_EQ(line.name, c.name) << c.raw;
        EXPECT_EQ(line.value, c.value) << c.raw;
    }
}

}  // namespace
}  // namespace vendral::text
