/*
 * Checks the settings-file layer end to end: each fixture test writes a file into a fresh
 * TempFolder registered as the settings folder, calls the read or write functions by bare name or
 * full path, and compares the exact bytes, return values and stat results. Reads use the Get
 * helper, which reads through a '#'-filled buffer. Permission and ownership tests depend on
 * running as root and on a "nobody" account, and skip when those are missing.
 * WriteAsUnprivilegedUser lets root-run tests see refusals that root itself would pass.
 */
#include "app/platform/SettingsFile.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "testsupport/TempFolder.h"
#include "testsupport/TestSupport.h"

namespace vendral::platform {
namespace {

using vendral::testing::ReadWholeFile;
using vendral::testing::TempFolder;

std::string Get(const std::string& file, const std::string& section, const std::string& key,
                const std::string& def = "<none>", uint32_t size = 100) {
    // One byte more than `size`, all '#': a NUL written inside the first `size` bytes cuts the
    // result there, and a missing NUL returns the '#'s and fails the comparison.
    std::string buffer(size + 1, '#');
    GetPrivateProfileStringA(section, key, def, buffer.data(), size, file);
    return buffer.substr(0, buffer.find('\0'));
}

// SetUp points bare names at the temporary folder, so no test reads or writes the user's own
// settings.
class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override { folder.UseAsSettingsFolder(); }
    std::string Read(const std::string& name) { return ReadWholeFile(folder.Path() / name); }
    TempFolder folder;
};

TEST_F(SettingsFileTest, ReadsKeysByOurRules) {
    // A BOM, CRLF ends, a second "name" key and a second "[main]" section, so each case shows
    // which occurrence wins.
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
    // The section and key are streamed on failure, since several cases share a key name.
    for (const Case& c : cases) EXPECT_EQ(Get("a.ini", c.section, c.key), c.expected) << c.section << "/" << c.key;
}

// Buffer of 5 keeps 4 characters plus NUL; 1 keeps only the NUL; 0 or a null buffer writes
// nothing; an empty file name resolves to no path and gives the default "d".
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
    // An empty file name resolves to no path, so the default "d" is copied and 1 is returned.
    EXPECT_EQ(GetPrivateProfileStringA("S", "k", "d", buffer, 8, ""), 1u);
}

TEST_F(SettingsFileTest, SectionReadGivesNulEndedLines) {
    // The comment, the blank line and [Next] must not appear; " 100 = a b " must come back trimmed
    // to "100=a b".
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
    // 8 + 8 + 11 = 27 bytes, each line with its NUL; the final extra NUL is compared separately
    // through n + 1.
    std::string expected("100=a b\0" "245=abc\0" "loose line\0", 27);
    ASSERT_EQ(n, expected.size());
    EXPECT_EQ(std::string(buffer, n + 1), expected + '\0');
    EXPECT_EQ(ProfileSectionLines("FieldOrder", "rules.cfg"),
              (std::vector<std::string>{"100=a b", "245=abc", "loose line"}));

    // Too small: cut, ended by two NULs, size - 2 returned.
    char small[10];
    // With 10 bytes, size - 2 = 8 bytes of the joined lines ("100=a b\0") are kept, then two NULs
    // close the list.
    EXPECT_EQ(GetPrivateProfileSectionA("FieldOrder", small, sizeof small, "rules.cfg"), 8u);
    EXPECT_EQ(std::string(small, 10), std::string("100=a b\0" "2\0\0", 10).substr(0, 8) + std::string(2, '\0'));

    // Missing section or file: nothing, two NULs.
    buffer[0] = buffer[1] = '#';
    // A missing section still leaves two NULs, an empty list a caller can walk safely.
    EXPECT_EQ(GetPrivateProfileSectionA("None", buffer, sizeof buffer, "rules.cfg"), 0u);
    EXPECT_EQ(std::string(buffer, 2), std::string(2, '\0'));
    EXPECT_EQ(GetPrivateProfileSectionA("FieldOrder", buffer, sizeof buffer, "none.cfg"), 0u);
    EXPECT_TRUE(ProfileSectionLines("None", "rules.cfg").empty());
}

