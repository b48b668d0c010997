/*
 * Checks the command-line rules by table: SettingsFileFromCommandLine on command-line texts,
 * JoinCommandLine on argument arrays, CheckArguments on argument lists put after a fixed program
 * name, and the head of UsageText. The last CheckArguments test links the two halves: whatever
 * CheckArguments lets run is joined again and handed to SettingsFileFromCommandLine, which must
 * then give back the name the user typed. Each failing row is printed in brackets, so blanks at
 * either end of an input stay visible.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace vendral {
namespace {

// One command-line text and the settings-file name expected from it; an expected "" means "-i" was
// found but named nothing, unlike "Vendral.INI" for no "-i" at all.
struct SettingsFileCase {
    const char* commandLine;
    const char* expected;
};

TEST(SettingsFileFromCommandLine, TakesTheNameAfterTheOption) {
    // "-iC:\\cfg\\a.ini" shows that a name written onto the option counts, because everything
    // after " -i" is the candidate; "/x -i ..." shows that "-i" need not stand first.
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
    // "/data/my -cfg.ini" keeps only "/data/my", since an unquoted name ends at the first blank
    // followed by a hyphen; a quoted name is the only way to keep such a blank-hyphen inside the
    // name.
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
    // This argument holds a blank, so JoinCommandLine wraps it in quotes, and
    // SettingsFileFromCommandLine then takes the quoted branch and keeps " -cfg" instead of
    // cutting the name there.
    const char* spaced[] = {"vendral", "-i", "/data/my -cfg.ini", "-q"};
    const std::string joined = JoinCommandLine(4, spaced);
    EXPECT_EQ(joined, "-i \"/data/my -cfg.ini\" -q");
    EXPECT_EQ(SettingsFileFromCommandLine(joined), "/data/my -cfg.ini");
    // An argument that already holds a double quote is joined as it stands, without added quotes,
    // even though it also holds a blank.
    const char* quoted[] = {"vendral", "say \"hi\""};
    EXPECT_EQ(JoinCommandLine(2, quoted), "say \"hi\"");
}

// problem is "" for every request but Refused.
struct ArgumentsCase {
    std::vector<const char*> args;  // after the program's name
    ProgramRequest request;
    const char* problem;
};

TEST(CheckArguments, RunsHelpsOrRefuses) {
    using enum ProgramRequest;
    // Traces worth knowing: for "-i", "/data/my", "cfg.ini" CheckArguments skips "cfg.ini" as part
    // of the name, since it does not begin with "-"; for "-i", "--help" the name takes nothing, so
    // the empty-name refusal wins over Help.
    const ArgumentsCase cases[] = {
        {{}, Run, ""},
        {{"-i", "/data/v.ini"}, Run, ""},
        {{"-i", "/data/my-cfg.ini"}, Run, ""},
        {{"-i", "/data/my cfg.ini"}, Run, ""},
        {{"-i", "/data/my", "cfg.ini"}, Run, ""},  // unquoted blanks, as the shell split them
        {{"-i", "/data/a -b.ini"}, Run, ""},
        {{"-i/data/v.ini"}, Run, ""},
        {{"-h"}, Help, ""},
        {{"--help"}, Help, ""},
        {{"-i", "v.ini", "--help"}, Help, ""},
        {{"--version"}, Version, ""},
        {{"x.ini"}, Refused, "argument not understood: x.ini"},
        {{"-i=/x.ini"}, Refused, "argument not understood: -i=/x.ini (write -i FILE)"},
        {{"-i", "v.ini", "-q"}, Refused, "argument not understood: -q"},
        {{"-I", "v.ini"}, Refused, "argument not understood: -I"},
        {{"--ini", "v.ini"}, Refused, "argument not understood: --ini"},
        {{"-help"}, Refused, "argument not understood: -help"},
        {{"-"}, Refused, "argument not understood: -"},
        {{""}, Refused, "argument not understood: "},
        {{"x.ini", "--help"}, Refused, "argument not understood: x.ini"},
        {{"-i", "a.ini", "-i", "b.ini"}, Refused, "-i given twice"},
        {{"-i"}, Refused, "-i needs the name of a settings file"},
        {{"-i", "  "}, Refused, "-i needs the name of a settings file"},
        {{"-i", ""}, Refused, "-i needs the name of a settings file"},
        // Help and version answer only a command line understood whole,
        // wherever they stand; the first of them asked counts.
        {{"--help", "-i", "v.ini"}, Help, ""},
        {{"--help", "--version"}, Help, ""},
        {{"--version", "-h"}, Version, ""},
        {{"--version", "x.ini"}, Refused, "argument not understood: x.ini"},
        {{"x.ini", "--version"}, Refused, "argument not understood: x.ini"},
        {{"--help", "-x"}, Refused, "argument not understood: -x"},
        {{"-h", "-i=/x.ini"}, Refused, "argument not understood: -i=/x.ini (write -i FILE)"},
        {{"--version", "-i", "a.ini", "-i", "b.ini"}, Refused, "-i given twice"},
        {{"-h", "-i"}, Refused, "-i needs the name of a settings file"},
        {{"-i", "--help"}, Refused, "-i needs the name of a settings file"},
    };
    for (const auto& c : cases) {
        // Every function under test skips argv[0], so the program's name goes first.
        std::vector<const char*> argv{"vendral"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::string shown;
        for (const char* a : c.args) shown += std::string("[") + a + "]";
        const ArgumentCheck check = CheckArguments(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(check.request, c.request) << shown;
        EXPECT_EQ(check.problem, c.problem) << shown;
    }
}

// What CheckArguments lets run names the file the command-line rule reads.
TEST(CheckArguments, AcceptedNamesReachTheSettingsFileRule) {
    const std::vector<std::pair<std::vector<const char*>, const char*>> cases = {
        {{"vendral", "-i", "/data/my cfg.ini"}, "/data/my cfg.ini"},
        {{"vendral", "-i", "/data/my", "cfg.ini"}, "/data/my cfg.ini"},
        {{"vendral", "-i", "/data/a -b.ini"}, "/data/a -b.ini"},
        {{"vendral", "-i/data/v.ini"}, "/data/v.ini"},
        {{"vendral"}, "Vendral.INI"},
    };
    for (const auto& [argv, name] : cases) {
        const int argc = static_cast<int>(argv.size());
        // ASSERT ends the test at the first row not let run, since the name check would mean
        // nothing for a refused command line.
        ASSERT_EQ(CheckArguments(argc, argv.data()).request, ProgramRequest::Run) << name;
        EXPECT_EQ(SettingsFileFromCommandLine(JoinCommandLine(argc, argv.data())), name);
    }
}

TEST(UsageText, NamesTheVersionAndTheOptions) {
    const std::string usage = UsageText("9.8.7");
    // rfind at position 0 returning 0 checks that the usage starts with the name, the version and
    // the usage line.
    EXPECT_EQ(usage.rfind("vendral 9.8.7\nUsage: vendral [-i SETTINGS-FILE]\n", 0), 0u) << usage;
    for (const char* option : {"-i SETTINGS-FILE", "-h, --help", "--version"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace vendral
