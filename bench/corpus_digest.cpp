// One digest per corpus record and setting of everything reading the record
// gives: validity, the record written again, every flag and setting, every
// field and subfield with their normalised forms, the record displays and
// text forms, the three XML documents, and the record written after an edit.
// Two runs that print the same lines (or the same summary line) show that a
// change to the library left every one of those results as it was.
//
//   corpus_digest [options] [CORPUS]
//
//   CORPUS            a folder walked for files (default ../shared/corpus),
//                     or one record file
//   --summary         only the closing summary line
//   --only TEXT       only files whose path relative to CORPUS contains
//                     TEXT (may be repeated: any one of them)
//   --no-fresh        skip reading each record into a new object too
//   --list-fresh      name on stderr each record and setting where the
//                     new object and the one in use disagree
//   --repeat          digest everything twice in this process; exit 1 when
//                     the two passes differ
//   --dump FILE:INDEX:SETTING
//                     also print the items digested for that one record,
//                     one per line, to find what a changed digest covers
//
// Each line: <file relative path> <record index from 1> <setting> <digest>.
// A setting is named input set, output set, normalisation scheme ("M-U-P").
// Files are taken in sorted path order; *.md files are not records. One
// record object per setting serves a whole file, as a reading program uses
// it. The same record is read into a new object as well; where the two
// disagree the line covers both and the summary counts it.
//
// Exit 0 done, 1 the repeat differed, 2 bad arguments, 77 no corpus (skipped).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/Utf8MarcFileClass.h"
#include "record/Utf8MarcRecordClass.h"
#include "text/Clock.h"

namespace fs = std::filesystem;
using vendral::Utf8MarcRecordClass;

namespace {

struct Setting {
    const char* name;
    const char* in;
    const char* out;
    const char* scheme;
};

// Every input set, output set and scheme occurs at least once.
constexpr Setting kSettings[] = {
    {"M-M-V", "M", "M", "V"}, {"M-U-P", "M", "U", "P"}, {"M-V-V", "M", "V", "V"},
    {"M-O-P", "M", "O", "P"}, {"U-U-V", "U", "U", "V"}, {"U-M-P", "U", "M", "P"},
};

// Whatever stamps a record with the date gets the same one on every run.
vendral::text::ClockTime FixedClock() { return {2001, 2, 3, 4, 5, 6}; }

// 64-bit FNV-1a over labelled, length-prefixed items, so that no two
// different sequences of items run together into the same octets.
class Digest {
public:
    explicit Digest(std::string* dump = nullptr) : dump_(dump) {}

    void Add(std::string_view label, std::string_view value) {
        Octets(label);
        const uint64_t n = value.size();
        unsigned char len[8];
        for (int i = 0; i < 8; ++i) len[i] = static_cast<unsigned char>(n >> (8 * i));
        Octets(std::string_view(reinterpret_cast<const char*>(len), 8));
        Octets(value);
        if (dump_) Dump(label, value);
    }
    void Add(std::string_view label, bool value) { Add(label, std::string_view(value ? "1" : "0")); }
    void Add(std::string_view label, long long value) { Add(label, std::string_view(std::to_string(value))); }
    void Add(std::string_view label, int16_t value) { Add(label, static_cast<long long>(value)); }
    void Add(std::string_view label, int32_t value) { Add(label, static_cast<long long>(value)); }
    void Add(std::string_view label, const std::string& value) { Add(label, std::string_view(value)); }
    void Add(std::string_view label, const char* value) { Add(label, std::string_view(value)); }

    uint64_t Value() const { return hash_; }

private:
    void Octets(std::string_view s) {
        uint64_t h = hash_;
        for (unsigned char c : s) {
            h ^= c;
            h *= 0x100000001b3ULL;
        }
        hash_ = h;
    }
    // Printable ASCII as it is, every other octet as \xHH.
    void Dump(std::string_view label, std::string_view value) {
        dump_->append(label).append(": ");
        for (unsigned char c : value) {
            if (c >= 0x20 && c < 0x7F && c != '\\') {
                dump_->push_back(static_cast<char>(c));
            } else {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02X", c);
                dump_->append(hex);
            }
        }
        dump_->push_back('\n');
    }

