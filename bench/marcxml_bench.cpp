// MARCXML of a large MARC-8 file against
// `yaz-marcdump -f MARC-8 -t UTF-8 -o marcxml FILE > /dev/null` on the same
// cached file.
//
//   marcxml_bench      builds a file of at least 50 MB (or $VENDRAL_BENCH_MB)
//                      from the MARC-8 records of ../shared/corpus that yaz
//                      reads to the end and the record object accepts, in a
//                      temporary folder, and times:
//     BM_YazMarcXml          yaz-marcdump writing MARCXML in UTF-8
//     BM_MarcXml             each record read into an object whose output
//                            set is UTF-8 (the record translated on the
//                            way in), then written as MARCXML
//     BM_MarcXmlFromMarc8    the object kept in MARC-8, so that each export
//                            translates its copy of the record
//     BM_ReadOnly            the reading of BM_MarcXml without the export,
//                            so that the export's own share shows
//
// Without ../shared or yaz-marcdump it says so and does nothing.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "record/Utf8MarcRecordClass.h"
#include "testsupport/Iso2709Fields.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::string s(static_cast<size_t>(std::max<std::streamoff>(0, in.tellg())), '\0');
    in.seekg(0);
    in.read(s.data(), static_cast<std::streamsize>(s.size()));
    return s;
}

bool RunYaz(const std::string& path, const char* output) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string file = path;
    char yaz[] = "yaz-marcdump", f[] = "-f", from[] = "MARC-8", t[] = "-t", to[] = "UTF-8", o[] = "-o",
         xml[] = "marcxml";
    char* args[] = {yaz, f, from, t, to, o, xml, file.data(), nullptr};
    pid_t pid;
    const int rc = posix_spawnp(&pid, "yaz-marcdump", &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // yaz-marcdump reports some damaged records in its exit status; it has
    // still written the whole file.
    return rc == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) != 127;
}

// The MARC-8 records of the corpus files that yaz reads to the end, kept
// when the record object accepts them.
std::vector<std::string> CorpusRecords(const std::string& folder) {
    std::vector<std::string> records;
    const fs::path corpus = fs::path(VENDRAL_SHARED_DIR) / "corpus";
    if (!fs::is_directory(corpus)) return records;
    const std::string probe = folder + "/probe.mrc", probeOut = folder + "/probe.xml";
    vendral::Utf8MarcRecordClass check;
    check.CharacterSetOut("M");
    vendral::testing::RawRecord rec;
    for (const auto& entry : fs::recursive_directory_iterator(corpus)) {
        if (!entry.is_regular_file() || entry.path().extension() == ".md") continue;
        std::vector<std::string> found;
        const std::string file = ReadFile(entry.path().string());
        for (std::string_view raw : vendral::testing::SplitRecords(file)) {
            if (!vendral::testing::ParseRecord(raw, rec) || rec.leader[9] == 'a') continue;
            check.MarcRecordIn(std::string(raw));
            if (check.IsMarcErrorText().empty()) found.emplace_back(raw);
        }
        if (found.empty()) continue;
        {
            std::ofstream out(probe, std::ios::binary);
            for (const std::string& r : found) out << r;
        }
        if (!RunYaz(probe, probeOut.c_str())) continue;
        const std::string written = ReadFile(probeOut);
        size_t count = 0;
        for (size_t at = written.find("<record"); at != std::string::npos; at = written.find("<record", at + 1))
            ++count;
        if (count != found.size()) continue;
        for (std::string& r : found) records.push_back(std::move(r));
    }
    return records;
}

struct BigFile {
    std::string path;
    double megabytes = 0;
    long records = 0;
};
BigFile g_file;

void BM_YazMarcXml(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!RunYaz(g_file.path, "/dev/null")) state.SkipWithError("yaz-marcdump is not installed or failed");
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["MB/s"] = benchmark::Counter(g_file.megabytes * static_cast<double>(state.iterations()),
                                                benchmark::Counter::kIsRate);
}

// Reads the file, writes every record as MARCXML into a buffer handed on
// every megabyte or so, as a program writing a file would.
void WriteFile(benchmark::State& state, const char* set, bool exportRecords = true) {
    vendral::Utf8MarcRecordClass record;
    record.CharacterSetOut(set);
    std::string out;
    long records = 0, allocations = 0, octetsIn = 0, octetsOut = 0;
    for (auto _ : state) {
        const std::string file = ReadFile(g_file.path);
        const long before = vendral::bench::Allocations();
        for (std::string_view raw : vendral::testing::SplitRecords(file)) {
            record.MarcRecordIn(std::string(raw));
            if (!exportRecords) {
                ++records;
                continue;
            }
            const std::string document = record.XMLRecordOut(0);
            out += document;
            octetsOut += static_cast<long>(document.size());
            ++records;
            if (out.size() > (1 << 20)) {
                benchmark::DoNotOptimize(out.data());
                out.clear();
            }
        }
        allocations += vendral::bench::Allocations() - before;
        octetsIn += static_cast<long>(file.size());
    }
    state.counters["MB/s"] = benchmark::Counter(g_file.megabytes * static_cast<double>(state.iterations()),
                                                benchmark::Counter::kIsRate);
    state.counters["records/s"] = benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsRate);
    state.counters["allocs/record"] = records ? static_cast<double>(allocations) / static_cast<double>(records) : 0;
    state.counters["out/in"] = octetsIn ? static_cast<double>(octetsOut) / static_cast<double>(octetsIn) : 0;
}

void BM_MarcXml(benchmark::State& state) { WriteFile(state, "U"); }
void BM_MarcXmlFromMarc8(benchmark::State& state) { WriteFile(state, "M"); }
void BM_ReadOnly(benchmark::State& state) { WriteFile(state, "U", false); }

BENCHMARK(BM_YazMarcXml)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_MarcXml)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_MarcXmlFromMarc8)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ReadOnly)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    std::string folder = (fs::temp_directory_path() / "vendral-bench-XXXXXX").string();
    if (!::mkdtemp(folder.data())) return 1;
    std::vector<std::string> records = CorpusRecords(folder);
    if (records.empty()) {
        std::printf("marcxml_bench: skipped, ../shared/corpus or yaz-marcdump is not present\n");
        fs::remove_all(folder);
        return 0;
    }
    long megabytes = 50;
    if (const char* mb = std::getenv("VENDRAL_BENCH_MB")) megabytes = std::max(1L, std::atol(mb));
    g_file.path = folder + "/marc8.mrc";
    {
        std::ofstream out(g_file.path, std::ios::binary);
        const size_t target = static_cast<size_t>(megabytes) * 1000 * 1000;
        size_t written = 0;
        while (written < target)
            for (const std::string& r : records) {
                out << r;
                written += r.size();
                ++g_file.records;
                if (written >= target) break;
            }
    }
    g_file.megabytes = static_cast<double>(fs::file_size(g_file.path)) / 1e6;
    std::printf("%ld records, %.1f MB, from %zu corpus records\n", g_file.records, g_file.megabytes,
                records.size());
    records.clear();
    records.shrink_to_fit();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(folder);
    return 0;
}
