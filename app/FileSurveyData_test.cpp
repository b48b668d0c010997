// The reader and the file survey on real record files: the fixtures in
// testdata/ always, and every file of the shared corpus when it is present.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "testsupport/TempFolder.h"
#include "app/Utf8MarcFileClass.h"
#include "testsupport/TestSupport.h"

namespace vendral {
namespace {

namespace fs = std::filesystem;
using vendral::testing::TempFolder;

std::vector<std::string> ReadAll(const std::string& path, bool& segmented) {
    Utf8MarcFileClass file;
    file.OpenFile(path);
    segmented = file.FileIsSegmented();
    std::vector<std::string> records;
    std::string r;
    while (file.ReadNextRecord(r)) records.push_back(r);
    return records;
}

std::string Head(char kind, size_t dataLength) {
    std::string length = std::to_string(dataLength + 5);
    return kind + std::string(4 - length.size(), '0') + length;
}

// The records again in segments of varied sizes (first, middles of kinds 2
// and 5, last; whole records in one segment when small), some heads preceded
// by blanks.
std::string SegmentedCopy(const std::vector<std::string>& records) {
    static const size_t kSizes[] = {9994, 37, 1000, 4096, 1};
    std::string out;
    size_t turn = 0;
    for (const std::string& r : records) {
        if (r.size() <= 200) {
            out += Head('0', r.size()) + r;
            continue;
        }
        size_t at = 0;
        bool first = true;
        while (at < r.size()) {
            size_t n = std::min(kSizes[turn++ % 5], r.size() - at);
            bool last = at + n == r.size();
            char kind = first ? (last ? '0' : '1') : last ? '3' : (turn % 2 ? '2' : '5');
            if (turn % 3 == 0) out += "  ";
            out += Head(kind, n) + r.substr(at, n);
            at += n;
            first = false;
        }
    }
    return out;
}

// What the segmented reader makes of a record: cut to its stated length.
std::string AsSegmentedReads(const std::string& r) {
    size_t stated = 0;
    for (char c : r.substr(0, 5)) {
        if (c == ' ') continue;
        if (c < '0' || c > '9') break;
        stated = stated * 10 + static_cast<size_t>(c - '0');
    }
    return stated < r.size() ? r.substr(0, stated) : r;
}

std::string Survey(const std::string& path) {
    Utf8MarcFileClass file;
    file.OpenFile(path);
    return file.Quillarate();
}

TEST(FileSurveyData, FixturesGiveTheirSets) {
    struct Case {
        std::string file, verdict;
        size_t records;
    } cases[] = {
        {"pymarc-marc8.dat", "M", 1},
        {"marc4j-brkrtest.mrc", "M", 8},
        {"pymarc-utf8_with_leader_flag.dat", "U", 1},
        {"pymarc-utf8_without_leader_flag.dat", "M", 1},
        {"marcjs-bib.mrc", "V", 6},
    };
    for (const Case& c : cases) {
        std::string path = (vendral::testing::TestDataDir() / c.file).string();
        bool segmented = true;
        EXPECT_EQ(ReadAll(path, segmented).size(), c.records) << c.file;
        EXPECT_FALSE(segmented) << c.file;
        EXPECT_EQ(Survey(path), c.verdict) << c.file;
    }
}

// Checks one plain file against its segmented copy; false when the copy
// cannot stand for it (no records, or a first record whose Leader/05 is a
// digit, which makes any segmented file look plain).
bool SegmentedCopyReadsTheSame(const std::string& path, const TempFolder& folder) {
    bool segmented = false;
    std::vector<std::string> records = ReadAll(path, segmented);
    if (segmented || records.empty() || records[0].size() < 6 ||
        (records[0][5] >= '0' && records[0][5] <= '9'))
        return false;
    folder.Write("copy.seg", SegmentedCopy(records));
    std::string copy = folder.File("copy.seg");
    std::vector<std::string> expected;
    for (const std::string& r : records) expected.push_back(AsSegmentedReads(r));
    bool copySegmented = false;
    EXPECT_EQ(ReadAll(copy, copySegmented), expected) << path;
    EXPECT_TRUE(copySegmented) << path;
    EXPECT_EQ(Survey(copy), Survey(path)) << path;
    return true;
}

TEST(FileSurveyData, SegmentedCopyOfFixturesReadsTheSame) {
    TempFolder folder;
    for (const char* name : {"marc4j-brkrtest.mrc", "marcjs-bib.mrc", "pymarc-marc8.dat"})
        EXPECT_TRUE(SegmentedCopyReadsTheSame((vendral::testing::TestDataDir() / name).string(), folder));
}

TEST(FileSurveyData, EveryCorpusFileGetsAVerdictAndItsSegmentedCopyReadsTheSame) {
    VENDRAL_REQUIRE_SHARED();
    fs::path corpus = vendral::testing::SharedDir() / "corpus";
    if (!fs::is_directory(corpus)) GTEST_SKIP() << "no corpus";
    TempFolder folder;
    const std::set<std::string> verdicts = {"M", "O", "V", "U"};
    int files = 0, copies = 0;
    for (const auto& entry : fs::recursive_directory_iterator(corpus)) {
        if (!entry.is_regular_file() || entry.path().extension() == ".md") continue;
        std::string path = entry.path().string();
        EXPECT_EQ(verdicts.count(Survey(path)), 1u) << path;
        copies += SegmentedCopyReadsTheSame(path, folder) ? 1 : 0;
        ++files;
    }
    EXPECT_GT(files, 100);
    EXPECT_GT(copies, files / 2);
}

}  // namespace
}  // namespace vendral
