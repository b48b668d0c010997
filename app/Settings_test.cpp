/*
 * Checks settings loading against real files in a temporary folder, and also checks the number
 * parser and the password decoder. The fixture calls UseAsSettingsFolder so that the relative
 * names written by Ini and Fallback are the files ReadSettings opens. Some tests install an event
 * pump that counts its calls, then replace it with an empty one once the read is done. Scramble
 * builds the stored password form, so decoding can be checked by round trip.
 */
#include "app/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "testsupport/TempFolder.h"
#include "app/platform/Events.h"
#include "testsupport/TestSupport.h"

namespace vendral {
namespace {

using vendral::testing::TempFolder;

// The scrambling that DecodePassword undoes; the program itself never scrambles.
std::string Scramble(const std::string& clear) {
    // Each octet gets 101 + 37 * i added modulo 256 and is written in decimal; "A" (65) at
    // position 0 becomes 166, and 0xFF at position 0 wraps to 100.
    std::string out;
    for (size_t i = 0; i < clear.size(); ++i) {
        unsigned v = (static_cast<unsigned char>(clear[i]) + (101 + 37 * i)) % 256;
        // Blanks go only between numbers, so a one-octet password gives a lone number that
        // DecodePassword passes through as stored; the round trips below use longer passwords.
        if (!out.empty()) out += ' ';
        out += std::to_string(v);
    }
    return out;
}

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.UseAsSettingsFolder();
        settings.IniFile = "Vendral.INI";
    }
    void Ini(const std::string& content) { folder.Write("Vendral.INI", content); }
    void Fallback(const std::string& content) { folder.Write("ZoDefaultConnection.ini", content); }
    TempFolder folder;
    ShellSettings settings;
};

TEST_F(SettingsTest, NeitherFileExists) {
    int events = 0;
    // The pump is replaced by an empty one right after the read, before events goes out of scope.
    platform::InstallEventPump([&] { ++events; });
    ReadSettings(settings);
    platform::InstallEventPump({});
    // One per key read: every fallback is taken, but no password is read
    // without an account name.
    EXPECT_EQ(events, 25);
    EXPECT_EQ(settings.FileName, "");
    // Type is missing from both files, so the default "1" applies.
    EXPECT_EQ(settings.FileType, 1);
    EXPECT_EQ(settings.OwningLibraryString, "  ");
    EXPECT_EQ(settings.Happening, 0);
    EXPECT_TRUE(settings.BooleansDefaultTrue);
    EXPECT_FALSE(settings.IsHomeDatabase);
    for (const std::string* text : {&settings.ReadUid, &settings.ReadPwd, &settings.Dsn, &settings.Tnp,
                                    &settings.VoyagerPath, &settings.NucCode, &settings.ValidationPath,
                                    &settings.FolderForReports, &settings.WriteUid, &settings.WritePwd})
        EXPECT_EQ(*text, "");
    EXPECT_EQ(settings.IniFile, "Vendral.INI");
    // Neither the reads nor the defaults create a file.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));  // reading writes nothing
}

TEST_F(SettingsTest, ReadsEverySettingFromTheSettingsFile) {
    // The write password has a blank but begins with a letter, so it is kept as written.
    Ini("[Read]\nUID=reader\nPWD=" + Scramble("s3cret") +
        "\n[File]\nName=/data/x.mrc\nType=2\n"
        "[Connection]\nDSN=dsn1\nTNP=qzv_main\nVoyagerPath=/v\n"
        "[Miscellaneous]\nOwningLibraryString=OWN\nNucCode=ABC\nValidationPath=/val\nHappening=42\n"
        "BooleansDefaultTrue=FTTTTTTTTT\n"
        "[Folders]\nFolderForReports=/rep\n"
        "[Write]\nUID=writer\nPWD=plain pass\n");
    // Every value in the fallback here conflicts with the settings file and must lose.
    Fallback("[Read]\nUID=other\n[Connection]\nDSN=x\nTNP=y\n[Miscellaneous]\nHappening=7\n");
    int events = 0;
    platform::InstallEventPump([&] { ++events; });
    ReadSettings(settings);
    platform::InstallEventPump({});
    EXPECT_EQ(settings.ReadUid, "reader");
    EXPECT_EQ(settings.ReadPwd, "s3cret");
    EXPECT_EQ(settings.FileName, "/data/x.mrc");
    EXPECT_EQ(settings.FileType, 2);
    EXPECT_EQ(settings.Dsn, "dsn1");
    EXPECT_EQ(settings.Tnp, "qzv_main");
    EXPECT_EQ(settings.VoyagerPath, "/v");
    // TNP is upper-cased before the test, so "qzv_main" counts as home.
    EXPECT_TRUE(settings.IsHomeDatabase);
    EXPECT_EQ(settings.OwningLibraryString, " OWN ");
    EXPECT_EQ(settings.NucCode, "ABC");
    EXPECT_EQ(settings.ValidationPath, "/val");
    EXPECT_EQ(settings.Happening, 42);
    EXPECT_FALSE(settings.BooleansDefaultTrue);
    EXPECT_EQ(settings.FolderForReports, "/rep");
    EXPECT_EQ(settings.WriteUid, "writer");
    EXPECT_EQ(settings.WritePwd, "plain pass");
    // The 15 are two each for Read, File and Write, three for Connection, and six for
    // Miscellaneous and Folders together.
    EXPECT_EQ(events, 15);  // one per key read, no fallback taken
}

