// MARC-8 <-> UTF-8 record translation against
// `yaz-marcdump -f MARC-8 -t UTF-8 -o marc FILE > /dev/null` on the same
// cached file.
//
//   marc8_utf8_bench                   builds a file of at least 100 MB (or
//                                      $VENDRAL_BENCH_MB) from the MARC-8
//                                      records of ../shared/corpus in a
//                                      temporary folder and times both
//   marc8_utf8_bench --translate IN OURS SOURCE
//                                      writes each MARC-8 record of IN that
//                                      reads cleanly to SOURCE as it is and
//                                      to OURS in UTF-8 (for a cross-check
//                                      against yaz on SOURCE)
//
// Records are cut by their directory, each field goes through the field
// translator as the whole-record pass sends it, and the record is written
// back to ISO 2709, as yaz-marcdump reads, converts and writes each record.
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
#include <iterator>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "record/Utf8MarcRecordClass.h"
#include "testsupport/Iso2709Fields.h"

namespace fs = std::filesystem;
using vendral::testing::RawRecord;

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::string s(static_cast<size_t>(std::max<std::streamoff>(0, in.tellg())), '\0');
    in.seekg(0);
    in.read(s.data(), static_cast<std::streamsize>(s.size()));
    return s;
}

// The MARC-8 records (Leader/09 blank) that read cleanly.
std::vector<std::string> Marc8Records(std::string_view file) {
    std::vector<std::string> out;
    RawRecord rec;
    for (std::string_view raw : vendral::testing::SplitRecords(file))
        if (vendral::testing::ParseRecord(raw, rec) && rec.leader[9] != 'a') out.emplace_back(raw);
    return out;
}

bool RunYaz(const std::string& path, const char* output);

// Records of the corpus files that yaz reads to their end (it stops at some
// damaged records), so that both sides translate the whole file.
std::vector<std::string> CorpusRecords(const std::string& folder) {
    std::vector<std::string> records;
    const fs::path corpus = fs::path(VENDRAL_SHARED_DIR) / "corpus";
    if (!fs::is_directory(corpus)) return records;
    const std::string probe = folder + "/probe.mrc", probeOut = folder + "/probe.out";
    for (const auto& entry : fs::recursive_directory_iterator(corpus)) {
        if (!entry.is_regular_file() || entry.path().extension() == ".md") continue;
        std::vector<std::string> found = Marc8Records(ReadFile(entry.path().string()));
        if (found.empty()) continue;
        {
            std::ofstream out(probe, std::ios::binary);
            for (const std::string& r : found) out << r;
        }
        if (!RunYaz(probe, probeOut.c_str())) continue;
        const std::string converted = ReadFile(probeOut);
        if (static_cast<size_t>(std::count(converted.begin(), converted.end(), '\x1D')) != found.size()) continue;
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

bool RunYaz(const std::string& path, const char* output) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string file = path;
    char yaz[] = "yaz-marcdump", f[] = "-f", from[] = "MARC-8", t[] = "-t", to[] = "UTF-8", o[] = "-o", marc[] = "marc";
    char* args[] = {yaz, f, from, t, to, o, marc, file.data(), nullptr};
    pid_t pid;
    const int rc = posix_spawnp(&pid, "yaz-marcdump", &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // yaz-marcdump reports some damaged records of the corpus in its exit
    // status; it has still read and written the whole file.
    return rc == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) != 127;
}

void BM_YazToUtf8(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!RunYaz(g_file.path, "/dev/null")) state.SkipWithError("yaz-marcdump is not installed or failed");
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["MB/s"] = benchmark::Counter(g_file.megabytes * static_cast<double>(state.iterations()),
                                                benchmark::Counter::kIsRate);
}

