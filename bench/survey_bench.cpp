// File survey speed against `cat FILE > /dev/null` on the same cached file.
//
//   survey_bench                      builds a file of at least 200 MB (or
//                                     $VENDRAL_BENCH_MB) from the MARC-8
//                                     records of ../shared/corpus in a
//                                     temporary folder and times both
//   survey_bench --make FILE MB       only builds such a file
//   survey_bench --survey FILE        surveys FILE once and prints the figures
//                                     (for /usr/bin/time -v: peak memory)
//
// Without ../shared it says so and does nothing.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Utf8MarcFileClass.h"
#include "bench/CorpusFile.h"

namespace fs = std::filesystem;

namespace {

// Sound records of the corpus that are not flagged as UTF-8, so a survey of
// a file made of them reads it to its end.
std::vector<std::string> CorpusRecords() {
    return vendral::bench::CorpusRecords([](const std::string& r) { return r[9] != 'a'; });
}

using vendral::bench::MakeFile;

vendral::bench::BigFile g_file;

// cat FILE > /dev/null, started directly rather than through a shell.
bool RunCat(const std::string& path) { return vendral::bench::RunQuietly({"cat", path}); }

void BM_Cat(benchmark::State& state) {
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (!RunCat(g_file.path)) state.SkipWithError("cat failed");
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["MB/s"] = benchmark::Counter(g_file.megabytes * static_cast<double>(state.iterations()),
                                                benchmark::Counter::kIsRate);
}

void BM_Survey(benchmark::State& state) {
    std::string verdict;
    for (auto _ : state) {
        vendral::Utf8MarcFileClass file;
        file.OpenFile(g_file.path);
        verdict = file.Quillarate();
        benchmark::DoNotOptimize(verdict);
        if (file.RecordsSurveyed() != g_file.records) state.SkipWithError("survey stopped early");
    }
    double n = static_cast<double>(state.iterations());
    state.counters["MB/s"] = benchmark::Counter(g_file.megabytes * n, benchmark::Counter::kIsRate);
    state.counters["records/s"] = benchmark::Counter(static_cast<double>(g_file.records) * n,
                                                     benchmark::Counter::kIsRate);
    state.SetLabel("verdict " + verdict);
}

BENCHMARK(BM_Cat)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Survey)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

int SurveyOnce(const std::string& path) {
    auto start = std::chrono::steady_clock::now();
    vendral::Utf8MarcFileClass file;
    file.OpenFile(path);
    std::string verdict = file.Quillarate();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    double mb = static_cast<double>(fs::file_size(path)) / 1e6;
    std::printf("verdict %s, %d records, %.1f MB in %.3f s: %.0f MB/s, %.0f records/s\n", verdict.c_str(),
                file.RecordsSurveyed(), mb, seconds, mb / seconds, file.RecordsSurveyed() / seconds);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--survey") return SurveyOnce(argv[2]);

    std::vector<std::string> records = CorpusRecords();
    if (records.empty()) {
        std::printf("survey_bench: skipped, ../shared/corpus is not present\n");
        return 0;
    }
    if (argc == 4 && std::string(argv[1]) == "--make") {
        long n = MakeFile(argv[2], records, std::atol(argv[3]));
        std::printf("%ld records written to %s\n", n, argv[2]);
        return n > 0 ? 0 : 1;
    }

    return vendral::bench::RunOnBigFile(g_file, records, "survey.mrc", argc, argv);
}