TEST_F(SettingsTest, FallsBackKeyByKeyAndGroupByGroup) {
    // The empty DSN triggers the connection fallback, Happening=0 counts as unset, and the Write
    // section has a password but no account name.
    Ini("[Connection]\nDSN=\nTNP=mine\nVoyagerPath=/mine\n"
        "[Miscellaneous]\nHappening=0\nNucCode=\n"
        "[Write]\nPWD=ignored\n");
    Fallback("[Read]\nUID=fbreader\nPWD=" + Scramble("fbpass") +
             "\n[File]\nName=never.mrc\nType=0\n"
             "[Connection]\nDSN=fbdsn\nVoyagerPath=/fb\n"
             "[Miscellaneous]\nOwningLibraryString=FB\nNucCode=NEVER\nValidationPath=/fbval\n"
             "Happening=9\nBooleansDefaultTrue=no\n"
             "[Folders]\nFolderForReports=/fbrep\n"
             "[Write]\nPWD=fbw\n");
    ReadSettings(settings);
    EXPECT_EQ(settings.ReadUid, "fbreader");
    EXPECT_EQ(settings.ReadPwd, "fbpass");
    EXPECT_EQ(settings.FileName, "");
    // Neither Name nor Type has a fallback, so never.mrc and Type=0 are ignored and the default 1
    // applies.
    EXPECT_EQ(settings.FileType, 1);
    EXPECT_EQ(settings.Dsn, "fbdsn");
    EXPECT_EQ(settings.Tnp, "");  // replaced, although the settings file had one
    EXPECT_EQ(settings.VoyagerPath, "/fb");
    EXPECT_EQ(settings.OwningLibraryString, " FB ");
    // NucCode has no fallback, so NEVER is not read.
    EXPECT_EQ(settings.NucCode, "");
    EXPECT_EQ(settings.ValidationPath, "/fbval");
    EXPECT_EQ(settings.Happening, 9);
    EXPECT_FALSE(settings.BooleansDefaultTrue);
    EXPECT_EQ(settings.FolderForReports, "/fbrep");
    EXPECT_EQ(settings.WriteUid, "");
    EXPECT_EQ(settings.WritePwd, "fbw");  // read again from the fallback even with its UID empty
}

