// The record display (TextFormatted, both block styles, and the raw text)
// for every record of a large corpus file, each record held in its own
// record object so that only the display is timed: records per second and
// heap allocations per record.
//
//   display_bench    reads ../shared/corpus/solrmarc/uva_001_2000.mrc (2,000
//                    MARC-8 records) or $VENDRAL_DISPLAY_FILE
//
// Without the file it says so and does nothing.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Utf8MarcFileClass.h"
#include "bench/AllocationCounter.h"
#include "record/Utf8MarcRecordClass.h"

namespace {

using vendral::Utf8MarcRecordClass;

std::vector<std::unique_ptr<Utf8MarcRecordClass>> g_records;
size_t g_octets = 0;

bool LoadRecords() {
    const char* chosen = std::getenv("VENDRAL_DISPLAY_FILE");
    const std::string path = chosen ? chosen : std::string(VENDRAL_SHARED_DIR) + "/corpus/solrmarc/uva_001_2000.mrc";
    if (!std::filesystem::is_regular_file(path)) {
        std::fprintf(stderr, "display_bench: %s is not there; nothing to measure\n", path.c_str());
        return false;
    }
    vendral::Utf8MarcFileClass file;
    file.OpenFile(path);
    std::string raw;
    while (file.ReadNextRecord(raw)) {
        auto r = std::make_unique<Utf8MarcRecordClass>();
        // Each record in its own set, so that loading translates nothing.
        r->CharacterSetOut(raw.size() > 9 && raw[9] == 'a' ? "U" : "M");
        r->MarcRecordIn(raw);
        if (r->Leader().empty()) continue;
        g_octets += raw.size();
        g_records.push_back(std::move(r));
    }
    return !g_records.empty();
}

void Display(benchmark::State& state, int32_t output, int32_t style) {
    size_t shown = 0;
    const long before = vendral::bench::Allocations();
    for (auto _ : state) {
        for (auto& r : g_records) {
            int32_t o = output, s = style;
            const std::string text = r->TextFormatted(o, s);
            shown += text.size();
            benchmark::DoNotOptimize(text.data());
        }
    }
    const double records = static_cast<double>(state.iterations()) * static_cast<double>(g_records.size());
    state.counters["records/s"] = benchmark::Counter(records, benchmark::Counter::kIsRate);
    state.counters["allocs/record"] =
        benchmark::Counter(static_cast<double>(vendral::bench::Allocations() - before) / records);
    state.counters["out octets/record"] = benchmark::Counter(static_cast<double>(shown) / records);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(g_octets));
}

void BM_TextFormattedAbbreviated(benchmark::State& state) { Display(state, 0, 0); }
void BM_TextFormattedLabelled(benchmark::State& state) { Display(state, 0, 1); }
void BM_TextRaw(benchmark::State& state) { Display(state, 3, 0); }

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (!LoadRecords()) return 0;
    std::fprintf(stderr, "display_bench: %zu records, %zu octets\n", g_records.size(), g_octets);
    benchmark::RegisterBenchmark("TextFormatted/style0", BM_TextFormattedAbbreviated)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("TextFormatted/style1", BM_TextFormattedLabelled)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("TextRaw", BM_TextRaw)->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
