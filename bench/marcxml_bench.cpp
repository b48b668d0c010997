// MARCXML of a large MARC-8 file against
// `yaz-marcdump -f MARC-8 -t UTF-8 -o marcxml FILE > /dev/null` on the same
// cached file.
//
//   marcxml_bench      builds a file of at least 200 MB (or $VENDRAL_BENCH_MB)
//                      from the MARC-8 records of ../shared/corpus that the
//                      record object accepts, in a temporary folder, and
//                      times:
//     BM_YazMarcXml          yaz-marcdump writing MARCXML in UTF-8
//     BM_MarcXml             each record read into an object whose output
//                            set is UTF-8 (the record translated on the
//                            way in), then written as MARCXML
//     BM_MarcXmlFromMarc8    the object kept in MARC-8, so that each export
//                            translates its copy of the record
//     BM_ReadOnly            the reading of BM_MarcXml without the export,
//                            so that the export's own share shows
//
// Without ../shared it says so and does nothing; without yaz-marcdump its
// benchmark reports an error and the others run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/Utf8MarcFileClass.h"
#include "bench/AllocationCounter.h"
#include "bench/CorpusFile.h"
#include "record/Utf8MarcRecordClass.h"

namespace {

vendral::bench::BigFile g_file;

void Rates(benchmark::State& state) {
    const auto n = static_cast<double>(state.iterations());
    state.counters["MB/s"] = benchmark::Counter(g_file.megabytes * n, benchmark::Counter::kIsRate);
    state.counters["records/s"] =
        benchmark::Counter(static_cast<double>(g_file.records) * n, benchmark::Counter::kIsRate);
}

void BM_YazMarcXml(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!vendral::bench::RunQuietly({"yaz-marcdump", "-f", "MARC-8", "-t", "UTF-8", "-o", "marcxml", g_file.path}))
            state.SkipWithError("yaz-marcdump failed or is missing (Debian package yaz)");
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    Rates(state);
}

// Reads the file, writes every record as MARCXML into a buffer handed on
// every megabyte or so, as a program writing a file would.
void WriteFile(benchmark::State& state, const char* set, bool exportRecords) {
    long allocations = 0, documents = 0, octetsOut = 0;
    for (auto _ : state) {
        vendral::Utf8MarcFileClass file;
        vendral::Utf8MarcRecordClass record;
        record.CharacterSetIn("M");
        record.CharacterSetOut(set);
        file.OpenFile(g_file.path);
        std::string raw, out;
        long records = 0;
        const long before = vendral::bench::Allocations();
        while (file.ReadNextRecord(raw)) {
            record.MarcRecordIn(raw);
            ++records;
            if (!exportRecords) continue;
            const std::string document = record.XMLRecordOut(0);
            out += document;
            octetsOut += static_cast<long>(document.size());
            ++documents;
            if (out.size() > (1 << 20)) {
                benchmark::DoNotOptimize(out.data());
                out.clear();
            }
        }
        allocations += vendral::bench::Allocations() - before;
        if (records != g_file.records) state.SkipWithError("reading stopped early");
    }
    Rates(state);
    const double records = static_cast<double>(g_file.records) * static_cast<double>(state.iterations());
    state.counters["allocs/record"] = records > 0 ? static_cast<double>(allocations) / records : 0;
    if (documents > 0)
        state.counters["out/in"] = static_cast<double>(octetsOut) /
                                   (g_file.megabytes * 1e6 * static_cast<double>(state.iterations()));
}

void BM_MarcXml(benchmark::State& state) { WriteFile(state, "U", true); }
void BM_MarcXmlFromMarc8(benchmark::State& state) { WriteFile(state, "M", true); }
void BM_ReadOnly(benchmark::State& state) { WriteFile(state, "U", false); }

BENCHMARK(BM_YazMarcXml)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_MarcXml)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_MarcXmlFromMarc8)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ReadOnly)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The MARC-8 records that the record object takes.
bool Usable(const std::string& r) {
    static vendral::Utf8MarcRecordClass validator;
    return r[9] != 'a' && validator.IsMarc(r);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> records = vendral::bench::CorpusRecords(Usable);
    if (records.empty()) {
        std::printf("marcxml_bench: skipped, ../shared/corpus is not present\n");
        return 0;
    }
    return vendral::bench::RunOnBigFile(g_file, records, "marc8.mrc", argc, argv);
}
