// Shared by the benchmarks that read a large record file: the corpus
// records, a file built by repeating them, and running an outside program
// on it with its output thrown away.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/Utf8MarcFileClass.h"

namespace vendral::bench {

inline size_t StatedLength(const std::string& r) {
    size_t n = 0;
    for (char c : r.substr(0, 5)) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + static_cast<size_t>(c - '0');
    }
    return n;
}

// The records of ../shared/corpus that are whole (their stated length is
// their length), not segmented, and accepted by `keep`; empty without it.
inline std::vector<std::string> CorpusRecords(const std::function<bool(const std::string&)>& keep) {
    namespace fs = std::filesystem;
    std::vector<std::string> records;
    fs::path corpus = fs::path(VENDRAL_SHARED_DIR) / "corpus";
    if (!fs::is_directory(corpus)) return records;
    for (const auto& entry : fs::recursive_directory_iterator(corpus)) {
        if (!entry.is_regular_file() || entry.path().extension() == ".md") continue;
        Utf8MarcFileClass file;
        file.OpenFile(entry.path().string());
        std::string r;
        while (file.ReadNextRecord(r)) {
            if (r.size() >= 24 && StatedLength(r) == r.size() && !(r[5] >= '0' && r[5] <= '9') && keep(r))
                records.push_back(r);
        }
    }
    return records;
}

// Writes records over and over until the file holds at least `megabytes`;
// returns the number of records written.
inline long MakeFile(const std::string& path, const std::vector<std::string>& records, long megabytes) {
    std::ofstream out(path, std::ios::binary);
    const size_t target = static_cast<size_t>(megabytes) * 1000 * 1000;
    size_t written = 0;
    long count = 0;
    while (written < target && !records.empty()) {
        for (const std::string& r : records) {
            out.write(r.data(), static_cast<std::streamsize>(r.size()));
            written += r.size();
            ++count;
            if (written >= target) break;
        }
    }
    return out ? count : -1;
}

// A file of at least $VENDRAL_BENCH_MB (default 200) megabytes of records
// in a new temporary folder, which the destructor removes.
struct BigFile {
    std::string folder;
    std::string path;
    double megabytes = 0;
    long records = 0;

    bool Make(const std::vector<std::string>& source, const std::string& name) {
        namespace fs = std::filesystem;
        long wanted = 200;
        if (const char* mb = std::getenv("VENDRAL_BENCH_MB")) wanted = std::max(1L, std::atol(mb));
        folder = (fs::temp_directory_path() / "vendral-bench-XXXXXX").string();
        if (!::mkdtemp(folder.data())) {
            folder.clear();
            return false;
        }
        path = folder + "/" + name;
        records = MakeFile(path, source, wanted);
        megabytes = static_cast<double>(fs::file_size(path)) / 1e6;
        std::printf("%ld records, %.1f MB, from %zu corpus records\n", records, megabytes, source.size());
        return records > 0;
    }
    ~BigFile() {
        std::error_code ignored;
        if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
    }
};

// Builds the file from the records, lets them go, and runs the benchmarks.
inline int RunOnBigFile(BigFile& file, std::vector<std::string>& records, const std::string& name,
                        int argc, char** argv) {
    if (!file.Make(records, name)) return 1;
    records.clear();
    records.shrink_to_fit();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Runs a program found on the PATH, its output to /dev/null, started
// directly rather than through a shell; true when it exits with 0.
inline bool RunQuietly(std::vector<std::string> args) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return rc == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace vendral::bench