    uint64_t hash_ = 0xcbf29ce484222325ULL;
    std::string* dump_;
};

std::unique_ptr<Utf8MarcRecordClass> NewRecordObject(const Setting& s) {
    auto r = std::make_unique<Utf8MarcRecordClass>();
    r->CharacterSetIn(s.in);
    r->CharacterSetOut(s.out);
    r->NormalizationScheme(s.scheme);
    return r;
}

// The result flags and the state a record read in leaves.
void AddState(Utf8MarcRecordClass& r, Digest& d) {
    d.Add("MarcRecordIn", r.MarcRecordIn());
    d.Add("IsMarcErrorText", r.IsMarcErrorText());
    d.Add("CharacterEncodingScheme", r.CharacterEncodingScheme());
    d.Add("MarcRecordModified", r.MarcRecordModified());
    d.Add("FldsOutOfOrder", r.FldsOutOfOrder());
    d.Add("SubfieldsOutOfOrder", r.SubfieldsOutOfOrder());
    d.Add("FldsWithSfdsOutOfOrder", r.FldsWithSfdsOutOfOrder());
    d.Add("FldOrderChanged", r.FldOrderChanged());
    d.Add("SfdOrderChanged", r.SfdOrderChanged());
    d.Add("CharacterSetIn", r.CharacterSetIn());
    d.Add("CharacterSetOut", r.CharacterSetOut());
    d.Add("MarcRecordTranslated", r.MarcRecordTranslated());
    d.Add("Utf8Mode", r.Utf8Mode());
    d.Add("NormalizationScheme", r.NormalizationScheme());
    d.Add("Leader", r.Leader());
    d.Add("Directory", r.Directory());
    d.Add("MarcRecordFormat", r.MarcRecordFormat());
    d.Add("IsAuthority", r.IsAuthority());
    d.Add("Fld008Length", r.Fld008Length());
    d.Add("FldPointer", r.FldPointer());
    d.Add("SfdPointer", r.SfdPointer());
    d.Add("TestFieldOrder", r.TestFieldOrder());
    d.Add("TestSubfieldOrder", r.TestSubfieldOrder());
    d.Add("MakeNoChange", r.MakeNoChange());
    d.Add("AustralianSubdivisionPractice", r.AustralianSubdivisionPractice());
    d.Add("Nuc", r.Nuc());
    d.Add("SortingIndicatorFor653Field", r.SortingIndicatorFor653Field());
    d.Add("FldOrderFolder", r.FldOrderFolder());
}

void AddWritten(Utf8MarcRecordClass& r, Digest& d) {
    d.Add("MarcRecordOut", r.MarcRecordOut());
    d.Add("MarcRecordOutErrorText", r.MarcRecordOutErrorText());
}

// Every field in display order, deleted ones too, and every subfield.
void AddFields(Utf8MarcRecordClass& r, Digest& d) {
    long long fields = 0;
    r.FldMoveTop();
    while (r.FldMoveNext()) {
        ++fields;
        d.Add("FldPointer", r.FldPointer());
        d.Add("FldTag", r.FldTag());
        d.Add("FldInd", r.FldInd());
        d.Add("FldInd1", r.FldInd1());
        d.Add("FldInd2", r.FldInd2());
        d.Add("FldIsControl", r.FldIsControl());
        d.Add("FldDeleted", r.FldDeleted());
        d.Add("FldDirectory", r.FldDirectory());
        d.Add("FldText", r.FldText());
        d.Add("FldNextTag", r.FldNextTag());
        d.Add("FldPrevTag", r.FldPrevTag());
        d.Add("FldNorm", r.FldNorm());
        d.Add("FldNormNACO", r.FldNormNACO());
        long long subfields = 0;
        r.SfdMoveTop();
        while (r.SfdMoveNext()) {
            ++subfields;
            d.Add("SfdPointer", r.SfdPointer());
            d.Add("SfdCode", r.SfdCode());
            d.Add("SfdText", r.SfdText());
            d.Add("SfdDeleted", r.SfdDeleted());
            d.Add("SfdNorm", r.SfdNorm());
            d.Add("SfdNormNaco", r.SfdNormNaco());
        }
        d.Add("subfields", subfields);
    }
    d.Add("fields", fields);
}

// What reading leaves, as any caller would look at it first.
void AddLoaded(Utf8MarcRecordClass& r, Digest& d) {
    AddState(r, d);
    AddWritten(r, d);
    AddFields(r, d);
}

// What rightly depends on the records read before, and so is not compared
// with a new object's: the marks of the last search, and the number of
// subfield-order rules, whose family is completed by its first record.
void AddHistory(Utf8MarcRecordClass& r, Digest& d) {
    d.Add("FldWasFound", r.FldWasFound());
    d.Add("SfdWasFound", r.SfdWasFound());
    d.Add("SfdMax", r.SfdMax());
}

void AddDisplays(Utf8MarcRecordClass& r, Digest& d) {
    for (int32_t form = 0; form <= 4; ++form) {
        int32_t output = form;
        int32_t style = 0;
        d.Add("TextFormatted", r.TextFormatted(output, style));
    }
    int32_t output = 0;
    int32_t style = 1;
    d.Add("TextFormatted labelled", r.TextFormatted(output, style));
    r.FldMoveTop();
    while (r.FldMoveNext()) {
        if (r.FldDeleted()) continue;
        const int16_t here = r.FldPointer();
        const std::string screen = r.Marc2OclcScreenFont(r.FldText());
        d.Add("Marc2OclcScreenFont", screen);
        d.Add("OclcScreenFont2Marc", r.OclcScreenFont2Marc(screen));
        r.FldPointer(here);
    }
    d.Add("MARCXML", r.XMLRecordOut(0));
    d.Add("MODS", r.XMLRecordOut(1));
    d.Add("DublinCore", r.XMLRecordOut(2));
}

// Answers drawn from the record held that are no single property.
void AddQuestions(Utf8MarcRecordClass& r, const std::string& raw, Digest& d) {
    d.Add("IsMarc", r.IsMarc(raw));
    d.Add("IsMarcErrorText", r.IsMarcErrorText());
    d.Add("Quillarate", r.Quillarate());
    d.Add("SetFormatCode", r.SetFormatCode());
    d.Add("SerialBibliographicRecord", r.SerialBibliographicRecord());
    d.Add("Get008Value", r.Get008Value(0, 40));
    std::string number;
    d.Add("NationalAuthorityRecord", r.NationalAuthorityRecord(number));
    d.Add("NationalAuthorityNumber", number);
}

// A subfield put into the title (or the first data field) and a note
// added, each placed by the order rules, then the record written again.
void AddEdited(Utf8MarcRecordClass& r, Digest& d) {
    bool found = r.FldFindFirst("245");
    if (!found) {
        r.FldMoveTop();
        while ((found = r.FldMoveNext()))
            if (!r.FldDeleted() && !r.FldIsControl()) break;
    }
    d.Add("edit field", found ? r.FldTag() : std::string("none"));
    if (found) {
        r.SfdMoveFirst();
        r.SfdInsertAfter("c", "Digest statement");
        d.Add("SfdPointer", r.SfdPointer());
        d.Add("SfdOrderChanged", r.SfdOrderChanged());
        d.Add("SubfieldsOutOfOrder", r.SubfieldsOutOfOrder());
        d.Add("FldText", r.FldText());
    }
    r.FldAdd("500", "  ", "\x1F" "aDigest note");
    d.Add("FldPointer", r.FldPointer());
    d.Add("FldText", r.FldText());
    d.Add("MarcRecordModified", r.MarcRecordModified());
    d.Add("FldOrderChanged", r.FldOrderChanged());
    d.Add("FldsOutOfOrder", r.FldsOutOfOrder());
    d.Add("FldsWithSfdsOutOfOrder", r.FldsWithSfdsOutOfOrder());
    AddWritten(r, d);
}

// A refusing setter is the library's one exception; anything thrown is
// part of the result rather than the end of the run.
template <class F>
void Guarded(Digest& d, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        d.Add("exception", e.what());
    }
}

