#include "app/platform/SettingsFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "testsupport/TempFolder.h"
#include "testsupport/TestSupport.h"

namespace vendral::platform {
namespace {

using vendral::testing::ReadWholeFile;
using vendral::testing::TempFolder;

std::string Get(const std::string& file, const std::string& section, const std::string& key,
                const std::string& def = "<none>", uint32_t size = 100) {
    std::string buffer(size + 1, '#');
    GetPrivateProfileStringA(section, key, def, buffer.data(), size, file);
    return buffer.substr(0, buffer.find('\0'));
}

class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override { folder.UseAsSettingsFolder(); }
    std::string Read(const std::string& name) { return ReadWholeFile(folder.Path() / name); }
    TempFolder folder;
};

TEST_F(SettingsFileTest, ReadsKeysByOurRules) {
    folder.Write("a.ini",
                 "\xEF\xBB\xBF; comment=1\r\n"
                 "[Main]\r\n"
                 "  Name  =  some value  \r\n"
                 ";Hidden=1\r\n"
                 "NoEquals\r\n"
                 "Quoted=\"q\"\r\n"
                 "name=second\r\n"
                 "[ Other ]\r\n"
                 "Name=other\r\n"
                 "[main]\r\n"
                 "Late=1\r\n");
    struct Case {
        std::string section, key, expected;
    } cases[] = {
        {"Main", "Name", "some value"},
        {"MAIN", "nAmE", "some value"},      // names ignore case; first key wins
        {" Main\t", " Name ", "some value"},  // blanks around the names asked for go, as on writing
        {"Main", "Hidden", "<none>"},        // comment
        {"Main", ";Hidden", "<none>"},
        {"Main", "NoEquals", "<none>"},      // not a key line
        {"Main", "Quoted", "\"q\""},         // values as they stand
        {"Other", "Name", "other"},          // blanks inside brackets trimmed
        {"Main", "Late", "<none>"},          // only the first section of a name counts
        {"Missing", "Name", "<none>"},
        {"", "comment", "<none>"},
    };
    for (const Case& c : cases) EXPECT_EQ(Get("a.ini", c.section, c.key), c.expected) << c.section << "/" << c.key;
}

TEST_F(SettingsFileTest, CopiesLikeTheProfileFunctions) {
    folder.Write("a.ini", "[S]\nk=0123456789\n");
    char buffer[8];
    EXPECT_EQ(GetPrivateProfileStringA("S", "k", "", buffer, 5, "a.ini"), 4u);
    EXPECT_STREQ(buffer, "0123");
    EXPECT_EQ(GetPrivateProfileStringA("S", "x", "dflt   ", buffer, 8, "a.ini"), 4u);
    EXPECT_STREQ(buffer, "dflt");  // trailing blanks of the default go
    EXPECT_EQ(GetPrivateProfileStringA("S", "x", "dflt", buffer, 1, "a.ini"), 0u);
    EXPECT_STREQ(buffer, "");
    buffer[0] = '#';
    EXPECT_EQ(GetPrivateProfileStringA("S", "k", "", buffer, 0, "a.ini"), 0u);
    EXPECT_EQ(buffer[0], '#');
    EXPECT_EQ(GetPrivateProfileStringA("S", "k", "", nullptr, 10, "a.ini"), 0u);
    EXPECT_EQ(GetPrivateProfileStringA("S", "k", "d", buffer, 8, ""), 1u);
}

TEST_F(SettingsFileTest, SectionReadGivesNulEndedLines) {
    folder.Write("rules.cfg",
                 "[FieldOrder]\n"
                 " 100 = a b \n"
                 "; note\n"
                 "\n"
                 "245=abc\n"
                 "loose line\n"
                 "[Next]\n"
                 "x=1\n");
    char buffer[64];
    uint32_t n = GetPrivateProfileSectionA("fieldorder", buffer, sizeof buffer, "rules.cfg");
    std::string expected("100=a b\0" "245=abc\0" "loose line\0", 27);
    ASSERT_EQ(n, expected.size());
    EXPECT_EQ(std::string(buffer, n + 1), expected + '\0');
    EXPECT_EQ(ProfileSectionLines("FieldOrder", "rules.cfg"),
              (std::vector<std::string>{"100=a b", "245=abc", "loose line"}));

    // Too small: cut, ended by two NULs, size - 2 returned.
    char small[10];
    EXPECT_EQ(GetPrivateProfileSectionA("FieldOrder", small, sizeof small, "rules.cfg"), 8u);
    EXPECT_EQ(std::string(small, 10), std::string("100=a b\0" "2\0\0", 10).substr(0, 8) + std::string(2, '\0'));

    // Missing section or file: nothing, two NULs.
    buffer[0] = buffer[1] = '#';
    EXPECT_EQ(GetPrivateProfileSectionA("None", buffer, sizeof buffer, "rules.cfg"), 0u);
    EXPECT_EQ(std::string(buffer, 2), std::string(2, '\0'));
    EXPECT_EQ(GetPrivateProfileSectionA("FieldOrder", buffer, sizeof buffer, "none.cfg"), 0u);
    EXPECT_TRUE(ProfileSectionLines("None", "rules.cfg").empty());
}

TEST_F(SettingsFileTest, WriteCreatesFileSectionAndKey) {
    EXPECT_NE(WritePrivateProfileStringA("File", "Name", "x.mrc", "new.ini"), 0);
    EXPECT_EQ(Read("new.ini"), "[File]\nName=x.mrc\n");
    EXPECT_NE(WritePrivateProfileStringA("File", "Type", "1", "new.ini"), 0);
    EXPECT_NE(WritePrivateProfileStringA("Other", "A", "b c", "new.ini"), 0);
    EXPECT_NE(WritePrivateProfileStringA("file", "NAME", "y.mrc", "new.ini"), 0);
    EXPECT_EQ(Read("new.ini"), "[File]\nName=y.mrc\nType=1\n\n[Other]\nA=b c\n");
    struct stat st {};
    ASSERT_EQ(::stat(folder.File("new.ini").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(SettingsFileTest, WriteKeepsEveryOtherLine) {
    const std::string original =
        "; settings\r\n"
        "[File]\r\n"
        "  name =  old  \r\n"
        "Type=1\r\n"
        "\r\n"
        "[Read]\r\n"
        "UID=me\r\n"
        "\r\n";
    folder.Write("k.ini", original);
    ASSERT_NE(WritePrivateProfileStringA("File", "Name", "new", "k.ini"), 0);
    EXPECT_EQ(Read("k.ini"),
              "; settings\r\n[File]\r\nname=new\r\nType=1\r\n\r\n[Read]\r\nUID=me\r\n\r\n");
    ASSERT_NE(WritePrivateProfileStringA("File", "Added", "1", "k.ini"), 0);
    ASSERT_NE(WritePrivateProfileStringA("Read", "PWD", "p", "k.ini"), 0);
    EXPECT_EQ(Read("k.ini"),
              "; settings\r\n[File]\r\nname=new\r\nType=1\r\nAdded=1\r\n\r\n"
              "[Read]\r\nUID=me\r\nPWD=p\r\n\r\n");

    // A last line without its line end gets one before anything follows it.
    folder.Write("n.ini", "[A]\nx=1");
    ASSERT_NE(WritePrivateProfileStringA("A", "y", "2", "n.ini"), 0);
    EXPECT_EQ(Read("n.ini"), "[A]\nx=1\ny=2\n");
    ASSERT_NE(WritePrivateProfileStringA("B", "z", "3", "n.ini"), 0);
    EXPECT_EQ(Read("n.ini"), "[A]\nx=1\ny=2\n\n[B]\nz=3\n");
}

TEST_F(SettingsFileTest, WriteRefusesWhatCouldAddLinesOrSections) {
    folder.Write("s.ini", "[File]\nName=a\n");
    const std::string before = Read("s.ini");
    struct Case {
        std::string section, key, value;
    } refused[] = {
        {"File", "Name", "x\r\n[Evil]\r\nk=v"},
        {"File", "Name", "x\ny"},
        {"File", "Name", std::string("x\0y", 3)},
        {"File\n[Evil", "Name", "x"},
        {"File", "Na\rme", "x"},
        {"Fi]le", "Name", "x"},
        {"File", "a=b", "x"},
        {"File", ";Name", "x"},
        {"File", "[Name", "x"},
        {"File", "", "x"},
        {" ", "Name", "x"},
    };
    for (const Case& c : refused) {
        EXPECT_EQ(WritePrivateProfileStringA(c.section, c.key, c.value, "s.ini"), 0) << c.key;
        EXPECT_EQ(Read("s.ini"), before);
    }
    EXPECT_EQ(WritePrivateProfileStringA("File", "Name", "x", ""), 0);
    EXPECT_EQ(WritePrivateProfileStringA("File", "Name", "x", folder.File("no/such/dir.ini")), 0);
    std::filesystem::create_directory(folder.Path() / "adir");
    EXPECT_EQ(WritePrivateProfileStringA("File", "Name", "x", folder.File("adir")), 0);
}

TEST_F(SettingsFileTest, WriteReplacesTheFileWholeAndLeavesNoTemporaryFile) {
    folder.Write("s.ini", "[File]\nName=a\n");
    ::chmod(folder.File("s.ini").c_str(), 0644);
    struct stat before {}, after {};
    ASSERT_EQ(::stat(folder.File("s.ini").c_str(), &before), 0);
    ASSERT_NE(WritePrivateProfileStringA("File", "Name", "b", "s.ini"), 0);
    ASSERT_EQ(::stat(folder.File("s.ini").c_str(), &after), 0);
    EXPECT_NE(before.st_ino, after.st_ino);  // renamed into place, not rewritten
    EXPECT_EQ(after.st_mode & 0777, 0644u);
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder.Path())) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1);

    // Through a link, the file it names is updated and the link stays.
    std::filesystem::create_symlink(folder.File("s.ini"), folder.File("link.ini"));
    ASSERT_NE(WritePrivateProfileStringA("File", "Name", "c", "link.ini"), 0);
    EXPECT_TRUE(std::filesystem::is_symlink(folder.File("link.ini")));
    EXPECT_EQ(Read("s.ini"), "[File]\nName=c\n");
}

TEST(SettingsFolder, ResolvesBareNamesNeverInTheCurrentFolder) {
    auto restore = [](const char* name, const char* value) {
        if (value) ::setenv(name, value, 1); else ::unsetenv(name);
    };
    std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("HOME", "/home/u", 1);
    ::setenv("VENDRAL_SETTINGS_DIR", "/s", 1);
    ::setenv("XDG_CONFIG_HOME", "/x", 1);
    EXPECT_EQ(ResolveSettingsFile("Vendral.INI"), "/s/Vendral.INI");
    ::unsetenv("VENDRAL_SETTINGS_DIR");
    EXPECT_EQ(ResolveSettingsFile("Vendral.INI"), "/x/vendral/Vendral.INI");
    ::setenv("XDG_CONFIG_HOME", "relative", 1);  // not absolute: ignored
    EXPECT_EQ(ResolveSettingsFile("Vendral.INI"), "/home/u/.config/vendral/Vendral.INI");
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(ResolveSettingsFile("Vendral.INI"), "/home/u/.config/vendral/Vendral.INI");
    EXPECT_EQ(ResolveSettingsFile("./Vendral.INI"), "./Vendral.INI");
    EXPECT_EQ(ResolveSettingsFile("/etc/a.ini"), "/etc/a.ini");
    EXPECT_EQ(ResolveSettingsFile(""), "");
    EXPECT_EQ(ResolveSettingsFile(std::string("a.ini\0/x", 9)), "");
    ::unsetenv("HOME");
    EXPECT_EQ(ResolveSettingsFile("Vendral.INI"), "");
    restore("HOME", home.empty() ? nullptr : home.c_str());
}

}  // namespace
}  // namespace vendral::platform