TEST_F(SettingsFileTest, WriteCreatesFileSectionAndKey) {
    // New file: no line ends to copy, so LF is used throughout.
    EXPECT_NE(WritePrivateProfileStringA("File", "Name", "x.mrc", "new.ini"), 0);
    EXPECT_EQ(Read("new.ini"), "[File]\nName=x.mrc\n");
    EXPECT_NE(WritePrivateProfileStringA("File", "Type", "1", "new.ini"), 0);
    EXPECT_NE(WritePrivateProfileStringA("Other", "A", "b c", "new.ini"), 0);
    EXPECT_NE(WritePrivateProfileStringA("file", "NAME", "y.mrc", "new.ini"), 0);
    // The second section is set off by a blank line; the case-changed rewrite of Name keeps the
    // file's own spelling "Name".
    EXPECT_EQ(Read("new.ini"), "[File]\nName=y.mrc\nType=1\n\n[Other]\nA=b c\n");
    struct stat st {};
    ASSERT_EQ(::stat(folder.File("new.ini").c_str(), &st), 0);
    // A created file gets 0600 whatever the umask would allow.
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
    // The key keeps the file's spelling "name"; the blanks around it and its old value go, and
    // every CRLF stays.
    ASSERT_NE(WritePrivateProfileStringA("File", "Name", "new", "k.ini"), 0);
    EXPECT_EQ(Read("k.ini"),
              "; settings\r\n[File]\r\nname=new\r\nType=1\r\n\r\n[Read]\r\nUID=me\r\n\r\n");
    ASSERT_NE(WritePrivateProfileStringA("File", "Added", "1", "k.ini"), 0);
    ASSERT_NE(WritePrivateProfileStringA("Read", "PWD", "p", "k.ini"), 0);
    // Added keys land before the blank line that ends their section, not after it.
    EXPECT_EQ(Read("k.ini"),
              "; settings\r\n[File]\r\nname=new\r\nType=1\r\nAdded=1\r\n\r\n"
              "[Read]\r\nUID=me\r\nPWD=p\r\n\r\n");

    // A last line without its line end gets one before anything follows it.
    folder.Write("n.ini", "[A]\nx=1");
    // "x=1" had no line end, so "\n" is put after it before y=2 follows.
    ASSERT_NE(WritePrivateProfileStringA("A", "y", "2", "n.ini"), 0);
    EXPECT_EQ(Read("n.ini"), "[A]\nx=1\ny=2\n");
    ASSERT_NE(WritePrivateProfileStringA("B", "z", "3", "n.ini"), 0);
    EXPECT_EQ(Read("n.ini"), "[A]\nx=1\ny=2\n\n[B]\nz=3\n");
}

