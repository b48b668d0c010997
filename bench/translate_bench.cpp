// One-character MARC-8 <-> UTF-8 translation: every EACC character, and a
// Latin text with diacritics, each way. Reports characters per second and the
// heap allocations per character (expected 0).
#include "charset/Marc8MappingTables.h"
#include "unicode/Utf8CharClass.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

namespace {

using vendral::Utf8CharClass;

// MARC-8 (ASCII with ANSEL): each combining mark stands before its letter.
const char* const kLatinMarc8 =
    "Dvor\xE9" "ak, Anton\xE2" "in, 1841-1904. Symfonie \xE3" "c. 9, e moll. "
    "Sm\xE1" "etana, Bed\xE9" "rich. M\xE1" "a vlast. Ko\xE8" "nig, Ren\xE2" "e. "
    "Gar\xF0" "con, fa\xF0" "cade, na\xE8" "ive. S\xE4" "ao Paulo, Espa\xE4" "na. "
    "\xB1\xF2" "od\xE2" "z, Pozna\xE2" "n, Krak\xE2" "ow. \xA3" "uro \xB3" "akovi\xE2" "c. "
    "Ha\xE5" "waii, Ma\xE5" "ori, \xA5" "sop, \xB2" "rsted, \xA2" "resund, \xB4" "orn.";

// One string per octet of kLatinMarc8, up to its terminating NUL, so each ANSEL mark is fed as a
// character of its own, apart from the letter after it.
std::vector<std::string> LatinMarc8Characters() {
    std::vector<std::string> out;
    for (const char* p = kLatinMarc8; *p; ++p) out.emplace_back(1, *p);
    return out;
}

// Builds the UTF-8 input for the ToMarc8 runs by converting each MARC-8 character once, outside
// timing. A character is kept only when error is false after its call, so the result can be
// shorter than marc.
std::vector<std::string> ToUtf8All(const std::vector<std::string>& marc, const std::string& designation) {
    Utf8CharClass c;
    std::vector<std::string> out;
    std::string utf8;
    bool changed = false, error = false;
    for (const std::string& m : marc) {
        c.TranslateMarc2Utf8OneCharacter("M", designation, m, utf8, changed, error);
        if (!error) out.push_back(utf8);
    }
    return out;
}

// One string per EACC table row, holding the row's MARC octets as AppendKeyOctets writes them.
std::vector<std::string> EaccCharacters() {
    std::vector<std::string> out;
    for (const auto& row : vendral::marc8::EaccRows()) {
        std::string s;
        vendral::marc8::AppendKeyOctets(s, row.marc);
        out.push_back(s);
    }
    return out;
}

// Items are iterations times characters per iteration. allocs/char divides the allocations made
// since allocationsBefore by that count, and gives 0 when no character ran, which avoids a
// division by zero.
void Report(benchmark::State& state, size_t perIteration, long allocationsBefore) {
    const long allocations = vendral::bench::Allocations() - allocationsBefore;
    const double characters = static_cast<double>(state.iterations()) * static_cast<double>(perIteration);
    state.SetItemsProcessed(static_cast<int64_t>(characters));
    state.counters["allocs/char"] = characters > 0 ? allocations / characters : 0;
}

// setIn, utf8 and the flags are made once, before the counter is read, and reused by every call.
// utf8 is reserved so that a character's UTF-8 form of up to eight octets fits without growing the
// string.
void ToUtf8(benchmark::State& state, const std::vector<std::string>& input, const std::string& designation) {
    Utf8CharClass c;
    const std::string setIn = "M";
    std::string utf8;
    utf8.reserve(8);
    bool changed = false, error = false;
    const long before = vendral::bench::Allocations();
    for (auto _ : state) {
        for (const std::string& m : input) {
            c.TranslateMarc2Utf8OneCharacter(setIn, designation, m, utf8, changed, error);
            benchmark::DoNotOptimize(utf8.data());
        }
    }
    Report(state, input.size(), before);
}

// table is passed empty on every call and reused, like marc.
void ToMarc8(benchmark::State& state, const std::vector<std::string>& input) {
    Utf8CharClass c;
    const std::string setOut = "M";
    std::string marc, table;
    bool changed = false, error = false;
    const long before = vendral::bench::Allocations();
    for (auto _ : state) {
        for (const std::string& u : input) {
            // Cleared before each call so one character's error does not carry over to the next.
            error = false;
            c.TranslateUtf82MarcOneCharacter(setOut, table, u, marc, changed, error);
            benchmark::DoNotOptimize(marc.data());
        }
    }
    Report(state, input.size(), before);
}

void BM_EaccToUtf8(benchmark::State& state) {
    // Built on first use and before ToUtf8 reads the counter, so building the input is neither
    // timed nor counted.
    static const std::vector<std::string> input = EaccCharacters();
    ToUtf8(state, input, "$1");
}
BENCHMARK(BM_EaccToUtf8);

void BM_EaccToMarc8(benchmark::State& state) {
    // The UTF-8 forms of the same rows, so both directions time the same characters, except any
    // that failed to convert.
    static const std::vector<std::string> input = ToUtf8All(EaccCharacters(), "$1");
    ToMarc8(state, input);
}
BENCHMARK(BM_EaccToMarc8);

void BM_LatinToUtf8(benchmark::State& state) {
    static const std::vector<std::string> input = LatinMarc8Characters();
    ToUtf8(state, input, "s");
}
BENCHMARK(BM_LatinToUtf8);

void BM_LatinToMarc8(benchmark::State& state) {
    static const std::vector<std::string> input = ToUtf8All(LatinMarc8Characters(), "s");
    ToMarc8(state, input);
}
BENCHMARK(BM_LatinToMarc8);

}  // namespace

BENCHMARK_MAIN();
