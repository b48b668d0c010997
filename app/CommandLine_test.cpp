#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace vendral {
namespace {

struct SettingsFileCase {
    const char* commandLine;
    const char* expected;
};

TEST(SettingsFileFromCommandLine, TakesTheNameAfterTheOption) {
    const SettingsFileCase cases[] = {
        {"", "Vendral.INI"},
        {"a.mrc", "Vendral.INI"},
        {"-i C:\\cfg\\a.ini", "C:\\cfg\\a.ini"},
        {"-iC:\\cfg\\a.ini", "C:\\cfg\\a.ini"},
        {"/x -i C:\\cfg\\a.ini", "C:\\cfg\\a.ini"},
        {"-i   /etc/v.ini   ", "/etc/v.ini"},
        {"-i C:\\cfg\\a.ini -q", "C:\\cfg\\a.ini"},
        {"-i", ""},
        {"-i    ", ""},
        // Case-sensitive, and the option must start a word.
        {"-I a.ini", "Vendral.INI"},
        {"x-i a.ini", "Vendral.INI"},
        // The first occurrence wins.
        {"-i a.ini -i b.ini", "a.ini"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SettingsFileFromCommandLine(c.commandLine), c.expected) << "[" << c.commandLine << "]";
}

// Hyphens inside a name no longer cut it: only a blank followed by a hyphen
// starts the next option, and a quoted name is taken whole.
TEST(SettingsFileFromCommandLine, KeepsHyphensInsideTheName) {
    const SettingsFileCase cases[] = {
        {"-i C:\\my-cfg\\a.ini", "C:\\my-cfg\\a.ini"},
        {"-i /data/my-cfg.ini", "/data/my-cfg.ini"},
        {"-i /data/my-cfg.ini -x", "/data/my-cfg.ini"},
        {"-i /data/my cfg.ini", "/data/my cfg.ini"},
        {"-i /data/my -cfg.ini", "/data/my"},
        {"-i \"C:\\my files\\a.ini\"", "C:\\my files\\a.ini"},
        {"-i \"C:\\my-files\\a -b.ini\" -q", "C:\\my-files\\a -b.ini"},
        {"-i\"a b.ini\"", "a b.ini"},
        // Inside quotes nothing is trimmed.
        {"-i \" a.ini \"", " a.ini "},
        {"-i \"a.ini", "a.ini"},
        {"-i \"\"", ""},
        // An option straight after -i leaves the name empty.
        {"-i -q", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SettingsFileFromCommandLine(c.commandLine), c.expected) << "[" << c.commandLine << "]";
}

TEST(JoinCommandLine, QuotesArgumentsThatHoldBlanks) {
    const char* none[] = {"vendral"};
    EXPECT_EQ(JoinCommandLine(1, none), "");
    const char* plain[] = {"vendral", "-i", "a.ini", "-q"};
    EXPECT_EQ(JoinCommandLine(4, plain), "-i a.ini -q");
    const char* spaced[] = {"vendral", "-i", "/data/my -cfg.ini", "-q"};
    const std::string joined = JoinCommandLine(4, spaced);
    EXPECT_EQ(joined, "-i \"/data/my -cfg.ini\" -q");
    EXPECT_EQ(SettingsFileFromCommandLine(joined), "/data/my -cfg.ini");
    const char* quoted[] = {"vendral", "say \"hi\""};
    EXPECT_EQ(JoinCommandLine(2, quoted), "say \"hi\"");
}

}  // namespace
}  // namespace vendral