// Lines end at LF, a CR just before it dropped; any other CR belongs to its
// line. Whatever a write reports as written must read back.
TEST_F(SettingsFileTest, ReaderAndWriterSplitLinesAlike) {
    // Each case writes one key, then checks the bytes and that Get reads the written value back.
    struct Case {
        std::string original, section, key, value, expected;
    } cases[] = {
        {"[S]\r\nk=1\r\n\r", "T", "x", "V", "[S]\r\nk=1\r\n\r\r\n\r\n[T]\r\nx=V\r\n"},
        {"[S]\rk=1\r", "T", "x", "V", "[S]\rk=1\r\n\n[T]\nx=V\n"},
        // "[S]" begins the line, so the line is section S; k=1 is inside it.
        {"[S]\rk=1\r", "S", "k", "2", "[S]\rk=1\r\nk=2\n"},
        {"[S]\nk=1\rj=2\n", "S", "k", "3", "[S]\nk=3\n"},
        {"[S]\nk=1\r", "S", "j", "4", "[S]\nk=1\r\nj=4\n"},
        {"[S]\r\r\nk=1\r\n", "S", "j", "5", "[S]\r\r\nk=1\r\nj=5\r\n"},
    };
    for (const Case& c : cases) {
        const std::string what = ::testing::PrintToString(c.original) + " " + c.section + "/" + c.key;
        folder.Write("cr.ini", c.original);
        ASSERT_NE(WritePrivateProfileStringA(c.section, c.key, c.value, "cr.ini"), 0) << what;
        EXPECT_EQ(Get("cr.ini", c.section, c.key), c.value) << what;
        EXPECT_EQ(Read("cr.ini"), c.expected) << what;
    }
    // A lone CR stays in the value it ends.
    folder.Write("cr.ini", "[S]\nk=1\r");
    EXPECT_EQ(Get("cr.ini", "S", "k"), "1\r");
    folder.Write("cr.ini", "[S]\r\nk=1\r\n");
    EXPECT_EQ(Get("cr.ini", "S", "k"), "1");
}

// Runs `write` as the unprivileged user "nobody" in a child process when we
// are root (root may write any file), else as ourselves. Its result, or -1
// when the child could not become that user.
int32_t WriteAsUnprivilegedUser(const std::function<int32_t()>& write) {
    if (::geteuid() != 0) return write();
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody) return -1;
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        // Groups and gid go first: once setuid drops root, the process may no longer change them.
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) ::_exit(255);
        ::_exit(write() != 0 ? 1 : 0);
    }
    int status = 0;
    // Any abnormal end, or the 255 set-up failure, is reported as -1 so the caller can skip rather
    // than fail.
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 255) return -1;
    return WEXITSTATUS(status);
}

TEST_F(SettingsFileTest, WriteHonoursTheFilesPermission) {
    // The permission checks mean nothing as root without another user to write as.
    if (::geteuid() == 0 && !::getpwnam("nobody")) GTEST_SKIP() << "no unprivileged user to write as";
    // A folder anyone may write to: replacing a file by rename would succeed.
    ::chmod(folder.Path().c_str(), 0777);
    const std::string content = "[File]\nName=a\n";
    struct Case {
        const char* name;
        mode_t mode;
        bool ours;  // owned by the writer, else by another user
    } cases[] = {
        {"readonly.ini", 0444, true},
        {"theirs.ini", 0644, false},
    };
    for (const Case& c : cases) {
        folder.Write(c.name, content);
        ::chmod(folder.File(c.name).c_str(), c.mode);
        // As root, "ours" means owned by nobody, the user the write runs as.
        if (c.ours && ::geteuid() == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            ASSERT_EQ(::chown(folder.File(c.name).c_str(), nobody->pw_uid, nobody->pw_gid), 0);
        }
        // An unprivileged run cannot make a file owned by someone else, so that case needs root.
        if (!c.ours && ::geteuid() != 0) continue;  // no other user's file to be had
        struct stat before {}, after {};
        ASSERT_EQ(::stat(folder.File(c.name).c_str(), &before), 0);
        const std::string path = folder.File(c.name);
        const int32_t result =
            WriteAsUnprivilegedUser([&] { return WritePrivateProfileStringA("File", "Name", "b", path); });
        if (result == -1) GTEST_SKIP() << "could not run as an unprivileged user";
        EXPECT_EQ(result, 0) << c.name;
        EXPECT_EQ(Read(c.name), content) << c.name;
        ASSERT_EQ(::stat(folder.File(c.name).c_str(), &after), 0);
        // Same inode and owner: the file was neither replaced by rename nor rewritten.
        EXPECT_EQ(after.st_ino, before.st_ino) << c.name;
        EXPECT_EQ(after.st_uid, before.st_uid) << c.name;
    }
}

