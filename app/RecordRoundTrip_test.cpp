// Every valid record of the reference corpus, read through the file reader
// into a record object and written again, comes out byte-identical except
// where the loading rules change it. For a record that changed, the rules
// that explain it are named, and every field and subfield text must still be
// there. The expected form is worked out here, independently of the library.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/Utf8MarcFileClass.h"
#include "record/Utf8MarcRecordClass.h"
#include "testsupport/TestSupport.h"

namespace vendral {
namespace {

constexpr char kDelimiter = '\x1F';
constexpr char kEndOfField = '\x1E';

struct Field {
    std::string tag;
    std::string content;  // indicators and subfields, or the control text
    bool operator<(const Field& o) const { return tag != o.tag ? tag < o.tag : content < o.content; }
    bool operator==(const Field& o) const { return tag == o.tag && content == o.content; }
};

size_t Number(std::string_view s) {
    size_t v = 0;
    for (char c : s) {
        if (c == ' ') continue;
        if (c < '0' || c > '9') break;
        v = v * 10 + static_cast<size_t>(c - '0');
    }
    return v;
}

std::string_view Piece(std::string_view s, size_t at, size_t n = std::string_view::npos) {
    return at < s.size() ? s.substr(at, n) : std::string_view();
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// The fields as the directory describes them, terminators dropped.
std::vector<Field> FieldsByDirectory(const std::string& record) {
    std::vector<Field> fields;
    const size_t base = Number(record.substr(12, 5));
    const std::string_view directory = Piece(record, 24, base > 25 ? base - 25 : 0);
    const std::string_view data = Piece(std::string_view(record).substr(0, record.size() - 1), base);
    for (size_t p = 0; p < directory.size(); p += 12) {
        const std::string_view entry = directory.substr(p, 12);
        const size_t length = Number(Piece(entry, 3, 4));
        fields.push_back({std::string(entry.substr(0, 3)),
                          length < 1 ? std::string("\x01skip")
                                     : std::string(Piece(data, Number(Piece(entry, 7, 5)), length - 1))});
        if (length < 2) fields.back().content = "\x01skip";
    }
    return fields;
}

bool ThreeDigits(const std::string& tag) {
    return tag.size() == 3 && std::all_of(tag.begin(), tag.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Subfields of a data field's text as loading splits them: whatever comes
// before the first delimiter goes; from tag 011 on, codes after the first,
// texts and rests are trimmed of blanks; later subfields need a code and a
// text. Returned as delimiter, code, text, each.
std::vector<std::string> LoadedSubfields(const std::string& tag, std::string_view text) {
    std::vector<std::string> out;
    const size_t first = text.find(kDelimiter);
    if (first == std::string_view::npos) return out;
    const bool trim = !(tag < "011");
    auto tidy = [trim](std::string_view s) { return trim ? Trim(s) : s; };
    std::string_view code = Piece(text, first + 1, 1);
    std::string_view rest = tidy(Piece(text, first + 2));
    bool firstPiece = true;
    do {
        const size_t next = rest.find(kDelimiter);
        std::string_view piece = rest;
        std::string_view nextCode;
        if (next == std::string_view::npos) {
            rest = std::string_view();
        } else {
            piece = rest.substr(0, next);
            nextCode = tidy(Piece(rest, next + 1, 1));
            rest = tidy(Piece(rest, next + 2));
        }
        piece = tidy(piece);
        // The first subfield is stored as it is; a later one is inserted,
        // which trims its text whatever the tag.
        if (!firstPiece) {
            if (code.empty() || piece.empty()) piece = std::string_view();
            piece = Trim(piece);
        }
        if (firstPiece || !piece.empty())
            out.push_back(std::string(1, kDelimiter) + (code.empty() ? std::string(" ") : std::string(code)) +
                          std::string(piece));
        firstPiece = false;
        code = nextCode;
    } while (!rest.empty());
    return out;
}

// What reading and writing should make of a record's fields, in directory
// order, with the name of every rule that changed something.
std::vector<Field> ExpectedFields(const std::string& record, std::set<std::string>& rules) {
    std::vector<Field> expected;
    int fixedAt = -1;
    const bool holdings = std::string_view("uvxy").find(record[6]) != std::string_view::npos;
    for (Field f : FieldsByDirectory(record)) {
        if (f.content == "\x01skip" || !ThreeDigits(f.tag)) {
            rules.insert("unusable directory entry passed over");
            continue;
        }
        if (f.tag.compare(0, 2, "00") == 0) {
            if (!f.content.empty() && f.content[0] == kDelimiter) {
                f.content.erase(0, 2);
                rules.insert("control text loses a leading delimiter and code");
            }
            if (f.tag == "008") {
                if (fixedAt >= 0) {
                    // A second 008 is written over the first, within 40 positions.
                    std::string& first = expected[static_cast<size_t>(fixedAt)].content;
                    const std::string value = f.content;
                    if (!value.empty() && value.size() <= 40) first.replace(0, std::min(value.size(), first.size()), value);
                    rules.insert("second 008 written over the first");
                    continue;
                }
                const size_t length = holdings ? 32 : 40;
                if (f.content.size() != length) {
                    f.content.resize(length, ' ');
                    rules.insert("008 padded or cut to its length");
                }
                fixedAt = static_cast<int>(expected.size());
            }
        } else {
            std::string indicators = f.content.substr(0, std::min<size_t>(2, f.content.size()));
            std::string text = f.content.size() > 2 ? f.content.substr(2) : std::string();
            std::string cleaned = indicators;
            cleaned.resize(2, ' ');
            for (char& c : cleaned)
                if (c != ' ' && (c < '0' || c > '9')) c = ' ';
            if (cleaned != indicators) rules.insert("indicators cleaned");
            if (!text.empty() && text[0] != kDelimiter) {
                text = std::string(1, kDelimiter) + "a" + text;
                rules.insert("text without a leading delimiter gets $a");
            }
            std::string loaded;
            for (const std::string& s : LoadedSubfields(f.tag, text)) loaded += s;
            if (loaded != text) rules.insert("subfields trimmed or empty ones dropped");
            f.content = cleaned + loaded;
            if (loaded.empty()) f.content.clear();
        }
        // A text that already ends with a terminator is not given another.
        if (!f.content.empty() && f.content.back() == kEndOfField) f.content.pop_back();
        expected.push_back(f);
    }
    // Fields without text are left out of the record written.
    const auto emptyField = [](const Field& f) { return f.content.empty(); };
    if (std::any_of(expected.begin(), expected.end(), emptyField)) rules.insert("field without text left out");
    expected.erase(std::remove_if(expected.begin(), expected.end(), emptyField), expected.end());
    return expected;
}

// What the writer must say of fields that other readers would split
// otherwise: a terminator inside a field (a lying directory length takes
// one in), or a delimiter as a subfield code (1F 1F in a data field).
std::set<std::string> RefusalsFor(const std::vector<Field>& fields) {
    std::set<std::string> reasons;
    for (const Field& f : fields) {
        if (f.content.find_first_of("\x1D\x1E") != std::string::npos)
            reasons.insert(" holds a record or field terminator");
        else if (f.tag.compare(0, 2, "00") != 0 && f.content.find("\x1F\x1F", 2) != std::string::npos)
            reasons.insert(" holds a subfield delimiter as a subfield code");
    }
    return reasons;
}

std::vector<std::string> SubfieldsOf(const std::string& content) {
    std::vector<std::string> subfields;
    size_t at = content.find(kDelimiter);
    while (at != std::string::npos) {
        const size_t next = content.find(kDelimiter, at + 1);
        subfields.push_back(content.substr(at, next == std::string::npos ? std::string::npos : next - at));
        at = next;
    }
    std::sort(subfields.begin(), subfields.end());
    return subfields;
}

// Empty when the written record is explained; otherwise what is wrong.
std::string Explain(const std::string& read, const std::string& written, std::set<std::string>& rules) {
    std::string leader = read.substr(0, 24);
    if (leader.compare(22, 2, "00") != 0) {
        leader.replace(22, 2, "00");
        rules.insert("Leader/22-23 written as 00");
    }
    if (written.compare(5, 7, leader, 5, 7) != 0 || written.compare(17, 7, leader, 17, 7) != 0)
        return "leader changed";
    std::vector<Field> expected = ExpectedFields(read, rules);
    std::vector<Field> got = FieldsByDirectory(written);
    if (expected == got) {
        rules.insert("directory, positions and lengths computed afresh");
        return {};
    }
    // Reordered fields: the same fields in another order. Reordered
    // subfields: a field with the same subfields in another order.
    std::vector<Field> e = expected, g = got;
    for (auto* list : {&e, &g})
        for (Field& f : *list)
            if (f.tag.compare(0, 2, "00") != 0 && f.content.size() >= 2) {
                // A subfield may end in a terminator that a lying length took
                // in; where it stands after reordering is of no account.
                std::string sorted = f.content.substr(0, 2);
                for (std::string s : SubfieldsOf(f.content)) {
                    while (!s.empty() && s.back() == kEndOfField) s.pop_back();
                    sorted += s;
                }
                f.content = sorted;
            }
    const bool sameSubfieldOrder = e == g ? false : true;
    std::sort(e.begin(), e.end());
    std::sort(g.begin(), g.end());
    if (e != g) {
        for (size_t i = 0; i < std::max(e.size(), g.size()); ++i)
            if (i >= e.size() || i >= g.size() || !(e[i] == g[i]))
                return "field " + (i < e.size() ? e[i].tag + " [" + e[i].content + "]" : std::string("-")) +
                       " written as " + (i < g.size() ? g[i].tag + " [" + g[i].content + "]" : std::string("-"));
    }
    std::vector<Field> expectedSorted = expected, gotSorted = got;
    std::sort(expectedSorted.begin(), expectedSorted.end());
    std::sort(gotSorted.begin(), gotSorted.end());
    if (expectedSorted != gotSorted) rules.insert("subfields reordered by the rules");
    std::vector<std::string> expectedTags, gotTags;
    for (const Field& f : expected) expectedTags.push_back(f.tag);
    for (const Field& f : got) gotTags.push_back(f.tag);
    if (expectedTags != gotTags || sameSubfieldOrder) rules.insert("fields reordered by the rules");
    return {};
}

// The record files of the corpus, in name order; none without it.
std::vector<std::filesystem::path> CorpusFiles() {
    const std::filesystem::path corpus = testing::SharedDir() / "corpus";
    std::vector<std::filesystem::path> files;
    if (!std::filesystem::is_directory(corpus)) return files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(corpus))
        if (e.is_regular_file() && e.path().extension() != ".md") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(RecordRoundTrip, CorpusRecordsComeBackAsTheyWereRead) {
    VENDRAL_REQUIRE_SHARED();
    const std::vector<std::filesystem::path> files = CorpusFiles();
    if (files.empty()) GTEST_SKIP() << "no corpus";

    size_t covered = 0, identical = 0, refused = 0, refusedOnOutput = 0;
    std::map<std::string, size_t> ruleCounts;
    std::vector<std::string> faults;
    Utf8MarcFileClass file;
    Utf8MarcRecordClass record;
    record.CharacterSetIn("V");
    std::string read;
    for (const auto& path : files) {
        file.OpenFile(path.string());
        for (int index = 1; file.ReadNextRecord(read); ++index) {
            if (!record.IsMarc(read)) {
                ++refused;
                continue;
            }
            // Read as single-octet text in the output set, so that nothing is
            // translated: a UTF-8 record has its Leader/09 blanked for the
            // reading and put back after, which leaves the splitting of its
            // precomposed letters to the translation's own tests.
            const bool flagged = read[9] == 'a';
            std::string given = read;
            given[9] = flagged ? ' ' : given[9];
            record.CharacterSetOut("V");
            record.MarcRecordIn(given);
            ASSERT_EQ(record.MarcRecordIn(), given);
            std::string written = record.MarcRecordOut();
            if (flagged && written.size() > 9) written[9] = 'a';
            ++covered;
            std::set<std::string> none;
            const std::vector<Field> expected = ExpectedFields(read, none);
            // Such a record would be split otherwise by other readers: it is refused.
            const std::set<std::string> refusals = RefusalsFor(expected);
            if (!refusals.empty()) {
                const std::string why = record.MarcRecordOutErrorText();
                if (written.empty() && std::any_of(refusals.begin(), refusals.end(), [&why](const std::string& r) {
                        return why.find(r) != std::string::npos;
                    })) {
                    ++refusedOnOutput;
                    continue;
                }
                faults.push_back(path.filename().string() + " #" + std::to_string(index) +
                                 ": a field holds a terminator or a delimiter as a code, yet " +
                                 (written.empty() ? "refused with: " + record.MarcRecordOutErrorText()
                                                  : std::string("written")));
                continue;
            }
            // Reading moved something exactly when the fields written, in
            // their order and with their subfields in theirs, are not the
            // fields read, in directory order, as loading cleans them.
            if (written.size() >= 24) {
                const bool moved = expected != FieldsByDirectory(written);
                if (record.MarcRecordModified() != moved) {
                    faults.push_back(path.filename().string() + " #" + std::to_string(index) +
                                     (moved ? ": written in another order, flag down"
                                            : ": written in the order read, flag up"));
                }
            }
            if (written == read) {
                ++identical;
                continue;
            }
            std::set<std::string> rules;
            if (written.empty() && record.MarcRecordOutErrorText().empty()) {
                if (expected.empty()) {
                    ++ruleCounts["no usable field: nothing written"];
                    continue;
                }
            }
            const std::string fault = written.size() < 24 ? "nothing written: " + record.MarcRecordOutErrorText()
                                                           : Explain(read, written, rules);
            if (!fault.empty())
                faults.push_back(path.filename().string() + " #" + std::to_string(index) + ": " + fault);
            for (const std::string& rule : rules) ++ruleCounts[rule];
            if (rules.empty() && fault.empty())
                faults.push_back(path.filename().string() + " #" + std::to_string(index) + ": changed, no rule");
        }
    }
    std::cout << "[ round trip ] " << covered << " records covered, " << identical
              << " byte-identical, " << refused << " refused as invalid, " << refusedOnOutput
              << " refused on output for a terminator or delimiter out of place\n";
    for (const auto& [rule, count] : ruleCounts) std::cout << "[ round trip ] " << count << " changed by: " << rule << "\n";
    EXPECT_GT(covered, 0u);
    for (size_t i = 0; i < faults.size() && i < 20; ++i) ADD_FAILURE() << faults[i];
    EXPECT_TRUE(faults.empty()) << faults.size() << " records changed beyond the loading rules";
}

// The MARCXML leader of every corpus record read carries the record length
// and base address of the record as it is written, or, when it cannot be
// written, those it was read with.
TEST(RecordRoundTrip, MarcXmlLeaderGivesTheLengthsWritten) {
    VENDRAL_REQUIRE_SHARED();
    const std::vector<std::filesystem::path> files = CorpusFiles();
    if (files.empty()) GTEST_SKIP() << "no corpus";

    size_t covered = 0, other = 0, faults = 0;
    Utf8MarcFileClass file;
    Utf8MarcRecordClass record;
    record.CharacterSetOut("U");  // MARCXML is written from the record held
    std::string read;
    for (const auto& path : files) {
        file.OpenFile(path.string());
        for (int index = 0; file.ReadNextRecord(read); ++index) {
            if (!record.IsMarc(read)) continue;
            record.MarcRecordIn(read);
            const std::string doc = record.XMLRecordOut(0);
            const size_t at = doc.find("<marc:leader>");
            ASSERT_NE(at, std::string::npos);
            const std::string lengths = doc.substr(at + 13, 5) + doc.substr(at + 13 + 12, 5);
            const std::string held = record.Leader().substr(0, 5) + record.Leader().substr(12, 5);
            const std::string written = record.MarcRecordOut();
            const std::string expected = written.empty() ? held : written.substr(0, 5) + written.substr(12, 5);
            ++covered;
            if (lengths != held) ++other;
            if (lengths != expected && ++faults <= 20)
                ADD_FAILURE() << path.filename().string() << " #" << index << ": " << lengths << " for " << expected;
        }
    }
    std::cout << "[ MARCXML    ] " << covered << " records, " << other
              << " with other lengths in the leader than those read\n";
    EXPECT_GT(covered, 0u);
    EXPECT_EQ(faults, 0u);
}

// Records of the corpus whose subfields the rules move, one of them to the
// end of its field, read with the settings of a new record object.
TEST(RecordRoundTrip, ReadingSaysWhenSubfieldsMoved) {
    VENDRAL_REQUIRE_SHARED();
    struct Case {
        const char* file;
        std::set<int> moved;  // counting from 0
        std::string tag;      // a field whose subfields move
    };
    const std::vector<Case> cases = {
        {"marc4j/pride-and-prejudice-fixed.mrc", {46, 47, 101, 169, 229}, "035"},
        {"traject/the_business_ren.marc", {0}, "022"},
    };
    for (const Case& c : cases) {
        const std::filesystem::path path = testing::SharedDir() / "corpus" / c.file;
        if (!std::filesystem::is_regular_file(path)) GTEST_SKIP() << c.file << " is not present";
        Utf8MarcFileClass file;
        file.OpenFile(path.string());
        std::string read;
        for (int index = 0; file.ReadNextRecord(read) && index <= *c.moved.rbegin(); ++index) {
            if (!c.moved.count(index)) continue;
            Utf8MarcRecordClass record;
            record.MarcRecordIn(read);
            ASSERT_EQ(record.IsMarcErrorText(), "") << c.file << " #" << index;
            EXPECT_TRUE(record.MarcRecordModified()) << c.file << " #" << index;
            ASSERT_TRUE(record.FldFindFirst(c.tag)) << c.file << " #" << index;
            // The first subfield read is no longer the first shown.
            const std::string directory = record.FldDirectory();
            const std::string_view data = std::string_view(read).substr(Number(read.substr(12, 5)));
            const std::string_view text = Piece(data, Number(directory.substr(7, 5)), Number(directory.substr(3, 4)));
            ASSERT_GE(text.size(), 4u);
            ASSERT_TRUE(record.SfdMoveFirst());
            EXPECT_NE(record.SfdCode(), std::string(1, text[3])) << c.file << " #" << index;
        }
    }
}

}  // namespace
}  // namespace vendral
