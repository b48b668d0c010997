/*
 * Tests single-key INI reads and writes against a settings file written fresh for each test into a
 * temporary folder made the settings folder, so a bare "s.ini" is found there while its full path
 * works as well. TearDown removes any event pump, because one test installs a pump that captures a
 * local counter.
 */
#include "app/Ini.h"

#include <gtest/gtest.h>

#include <sstream>

#include "testsupport/TempFolder.h"
#include "app/platform/Events.h"
#include "app/platform/LogFiles.h"
#include "testsupport/TestSupport.h"

namespace vendral {
namespace {

class IniTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.UseAsSettingsFolder();
        folder.Write("s.ini",
                     "[Main]\n"
                     "Long=abcdefghijklmnopqrstuvwxy\n"
                     "Empty=\n"
                     "Short=ok\n");
    }
    void TearDown() override { platform::InstallEventPump({}); }
    testing::TempFolder folder;
};

TEST_F(IniTest, ReadIniStringGivesEmptyForWhatIsMissing) {
    EXPECT_EQ(ReadIniString("s.ini", "Main", "Short", 20), "ok");
    EXPECT_EQ(ReadIniString("s.ini", "Main", "Nothing", 20), "");
    EXPECT_EQ(ReadIniString("s.ini", "Other", "Short", 20), "");
    EXPECT_EQ(ReadIniString("missing.ini", "Main", "Short", 20), "");
    EXPECT_EQ(ReadIniString("s.ini", "Main", "Empty", 20), "");
    EXPECT_EQ(ReadIniString(folder.File("s.ini"), "Main", "Short", 20), "ok");
}

TEST_F(IniTest, ReadIniStringWithDefaultCutsAndDefaults) {
    // Long holds 25 letters; a length of 20 leaves room for 19 and the NUL, so
    // "abcdefghijklmnopqrs" comes back.
    EXPECT_EQ(ReadIniStringWithDefault("s.ini", "Main", "Long", "", 20), "abcdefghijklmnopqrs");
    EXPECT_EQ(ReadIniStringWithDefault("s.ini", "Main", "Nothing", "1", 20), "1");
    EXPECT_EQ(ReadIniStringWithDefault("s.ini", "Main", "Empty", "1", 20), "");
    // A length of 1 leaves room for the NUL only.
    EXPECT_EQ(ReadIniStringWithDefault("s.ini", "Main", "Short", "", 1), "");
    // A buffer the profile call cannot touch comes back as its one blank.
    EXPECT_EQ(ReadIniStringWithDefault("s.ini", "Main", "Short", "", 0), " ");
    // A negative length reads nothing and returns "".
    EXPECT_EQ(ReadIniStringWithDefault("s.ini", "Main", "Short", "", -5), "");
}

TEST_F(IniTest, MissingKeySentinelSurvivesOnlyWhenItFits) {
    // The sentinel is 11 characters: with room for fewer it is cut and no
    // longer recognised.
    EXPECT_EQ(ReadIniString("s.ini", "Main", "Nothing", 12), "");
    // At 11 the buffer keeps 10 of the sentinel's characters, which ReadIniString then hands back
    // as though they were the key's value.
    EXPECT_EQ(ReadIniString("s.ini", "Main", "Nothing", 11), "NO9!9!9!9N");
}

TEST_F(IniTest, EveryReadLetsPendingEventsRunOnce) {
    int runs = 0;
    platform::InstallEventPump([&] { ++runs; });
    ReadIniString("s.ini", "Main", "Short", 20);
    // A missing file still lets the events run once.
    ReadIniStringWithDefault("missing.ini", "Main", "Short", "x", 20);
    EXPECT_EQ(runs, 2);
    WriteIniString("s.ini", "Main", "Short", "new", 0);
    // Writing lets no events run.
    EXPECT_EQ(runs, 2);
}

TEST_F(IniTest, WriteIniStringWritesAndLogsOnlyWhenAsked) {
    std::ostringstream log;
    platform::AttachLogFile(3, &log);
    // A log number of 0 writes nothing to the log attached as number 3.
    WriteIniString("s.ini", "Main", "Short", "new", 0);
    EXPECT_EQ(log.str(), "");
    EXPECT_EQ(ReadIniString("s.ini", "Main", "Short", 20), "new");

    WriteIniString("s.ini", "File", "Name", "x.mrc", 3);
    EXPECT_EQ(log.str(),
              "File: s.ini\r\n"
              "   [File]\r\n"
              "   Name=x.mrc\r\n"
              "   Returns:  1\r\n");
    EXPECT_EQ(ReadIniString("s.ini", "File", "Name", 20), "x.mrc");

    log.str("");
    WriteIniString("s.ini", "File", "Name", "two\nlines", 3);  // refused
    EXPECT_NE(log.str().find("   Returns:  0\r\n"), std::string::npos);
    // The refused write leaves the earlier value in the file.
    EXPECT_EQ(ReadIniString("s.ini", "File", "Name", 20), "x.mrc");
    // Detaches the stream before it goes out of scope.
    platform::AttachLogFile(3, nullptr);
}

}  // namespace
}  // namespace vendral