TEST_F(SettingsTest, EachValueIsCutToItsKeysLengthLessOne) {
    const std::string longText(300, 'a');
    Ini("[Read]\nUID=" + longText + "\nPWD=" + longText +
        "\n[File]\nName=" + longText + "\nType=" + std::string(19, '0') + "2" +
        "\n[Connection]\nDSN=" + longText + "\nTNP=" + longText + "\nVoyagerPath=" + longText +
        "\n[Miscellaneous]\nOwningLibraryString=" + longText + "\nNucCode=" + longText +
        "\nValidationPath=" + longText + "\nHappening=" + std::string(29, '0') + "7" +
        "\n[Folders]\nFolderForReports=" + longText + "\n[Write]\nUID=" + longText + "\nPWD=" + longText + "\n");
    ReadSettings(settings);
    struct Case {
        const char* name;
        const std::string& value;
        size_t length;
    } cases[] = {
        {"ReadUid", settings.ReadUid, 29},           {"ReadPwd", settings.ReadPwd, 79},
        {"FileName", settings.FileName, 300},        {"Dsn", settings.Dsn, 29},
        {"Tnp", settings.Tnp, 29},                   {"VoyagerPath", settings.VoyagerPath, 259},
        {"OwningLibraryString", settings.OwningLibraryString, 259 + 2},
        {"NucCode", settings.NucCode, 24},           {"ValidationPath", settings.ValidationPath, 259},
        {"FolderForReports", settings.FolderForReports, 259},
        {"WriteUid", settings.WriteUid, 29},         {"WritePwd", settings.WritePwd, 79},
    };
    // Each value keeps one character less than its key's length (UID 30 gives 29, PWD 80 gives
    // 79); FileName fits whole at 300, and OwningLibraryString is 259 plus its two blanks.
    for (const Case& c : cases) EXPECT_EQ(c.value.size(), c.length) << c.name;
    // The file name has room for any path the platform allows.
    Ini("[File]\nName=" + std::string(5000, 'n') + "\n");
    ShellSettings longName;
    longName.IniFile = settings.IniFile;
    ReadSettings(longName);
    EXPECT_EQ(longName.FileName.size(), 4095u);
    EXPECT_EQ(longName.FileName.find_first_not_of('n'), std::string::npos);
    // The numbers lose their last digit to the cut, leaving only zeros.
    EXPECT_EQ(settings.FileType, 0);
    EXPECT_EQ(settings.Happening, 0);
}

TEST_F(SettingsTest, NoPasswordIsReadWithoutAnAccountName) {
    // Both files hold a read password, but neither has a read account name.
    Ini("[Read]\nPWD=secret\n");
    Fallback("[Read]\nPWD=other\n");
    settings.ReadPwd = "";
    ReadSettings(settings);
    EXPECT_EQ(settings.ReadUid, "");
    EXPECT_EQ(settings.ReadPwd, "");
}

TEST_F(SettingsTest, SingleValues) {
    struct Case {
        std::string key, value;
        std::function<void(const ShellSettings&)> check;
    } cases[] = {
        {"TNP", "qzvdb.", [](const ShellSettings& s) { EXPECT_TRUE(s.IsHomeDatabase); }},
        {"TNP", "QzV_x", [](const ShellSettings& s) { EXPECT_TRUE(s.IsHomeDatabase); }},
        {"TNP", "QZVDB.X", [](const ShellSettings& s) { EXPECT_FALSE(s.IsHomeDatabase); }},
        {"TNP", "QZV", [](const ShellSettings& s) { EXPECT_FALSE(s.IsHomeDatabase); }},
        {"BooleansDefaultTrue", "yes", [](const ShellSettings& s) { EXPECT_TRUE(s.BooleansDefaultTrue); }},
        {"BooleansDefaultTrue", "1", [](const ShellSettings& s) { EXPECT_TRUE(s.BooleansDefaultTrue); }},
        {"BooleansDefaultTrue", "t", [](const ShellSettings& s) { EXPECT_TRUE(s.BooleansDefaultTrue); }},
        {"BooleansDefaultTrue", "N", [](const ShellSettings& s) { EXPECT_FALSE(s.BooleansDefaultTrue); }},
        {"BooleansDefaultTrue", "0TTT", [](const ShellSettings& s) { EXPECT_FALSE(s.BooleansDefaultTrue); }},
        {"Type", "2", [](const ShellSettings& s) { EXPECT_EQ(s.FileType, 2); }},
        {"Type", "1.5", [](const ShellSettings& s) { EXPECT_EQ(s.FileType, 2); }},
        {"Type", "2.5", [](const ShellSettings& s) { EXPECT_EQ(s.FileType, 2); }},
        {"Type", "word", [](const ShellSettings& s) { EXPECT_EQ(s.FileType, 0); }},
        {"Type", "", [](const ShellSettings& s) { EXPECT_EQ(s.FileType, 0); }},
        {"Type", "99999999999999", [](const ShellSettings& s) { EXPECT_EQ(s.FileType, 32767); }},
        {"Type", "-40000", [](const ShellSettings& s) { EXPECT_EQ(s.FileType, -32768); }},
        {"Happening", "99999999999999999999", [](const ShellSettings& s) { EXPECT_EQ(s.Happening, 2147483647); }},
        {"Happening", "-3000000000", [](const ShellSettings& s) { EXPECT_EQ(s.Happening, INT32_MIN); }},
    };
    // An empty Type present in the file gives 0 rather than the default 1, as "word" does; the two
    // Happening cases saturate in SettingNumber before the int32 clamp.
    for (const Case& c : cases) {
        // Each key goes into the section ReadSettings reads it from.
        std::string section = c.key == "TNP" ? "Connection" : c.key == "Type" ? "File" : "Miscellaneous";
        // A DSN keeps the connection group from being replaced by the fallback, which would empty
        // TNP.
        std::string extra = c.key == "TNP" ? "DSN=d\n" : "";
        Ini("[" + section + "]\n" + extra + c.key + "=" + c.value + "\n");
        // A fresh ShellSettings for each case keeps values from carrying over.
        ShellSettings s;
        s.IniFile = "Vendral.INI";
        ReadSettings(s);
        SCOPED_TRACE(c.key + "=" + c.value);
        c.check(s);
    }
}