struct Options {
    fs::path corpus;
    std::vector<std::string> only;
    std::string dump;  // "file:index:setting"
    bool summary = false;
    bool fresh = true;
    bool repeat = false;
    bool listFresh = false;
};

struct Totals {
    long long files = 0;
    long long records = 0;
    long long lines = 0;
    long long freshDiffers = 0;
    Digest all;
};

std::vector<std::pair<fs::path, std::string>> CorpusFiles(const Options& o) {
    std::vector<std::pair<fs::path, std::string>> files;
    auto wanted = [&](const std::string& rel) {
        if (o.only.empty()) return true;
        for (const std::string& s : o.only)
            if (rel.find(s) != std::string::npos) return true;
        return false;
    };
    if (fs::is_regular_file(o.corpus)) {
        std::string rel = o.corpus.filename().generic_string();
        if (wanted(rel)) files.emplace_back(o.corpus, rel);
        return files;
    }
    for (const auto& entry : fs::recursive_directory_iterator(o.corpus)) {
        if (!entry.is_regular_file() || entry.path().extension() == ".md") continue;
        std::string rel = entry.path().lexically_relative(o.corpus).generic_string();
        if (wanted(rel)) files.emplace_back(entry.path(), std::move(rel));
    }
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    return files;
}

void DigestFile(const fs::path& path, const std::string& rel, const Options& o, Totals& t, std::string& out) {
    constexpr size_t kSettingCount = std::size(kSettings);
    std::unique_ptr<Utf8MarcRecordClass> kept[kSettingCount];
    for (size_t s = 0; s < kSettingCount; ++s) kept[s] = NewRecordObject(kSettings[s]);
    vendral::Utf8MarcFileClass file;
    file.OpenFile(path.string());
    std::string raw;
    long long index = 0;
    std::string dumped;
    while (file.ReadNextRecord(raw)) {
        ++index;
        ++t.records;
        for (size_t s = 0; s < kSettingCount; ++s) {
            const std::string name = rel + " " + std::to_string(index) + " " + kSettings[s].name;
            const bool dumpThis = !o.dump.empty() && o.dump == rel + ":" + std::to_string(index) + ":" + kSettings[s].name;
            dumped.clear();
            Digest loaded(dumpThis ? &dumped : nullptr);
            Digest rest(dumpThis ? &dumped : nullptr);
            Utf8MarcRecordClass& r = *kept[s];
            Guarded(loaded, [&] {
                r.MarcRecordIn(raw);
                AddLoaded(r, loaded);
            });
            if (dumpThis) dumped += "-- displays, questions, the record edited\n";
            Guarded(rest, [&] {
                AddHistory(r, rest);
                AddDisplays(r, rest);
                AddQuestions(r, raw, rest);
                AddEdited(r, rest);
            });
            Digest line;
            line.Add("loaded", std::to_string(loaded.Value()));
            line.Add("rest", std::to_string(rest.Value()));
            if (o.fresh) {
                if (dumpThis) dumped += "-- the same record read into a new object\n";
                Digest fresh(dumpThis ? &dumped : nullptr);
                Guarded(fresh, [&] {
                    auto f = NewRecordObject(kSettings[s]);
                    f->MarcRecordIn(raw);
                    AddLoaded(*f, fresh);
                });
                // Only a disagreement enters the line, so that runs with and
                // without --no-fresh print the same lines when there is none.
                if (fresh.Value() != loaded.Value()) {
                    ++t.freshDiffers;
                    if (o.listFresh) std::fprintf(stderr, "a new object reads differently: %s\n", name.c_str());
                    line.Add("fresh", std::to_string(fresh.Value()));
                }
            }
            char hex[20];
            std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(line.Value()));
            const std::string text = name + " " + hex + "\n";
            t.all.Add("line", text);
            ++t.lines;
            if (!o.summary) out += text;
            if (dumpThis) out += dumped;
        }
    }
    ++t.files;
}

