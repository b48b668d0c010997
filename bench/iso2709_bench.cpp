// Reading records into the record object (and writing them back) against
// `yaz-marcdump -n FILE`, which parses every record without printing, on
// the same cached file.
//
//   iso2709_bench                     builds a file of at least 200 MB (or
//                                     $VENDRAL_BENCH_MB) from the MARC-8
//                                     records of ../shared/corpus in a
//                                     temporary folder and times all three
//   iso2709_bench --read FILE         reads FILE once through MarcRecordIn
//   iso2709_bench --write FILE        reads and writes FILE once
//                                     (for /usr/bin/time -v: peak memory)
//   iso2709_bench --make FILE MB      writes a file of at least MB
//                                     megabytes of those records and stops,
//                                     for timing runs side by side with yaz
//
// Without ../shared it says so and does nothing; without yaz-marcdump its
// benchmark reports an error and the others run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Utf8MarcFileClass.h"
#include "bench/CorpusFile.h"
#include "record/Utf8MarcRecordClass.h"

namespace fs = std::filesystem;

namespace {

vendral::bench::BigFile g_file;

struct Pass {
    long records = 0;
    size_t written = 0;  // octets written, when writing
};

// One pass over the file: every record read into one record object, and
// written again when asked. The records are MARC-8 and the output set is
// the same, so nothing is translated.
Pass ReadFile(const std::string& path, bool write) {
    Pass pass;
    vendral::Utf8MarcFileClass file;
    vendral::Utf8MarcRecordClass record;
    record.CharacterSetIn("M");
    record.CharacterSetOut("M");
    file.OpenFile(path);
    std::string raw;
    while (file.ReadNextRecord(raw)) {
        record.MarcRecordIn(raw);
        ++pass.records;
        if (write) pass.written += record.MarcRecordOut().size();
    }
    return pass;
}

void Rates(benchmark::State& state) {
    const double n = static_cast<double>(state.iterations());
    state.counters["MB/s"] = benchmark::Counter(g_file.megabytes * n, benchmark::Counter::kIsRate);
    state.counters["records/s"] =
        benchmark::Counter(static_cast<double>(g_file.records) * n, benchmark::Counter::kIsRate);
}

void BM_YazMarcdump(benchmark::State& state) {
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (!vendral::bench::RunQuietly({"yaz-marcdump", "-n", g_file.path}))
            state.SkipWithError("yaz-marcdump failed or is missing (Debian package yaz)");
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    Rates(state);
}

void BM_Read(benchmark::State& state) {
    for (auto _ : state) {
        const Pass pass = ReadFile(g_file.path, false);
        if (pass.records != g_file.records) state.SkipWithError("reading stopped early");
    }
    Rates(state);
}

void BM_ReadWrite(benchmark::State& state) {
    for (auto _ : state) {
        const Pass pass = ReadFile(g_file.path, true);
        benchmark::DoNotOptimize(pass.written);
        if (pass.records != g_file.records) state.SkipWithError("reading stopped early");
    }
    Rates(state);
}

BENCHMARK(BM_YazMarcdump)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Read)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ReadWrite)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

int Once(const std::string& path, bool write) {
    auto start = std::chrono::steady_clock::now();
    const Pass pass = ReadFile(path, write);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double mb = static_cast<double>(fs::file_size(path)) / 1e6;
    std::printf("%ld records, %.1f MB read%s in %.3f s: %.0f MB/s, %.0f records/s\n", pass.records, mb,
                write ? " and written" : "", seconds, mb / seconds, static_cast<double>(pass.records) / seconds);
    return 0;
}

// The MARC-8 records that the record object takes: a survey of the
// benchmark's file reads them all, and none is refused.
bool Usable(const std::string& r) {
    static vendral::Utf8MarcRecordClass validator;
    return r[9] != 'a' && validator.IsMarc(r);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--read") return Once(argv[2], false);
    if (argc == 3 && std::string(argv[1]) == "--write") return Once(argv[2], true);

    std::vector<std::string> records = vendral::bench::CorpusRecords(Usable);
    if (records.empty()) {
        std::printf("iso2709_bench: skipped, ../shared/corpus is not present\n");
        return 0;
    }
    if (argc == 4 && std::string(argv[1]) == "--make") {
        const long n = vendral::bench::MakeFile(argv[2], records, std::max(1L, std::atol(argv[3])));
        std::printf("%ld records written to %s\n", n, argv[2]);
        return n > 0 ? 0 : 1;
    }
    return vendral::bench::RunOnBigFile(g_file, records, "records.mrc", argc, argv);
}
