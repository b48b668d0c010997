// Single-octet table translation (MARC-8 into RLIN/Voyager and back),
// Windows-1252 input and the whole-text MARC-8 to UTF-8 converter, over
// field-sized texts. Reports octets per second and heap allocations per text.
#include "record/RecordClassTestAccess.h"
#include "record/Utf8MarcRecordClass.h"

#include <string>

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

namespace {

using vendral::RecordClassTestAccess;
using vendral::Utf8MarcRecordClass;

// A title field in generic MARC-8 with ANSEL marks, legacy symbols, a
// subscript, a superscript and Greek small letters.
const std::string kMarc8Field =
    "\x1F" "aDvor\xE9" "ak, Anton\xE2" "in, 1841-1904. Symfonie \xE3" "c. 9 \xC0 \xC3 2006 :"
    "\x1F" "bH\x1B" "b2\x1B" "sO and CO\x1B" "p2\x1B" "s at 20 \xC0" "C, \x1B" "gab\x1B" "s rays /"
    "\x1F" "cSm\xE1" "etana, Bed\xE9" "rich ; Ko\xE8" "nig, Ren\xE2" "e ; Gar\xF0" "con na\xE8" "ive.";

// The same kind of title field as Windows-1252 input, with octets above 0x7F including some in the
// 0x80 to 0x9F range, which Windows-1252 uses for printable characters.
const std::string kWindowsField =
    "\x1F" "aDvo\xF8\x9A" "ak, Anton\xEDn, 1841-1904. Symfonie \xE8. 9 \xB0 \xA9 2006 \x96 "
    "\x1F" "bCO\xB2 at 20\xB0" "C \x85 \x93quoted\x94 /\x1F" "cSm\xE9tana, Caf\xE9 na\xEFve, Stra\xDF" "e.";

// octets is the count per iteration, so throughput is iterations times octets; allocations is the
// counter's rise over the whole loop, averaged here into allocs/text.
void Report(benchmark::State& state, size_t octets, long allocations) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * octets));
    state.counters["allocs/text"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

void BM_Marc8IntoRlinAndBack(benchmark::State& state) {
    Utf8MarcRecordClass r;
    RecordClassTestAccess a(r);
    r.CharacterSetOut("M");
    std::string text;
    // Reserved ahead of the loop so that the assignment and any growth up to four times the
    // field's length can reuse this buffer, rather than add to allocs/text.
    text.reserve(4 * kMarc8Field.size());
    // Read just before the timed loop, so constructing r, a and text is left out of the count.
    // Allocations made by SetUpTranslation inside the loop are counted.
    const long before = vendral::bench::Allocations();
    for (auto _ : state) {
        // Reset on every iteration so each round trip starts from the MARC-8 field, not from the
        // previous round's output.
        text = kMarc8Field;
        bool changed = false;
        r.SetUpTranslation(1);  // M2V
        a.TranslateTextByTable(text, changed);
        r.SetUpTranslation(4);  // V2M
        a.TranslateTextByTable(text, changed);
        benchmark::DoNotOptimize(text);
    }
    Report(state, 2 * kMarc8Field.size(), vendral::bench::Allocations() - before);
}
BENCHMARK(BM_Marc8IntoRlinAndBack);

// The whole-text converter, timed over one pass; text gets no reservation here, so any growth
// while converting to UTF-8 shows in allocs/text.
void BM_Marc8TextToUtf8(benchmark::State& state) {
    Utf8MarcRecordClass r;
    RecordClassTestAccess a(r);
    // The input set is what the converter reads the field as; here that is MARC-8.
    r.CharacterSetIn("M");
    std::string text;
    const long before = vendral::bench::Allocations();
    for (auto _ : state) {
        text = kMarc8Field;
        bool changed = false;
        a.Marc8TextToUtf8(text, changed);
        benchmark::DoNotOptimize(text);
    }
    Report(state, kMarc8Field.size(), vendral::bench::Allocations() - before);
}
BENCHMARK(BM_Marc8TextToUtf8);

// state.range(0) chooses the output set: 0 gives "M" and 1 gives "U", reported as utf8:0 and
// utf8:1.
void BM_MsoftAscii2Marc(benchmark::State& state) {
    Utf8MarcRecordClass r;
    r.CharacterSetOut(state.range(0) ? "U" : "M");
    const long before = vendral::bench::Allocations();
    // The result goes to DoNotOptimize so the call is not elided; whatever the call allocates for
    // its result counts in allocs/text.
    for (auto _ : state) benchmark::DoNotOptimize(r.MsoftAscii2Marc(kWindowsField));
    Report(state, kWindowsField.size(), vendral::bench::Allocations() - before);
}
BENCHMARK(BM_MsoftAscii2Marc)->Arg(0)->Arg(1)->ArgName("utf8");

}  // namespace

BENCHMARK_MAIN();
