// For the XML tests: running xmllint and yaz-marcdump over documents and
// records written to a temporary folder. Tests skip when a program is
// missing.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "record/Utf8MarcRecordClass.h"
#include "testsupport/Iso2709Fields.h"
#include "testsupport/TempFolder.h"
#include "testsupport/TestSupport.h"

extern char** environ;

namespace vendral::testing {

inline bool HaveProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && ::access((std::filesystem::path(dir) / name).c_str(), X_OK) == 0) return true;
    return false;
}

// Runs a program with its standard output and error going to files; the
// exit status, or -1 when it could not be run.
inline int RunProgram(std::vector<std::string> args, const std::string& out, const std::string& err) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (rc != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// What a record shows through its interface: every field in display
// order with its deleted mark and subfields, the cursors, the output set,
// and the record written out. Taken from a copy, so taking it moves nothing.
inline std::string Fingerprint(Utf8MarcRecordClass r) {
    std::string out = r.CharacterSetOut() + "|" + std::to_string(r.Utf8Mode()) + "|" +
                      std::to_string(r.FldPointer()) + "|" + std::to_string(r.SfdPointer()) + "|" +
                      r.FldTag() + "|" + r.SfdCode() + "|" + r.SfdText() + "|" + r.Leader() + "\n";
    r.FldMoveTop();
    while (r.FldMoveNext()) {
        out += r.FldTag() + "/" + r.FldInd() + (r.FldDeleted() ? " deleted" : "") + ":";
        r.SfdMoveTop();
        while (r.SfdMoveNext()) out += "[" + r.SfdCode() + (r.SfdDeleted() ? "-" : "") + r.SfdText() + "]";
        out += "\n";
    }
    return out + r.MarcRecordOut();
}

// Every record of every corpus file, read in UTF-8 as the record reader
// reads it, handed on with where it stands ("folder/file #n").
template <class Visit>
void ForEachCorpusRecord(Visit visit) {
    const std::filesystem::path corpus = SharedDir() / "corpus";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(corpus)) {
        if (!entry.is_regular_file() || entry.path().extension() == ".md") continue;
        const std::string file = ReadWholeFile(entry.path());
        const std::string name = entry.path().lexically_relative(corpus).string();
        int n = 0;
        for (std::string_view raw : SplitRecords(file)) {
            ++n;
            Utf8MarcRecordClass r;
            r.CharacterSetOut("U");
            r.MarcRecordIn(std::string(raw));
            visit(r, name + " #" + std::to_string(n));
        }
    }
}

inline std::filesystem::path SlimSchema() { return SharedDir() / "data" / "MARC21slim.xsd"; }

struct LintVerdict {
    bool wellFormed = false;
    bool valid = false;       // only with a schema
    std::string complaints;   // xmllint's lines about the document
};

// xmllint over every document (written as doc-N.xml), against the schema
// when one is named; one verdict per document.
inline std::vector<LintVerdict> LintDocuments(const std::vector<std::string>& documents,
                                              const std::string& schema = "") {
    std::vector<LintVerdict> verdicts(documents.size());
    TempFolder folder;
    const size_t batch = 200;  // keeps the command line short
    for (size_t from = 0; from < documents.size(); from += batch) {
        std::vector<std::string> args = {"xmllint", "--noout"};
        if (!schema.empty()) args.insert(args.end(), {"--schema", schema});
        const size_t to = std::min(documents.size(), from + batch);
        for (size_t i = from; i < to; ++i) {
            const std::string name = "doc-" + std::to_string(i) + ".xml";
            folder.Write(name, documents[i]);
            args.push_back(folder.File(name));
        }
        const std::string err = folder.File("lint.err");
        RunProgram(args, folder.File("lint.out"), err);
        std::ifstream report(err);
        std::string line;
        std::vector<std::string> lines;
        while (std::getline(report, line)) lines.push_back(line);
        for (size_t i = from; i < to; ++i) {
            const std::string path = folder.File("doc-" + std::to_string(i) + ".xml");
            LintVerdict& v = verdicts[i];
            v.wellFormed = true;
            for (const std::string& l : lines) {
                if (l.rfind(path, 0) != 0) continue;
                const std::string rest = l.substr(path.size());
                if (rest == " validates") v.valid = true;
                else if (rest != " fails to validate") v.complaints += l + "\n";
                if (rest.find("parser error") != std::string::npos) v.wellFormed = false;
            }
        }
    }
    return verdicts;
}

// yaz-marcdump's ISO 2709 reading of each MARCXML document, in order;
// empty when yaz could not read them all.
inline std::string YazMarcFromMarcXml(const std::vector<std::string>& documents) {
    TempFolder folder;
    std::vector<std::string> args = {"yaz-marcdump", "-i", "marcxml", "-o", "marc"};
    for (size_t i = 0; i < documents.size(); ++i) {
        const std::string name = "doc-" + std::to_string(i) + ".xml";
        folder.Write(name, documents[i]);
        args.push_back(folder.File(name));
    }
    if (RunProgram(args, folder.File("yaz.out"), folder.File("yaz.err")) != 0) return {};
    return ReadWholeFile(folder.File("yaz.out"));
}

}  // namespace vendral::testing

#define VENDRAL_REQUIRE_PROGRAM(name)                                        \
    do {                                                                     \
        if (!::vendral::testing::HaveProgram(name))                          \
            GTEST_SKIP() << name << " is not installed";                     \
    } while (0)