// Reads the file, translates every record and writes it to a buffer that
// is handed on every megabyte or so, as a program writing a file would.
void TranslateFile(benchmark::State& state, bool andBack) {
    vendral::Utf8MarcRecordClass toUtf8, toMarc8;
    toUtf8.CharacterSetOut("U");
    toMarc8.CharacterSetOut("M");
    RawRecord rec;
    std::string out;
    // The file is read whole on every pass, as yaz reads it, into a buffer
    // kept between passes.
    std::vector<char> buffer(static_cast<size_t>(fs::file_size(g_file.path)));
    long records = 0, octets = 0, allocations = 0;
    for (auto _ : state) {
        std::ifstream in(g_file.path, std::ios::binary);
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const std::string_view file(buffer.data(), static_cast<size_t>(in.gcount()));
        const long before = vendral::bench::Allocations();
        for (std::string_view raw : vendral::testing::SplitRecords(file)) {
            if (!vendral::testing::ParseRecord(raw, rec)) continue;
            bool error = false;
            vendral::testing::RecordToUtf8(toUtf8, rec, error);
            if (andBack) vendral::testing::RecordToMarc8(toMarc8, rec, error);
            vendral::testing::AppendRecord(rec, out);
            ++records;
            if (out.size() > (1 << 20)) {
                benchmark::DoNotOptimize(out.data());
                out.clear();
            }
        }
        allocations += vendral::bench::Allocations() - before;
        octets += static_cast<long>(file.size());
    }
    state.counters["MB/s"] = benchmark::Counter(g_file.megabytes * static_cast<double>(state.iterations()),
                                                benchmark::Counter::kIsRate);
    state.counters["records/s"] = benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsRate);
    state.counters["allocs/record"] = records ? static_cast<double>(allocations) / static_cast<double>(records) : 0;
    state.counters["allocs/kB"] = octets ? 1000.0 * static_cast<double>(allocations) / static_cast<double>(octets) : 0;
}

void BM_ToUtf8(benchmark::State& state) { TranslateFile(state, false); }
void BM_ToUtf8AndBack(benchmark::State& state) { TranslateFile(state, true); }

// The field translators alone, on fields cut out beforehand: what they
// allocate per octet of field text.
void BM_FieldTranslatorsOnly(benchmark::State& state) {
    std::vector<vendral::testing::RawField> fields;
    {
        RawRecord rec;
        const std::string file = ReadFile(g_file.path);
        for (std::string_view raw : vendral::testing::SplitRecords(file)) {
            if (fields.size() > 200000) break;
            if (vendral::testing::ParseRecord(raw, rec))
                for (auto& f : rec.fields) fields.push_back(std::move(f));
        }
    }
    vendral::Utf8MarcRecordClass toUtf8, toMarc8;
    toUtf8.CharacterSetOut("U");
    toMarc8.CharacterSetOut("M");
    std::string ind, text, codes;
    long octets = 0, allocations = 0;
    for (auto _ : state) {
        const long before = vendral::bench::Allocations();
        for (const auto& f : fields) {
            ind = f.indicators;
            text = f.text;
            bool changed = false, error = false;
            toUtf8.TranslateMarc2Utf8OneField("B", f.tag, ind, text, changed, error);
            codes.clear();
            toMarc8.TranslateUtf82MarcOneField(codes, f.tag, text, changed, error);
            octets += static_cast<long>(f.text.size());
        }
        allocations += vendral::bench::Allocations() - before;
    }
    state.counters["MB/s"] = benchmark::Counter(static_cast<double>(octets) / 1e6, benchmark::Counter::kIsRate);
    state.counters["allocs/kB"] = octets ? 1000.0 * static_cast<double>(allocations) / static_cast<double>(octets) : 0;
}

BENCHMARK(BM_YazToUtf8)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ToUtf8)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ToUtf8AndBack)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FieldTranslatorsOnly)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

int TranslateForCrossCheck(const char* in, const char* ours, const char* source) {
    vendral::Utf8MarcRecordClass toUtf8;
    toUtf8.CharacterSetOut("U");
    std::string oursText, sourceText;
    RawRecord rec;
    long n = 0;
    for (const std::string& raw : Marc8Records(ReadFile(in))) {
        vendral::testing::ParseRecord(raw, rec);
        bool error = false;
        vendral::testing::RecordToUtf8(toUtf8, rec, error);
        vendral::testing::AppendRecord(rec, oursText);
        sourceText += raw;
        ++n;
    }
    std::ofstream(ours, std::ios::binary) << oursText;
    std::ofstream(source, std::ios::binary) << sourceText;
    std::printf("%ld records\n", n);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[1]) == "--translate") return TranslateForCrossCheck(argv[2], argv[3], argv[4]);

    std::string folder = (fs::temp_directory_path() / "vendral-bench-XXXXXX").string();
    if (!::mkdtemp(folder.data())) return 1;
    std::vector<std::string> records = CorpusRecords(folder);
    if (records.empty()) {
        std::printf("marc8_utf8_bench: skipped, ../shared/corpus or yaz-marcdump is not present\n");
        fs::remove_all(folder);
        return 0;
    }
    long megabytes = 100;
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