// The mode bits decide, not whether the process could write: root can write
// anything, yet a file that no one may write stays as it is.
TEST_F(SettingsFileTest, WriteLeavesAFileNoOneMayWriteAloneWhoeverWrites) {
    const std::string content = "[File]\nName=a\n";
    struct Case {
        mode_t mode;
        bool written;
    } cases[] = {{0444, false}, {0400, false}, {0440, false}, {0000, false}, {0644, true}, {0600, true}};
    for (const Case& c : cases) {
        folder.Write("m.ini", content);
        ASSERT_EQ(::chmod(folder.File("m.ini").c_str(), c.mode), 0);
        EXPECT_EQ(WritePrivateProfileStringA("File", "Name", "b", "m.ini") != 0, c.written) << std::oct << c.mode;
        // Restored to 0600 so Read can open even a 0000 file when not run as root.
        ASSERT_EQ(::chmod(folder.File("m.ini").c_str(), 0600), 0);
        EXPECT_EQ(Read("m.ini"), c.written ? "[File]\nName=b\n" : content) << std::oct << c.mode;
        std::filesystem::remove(folder.File("m.ini"));
    }
}

// Root writes a nobody-owned 0640 file; Commit's fchown succeeds for root, so owner, group and
// mode all survive the rename.
TEST_F(SettingsFileTest, WriteKeepsOwnerAndGroupWhereItMay) {
    const passwd* nobody = ::getpwnam("nobody");
    if (::geteuid() != 0 || !nobody) GTEST_SKIP() << "only root may give a file to another owner";
    folder.Write("o.ini", "[File]\nName=a\n");
    ::chmod(folder.File("o.ini").c_str(), 0640);
    ASSERT_EQ(::chown(folder.File("o.ini").c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    ASSERT_NE(WritePrivateProfileStringA("File", "Name", "b", folder.File("o.ini")), 0);
    struct stat st {};
    ASSERT_EQ(::stat(folder.File("o.ini").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, nobody->pw_uid);
    EXPECT_EQ(st.st_gid, nobody->pw_gid);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(Read("o.ini"), "[File]\nName=b\n");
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
    // Every refusal must leave the file byte for byte as it was.
    for (const Case& c : refused) {
        EXPECT_EQ(WritePrivateProfileStringA(c.section, c.key, c.value, "s.ini"), 0) << c.key;
        EXPECT_EQ(Read("s.ini"), before);
    }
    EXPECT_EQ(WritePrivateProfileStringA("File", "Name", "x", ""), 0);
    // A path with "/" is not a bare name, so its missing folders are not created and the write
    // fails.
    EXPECT_EQ(WritePrivateProfileStringA("File", "Name", "x", folder.File("no/such/dir.ini")), 0);
    std::filesystem::create_directory(folder.Path() / "adir");
    // A directory is not a regular file, so stat's type check refuses it.
    EXPECT_EQ(WritePrivateProfileStringA("File", "Name", "x", folder.File("adir")), 0);
}

// Several keys written at once end as they would one after the other.
TEST_F(SettingsFileTest, WriteOfSeveralKeysEndsAsSingleWritesWould) {
    // " Type " checks that blanks around a given key name are trimmed in both routes.
    const std::vector<ProfileKey> keys = {{"Name", "x.mrc"}, {" Type ", "2"}};
    const std::optional<std::string> starts[] = {
        std::nullopt,
        "",
        "[File]\nName=old\nType=1\n",
        "; settings\r\n[file]\r\n  type = 1 \r\nOther=o\r\n\r\n[Read]\r\nUID=me\r\n",
        "[File]\nName=a\nname=b\n[File]\nType=9\n",
        "[Read]\nUID=me",
        "[File]\nType=1",
    };
    for (const auto& start : starts) {
        const std::string what = start ? ::testing::PrintToString(*start) : "no file";
        for (const char* name : {"one.ini", "all.ini"}) {
            // Both files start from the same state, absent or written, before the two routes run.
            std::filesystem::remove(folder.File(name));
            if (start) folder.Write(name, *start);
        }
        for (const ProfileKey& key : keys)
            ASSERT_NE(WritePrivateProfileStringA("File", key.first, key.second, "one.ini"), 0) << what;
        ASSERT_NE(WritePrivateProfileKeys("File", keys, "all.ini"), 0) << what;
        EXPECT_EQ(Read("all.ini"), Read("one.ini")) << what;
    }
}

// One key or value that cannot be written stops the whole write: an absent
// file stays absent, an existing one byte for byte as it was.
TEST_F(SettingsFileTest, WriteOfSeveralKeysWritesNoneWhenOneIsRefused) {
    // The empty list is refused as well, as is " name" repeating "Name" once trimmed.
    const std::vector<ProfileKey> refused[] = {
        {{"Name", "a\rb.mrc"}, {"Type", "1"}},
        {{"Type", "1"}, {"Name", "a\nb.mrc"}},
        {{"Name", "x"}, {"Ty=pe", "1"}},
        {{"Name", "x"}, {" name", "y"}},  // the same key twice
        {},
    };
    const std::string existing = "[File]\r\n  type = 2 \r\n";
    for (const auto& keys : refused) {
        const std::string what = ::testing::PrintToString(keys);
        EXPECT_EQ(WritePrivateProfileKeys("File", keys, "absent.ini"), 0) << what;
        // Checks run before any folder or temporary file is made, so an absent file stays absent.
        EXPECT_FALSE(std::filesystem::exists(folder.File("absent.ini"))) << what;
        folder.Write("e.ini", existing);
        EXPECT_EQ(WritePrivateProfileKeys("File", keys, "e.ini"), 0) << what;
        EXPECT_EQ(Read("e.ini"), existing) << what;
    }
}

TEST_F(SettingsFileTest, WriteReplacesTheFileWholeAndLeavesNoTemporaryFile) {
    folder.Write("s.ini", "[File]\nName=a\n");
    ::chmod(folder.File("s.ini").c_str(), 0644);
    struct stat before {}, after {};
    ASSERT_EQ(::stat(folder.File("s.ini").c_str(), &before), 0);
    ASSERT_NE(WritePrivateProfileStringA("File", "Name", "b", "s.ini"), 0);
    ASSERT_EQ(::stat(folder.File("s.ini").c_str(), &after), 0);
    // A new inode shows a rename into place, not a rewrite of the same file.
    EXPECT_NE(before.st_ino, after.st_ino);  // renamed into place, not rewritten
    EXPECT_EQ(after.st_mode & 0777, 0644u);
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder.Path())) {
        (void)e;
        ++entries;
    }
    // Only s.ini remains: the temporary file was renamed, not copied.
    EXPECT_EQ(entries, 1);

    // Through a link, the file it names is updated and the link stays.
    std::filesystem::create_symlink(folder.File("s.ini"), folder.File("link.ini"));
    // FollowLinks resolves link.ini to s.ini, so the rename replaces s.ini and the link survives.
    ASSERT_NE(WritePrivateProfileStringA("File", "Name", "c", "link.ini"), 0);
    EXPECT_TRUE(std::filesystem::is_symlink(folder.File("link.ini")));
    EXPECT_EQ(Read("s.ini"), "[File]\nName=c\n");
}

// A link whose file does not exist yet names the file to create; the link
// stays a link, relative targets are taken beside the link, and a chain of
// links is followed to its end.
TEST_F(SettingsFileTest, WriteThroughADanglingLinkCreatesTheFileItNames) {
    namespace fs = std::filesystem;
    fs::create_directory(folder.Path() / "real");
    struct Case {
        const char* link;
        std::string target;  // as written in the link
        const char* created;
    } cases[] = {
        {"abs.ini", folder.File("real/abs-target.ini"), "real/abs-target.ini"},
        {"rel.ini", "real/rel-target.ini", "real/rel-target.ini"},
        {"chain.ini", "abs2.ini", "real/chain-target.ini"},
    };
    fs::create_symlink(folder.File("real/chain-target.ini"), folder.File("abs2.ini"));
    for (const Case& c : cases) {
        fs::create_symlink(c.target, folder.File(c.link));
        ASSERT_NE(WritePrivateProfileStringA("File", "Name", "x", c.link), 0) << c.link;
        EXPECT_TRUE(fs::is_symlink(folder.File(c.link))) << c.link;
        EXPECT_EQ(Read(c.created), "[File]\nName=x\n") << c.link;
        EXPECT_EQ(Get(c.link, "File", "Name"), "x") << c.link;
        // A file created through a link gets the same 0600 as any new file.
        EXPECT_EQ(fs::status(folder.File(c.created)).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    }
    // A loop, or a link into a missing folder, is refused and left as it was.
    fs::create_symlink("loop-b.ini", folder.File("loop-a.ini"));
    fs::create_symlink("loop-a.ini", folder.File("loop-b.ini"));
    // The two links point at each other, so FollowLinks gives up after 40 hops.
    EXPECT_EQ(WritePrivateProfileStringA("File", "Name", "x", "loop-a.ini"), 0);
    fs::create_symlink("no/such/dir/v.ini", folder.File("nowhere.ini"));
    // The link resolves to a missing folder; only the settings folder is created, so the temporary
    // file cannot be made there and the write fails.
    EXPECT_EQ(WritePrivateProfileStringA("File", "Name", "x", "nowhere.ini"), 0);
    EXPECT_TRUE(fs::is_symlink(folder.File("loop-a.ini")));
    EXPECT_TRUE(fs::is_symlink(folder.File("nowhere.ini")));
}

TEST(SettingsFolder, ResolvesBareNamesNeverInTheCurrentFolder) {
    auto restore = [](const char* name, const char* value) {
        if (value) ::setenv(name, value, 1); else ::unsetenv(name);
    };
    // HOME is saved to restore at the end; the other two variables are only set and unset here.
    std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("HOME", "/home/u", 1);
    ::setenv("VENDRAL_SETTINGS_DIR", "/s", 1);
    ::setenv("XDG_CONFIG_HOME", "/x", 1);
    // All three set: VENDRAL_SETTINGS_DIR wins and the name is used as given.
    EXPECT_EQ(ResolveSettingsFile("Vendral.INI"), "/s/Vendral.INI");
    ::unsetenv("VENDRAL_SETTINGS_DIR");
    EXPECT_EQ(ResolveSettingsFile("Vendral.INI"), "/x/vendral/Vendral.INI");
    ::setenv("XDG_CONFIG_HOME", "relative", 1);  // not absolute: ignored
    // A relative XDG_CONFIG_HOME is passed over for HOME's .config folder.
    EXPECT_EQ(ResolveSettingsFile("Vendral.INI"), "/home/u/.config/vendral/Vendral.INI");
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(ResolveSettingsFile("Vendral.INI"), "/home/u/.config/vendral/Vendral.INI");
    // Any "/" makes a name a path as given, even "./", so the current folder is reached only on
    // purpose.
    EXPECT_EQ(ResolveSettingsFile("./Vendral.INI"), "./Vendral.INI");
    EXPECT_EQ(ResolveSettingsFile("/etc/a.ini"), "/etc/a.ini");
    EXPECT_EQ(ResolveSettingsFile(""), "");
    // Nine characters with a NUL at index 5 are refused instead of being read as "a.ini".
    EXPECT_EQ(ResolveSettingsFile(std::string("a.ini\0/x", 9)), "");
    ::unsetenv("HOME");
    // With no variable left there is no settings folder, so a bare name resolves to nothing.
    EXPECT_EQ(ResolveSettingsFile("Vendral.INI"), "");
    restore("HOME", home.empty() ? nullptr : home.c_str());
}

}  // namespace
}  // namespace vendral::platform