std::string Run(const Options& o, Totals& t, bool print) {
    std::string out;
    for (const auto& [path, rel] : CorpusFiles(o)) {
        DigestFile(path, rel, o, t, out);
        if (print) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    char summary[200];
    std::snprintf(summary, sizeof summary, "summary files %lld records %lld settings %zu lines %lld fresh-differs %lld digest %016llx\n",
                  t.files, t.records, std::size(kSettings), t.lines, t.freshDiffers,
                  static_cast<unsigned long long>(t.all.Value()));
    return summary;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: corpus_digest [--summary] [--only TEXT]... [--no-fresh] [--list-fresh] [--repeat]\n"
                 "                     [--dump FILE:INDEX:SETTING] [CORPUS]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    o.corpus = fs::path(VENDRAL_SHARED_DIR) / "corpus";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--summary") {
            o.summary = true;
        } else if (a == "--no-fresh") {
            o.fresh = false;
        } else if (a == "--list-fresh") {
            o.listFresh = true;
        } else if (a == "--repeat") {
            o.repeat = true;
        } else if ((a == "--only" || a == "--dump") && i + 1 < argc) {
            (a == "--only" ? o.only.emplace_back() : o.dump) = argv[++i];
        } else if (!a.empty() && a[0] != '-') {
            o.corpus = a;
        } else {
            return Usage();
        }
    }
    if (!fs::exists(o.corpus)) {
        std::printf("corpus_digest: skipped, no corpus at %s\n", o.corpus.string().c_str());
        return 77;
    }
    vendral::text::InstallClock(&FixedClock);

    Totals first;
    const std::string summary = Run(o, first, true);
    std::fputs(summary.c_str(), stdout);
    if (!o.repeat) return 0;
    Options quiet = o;
    quiet.summary = true;
    quiet.dump.clear();
    Totals second;
    const std::string again = Run(quiet, second, false);
    if (again != summary) {
        std::printf("corpus_digest: the second pass differs: %s", again.c_str());
        return 1;
    }
    std::printf("corpus_digest: the second pass agrees\n");
    return 0;
}