// With range -1000..1000, "2.4.9" gives 2 because the fraction ends at the second point with 4
// below half, ".6" gives 1, and "&H10" gives 0.
TEST(SettingNumber, LeadingNumberRoundedHalfToEvenAndClamped) {
    struct Case {
        std::string text;
        int64_t value;
    } cases[] = {
        {"2", 2},       {"1.5", 2},      {"2.5", 2},     {"3.5", 4},     {"2.51", 3},   {"2.500", 2},
        {"2.5001", 3},  {"-1.5", -2},    {"-0.5", 0},    {"  7  ", 7},   {"1 2", 12},   {"- 3", -3},
        {"+4", 4},      {".6", 1},       {"12abc", 12},  {"abc", 0},     {"", 0},       {"1e3", 1},
        {"&H10", 0},    {"\t5", 5},      {"2.4.9", 2},   {"9999", 1000}, {"-9999", -1000},
    };
    for (const Case& c : cases) EXPECT_EQ(SettingNumber(c.text, -1000, 1000), c.value) << c.text;
    // Thirty digits saturate the magnitude at 2^40, and the clamp then brings it to the int32
    // limit with the sign kept.
    EXPECT_EQ(SettingNumber("123456789012345678901234567890", INT32_MIN, INT32_MAX), INT32_MAX);
    EXPECT_EQ(SettingNumber("-123456789012345678901234567890", INT32_MIN, INT32_MAX), INT32_MIN);
}

TEST(DecodePassword, PassesClearTextAndUnscramblesItsOwnForm) {
    struct Case {
        std::string stored, clear;
    } cases[] = {
        {"", ""},
        {"plain", "plain"},
        {"  plain  ", "  plain  "},
        {"12345", "12345"},  // no blank: stored in clear
        {"a 1 2", "a 1 2"},
        {"1 2 b", "1 2 b"},
        {" x y ", " x y "},
    };
    // After trimming, each of these lacks a blank or a digit at one end, so it comes back
    // unchanged and untrimmed.
    for (const Case& c : cases) EXPECT_EQ(DecodePassword(c.stored), c.clear) << c.stored;
    // The round trips cover a blank, symbols, control and high bytes, and a long password, without
    // going through a file.
    for (std::string clear : {std::string("s3cret"), std::string("P@ss w0rd!"), std::string("\xE9\x01\xFF", 3), std::string(79, 'z')}) {
        EXPECT_EQ(DecodePassword(Scramble(clear)), clear);
        // Surrounding blanks are trimmed before the numbers are split.
        EXPECT_EQ(DecodePassword("  " + Scramble(clear) + " "), clear);
    }
    // Repeated blanks only separate; numbers count modulo 256.
    EXPECT_EQ(DecodePassword("101  138"), DecodePassword("357 138"));
    // 101 less 101 at index 0 and 138 less 138 at index 1 both give 0.
    EXPECT_EQ(DecodePassword("101  138"), std::string("\0\0", 2));
}

}  // namespace
}  // namespace vendral
