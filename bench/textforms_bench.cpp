// The character-level text forms of a field: Windows-1252 display text in
// both text modes, subject-proposal text, and the screen-font layout and its
// inverse. Fields of 100 and 9,999 octets (the longest a directory entry
// holds) show whether the cost stays linear in the length of the field.
#include "record/Utf8MarcRecordClass.h"

#include <string>

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

namespace {

using vendral::Utf8MarcRecordClass;

// RLIN/Voyager layout: marks before their letters, superscripts, delimiters.
const std::string kVoyagerPiece =
    "\x1F" "aDvor\xE9" "ak, Anton\xE2" "in, 1841-1904. \x1F" "tSymfonie \xE3" "c. 9 \xC2 Sm\xE1" "etana \xB1\xF2" "od\xE2" "z ";
const std::string kUtf8Piece =
    "\x1F" "aDvor\xC3\xA1k, Anton\xC3\xADn, 1841-1904. \x1F" "tSymfonie c\xCC\x8C. 9 \xC2\xB2 Sme\xCC\x81tana \xC5\x81o\xCC\xA3" "dz ";

std::string Field(const std::string& piece, size_t length) {
    std::string s;
    while (s.size() < length) s += piece;
    s.resize(length);
    return s;
}

template <class Convert>
void Run(benchmark::State& state, const std::string& set, const std::string& piece, Convert convert) {
    Utf8MarcRecordClass r;
    r.CharacterSetOut(set);
    const std::string field = Field(piece, static_cast<size_t>(state.range(0)));
    const long before = vendral::bench::Allocations();
    for (auto _ : state) benchmark::DoNotOptimize(convert(r, field));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
    state.counters["allocs/call"] = benchmark::Counter(
        static_cast<double>(vendral::bench::Allocations() - before) / static_cast<double>(state.iterations()));
}

void BM_MsoftAsciiOctets(benchmark::State& state) {
    Run(state, "V", kVoyagerPiece, [](const Utf8MarcRecordClass& r, const std::string& f) {
        int32_t flavor = 2;
        return r.Marc2MsoftAscii(f, flavor);
    });
}
BENCHMARK(BM_MsoftAsciiOctets)->Arg(100)->Arg(9999);

void BM_MsoftAsciiUtf8(benchmark::State& state) {
    Run(state, "U", kUtf8Piece, [](const Utf8MarcRecordClass& r, const std::string& f) {
        int32_t flavor = 2;
        return r.Marc2MsoftAscii(f, flavor);
    });
}
BENCHMARK(BM_MsoftAsciiUtf8)->Arg(100)->Arg(9999);

void BM_SacoProposalOctets(benchmark::State& state) {
    Run(state, "V", kVoyagerPiece,
        [](const Utf8MarcRecordClass& r, const std::string& f) { return r.Marc2SacoProposal(f); });
}
BENCHMARK(BM_SacoProposalOctets)->Arg(100)->Arg(9999);

void BM_ScreenFontRoundTrip(benchmark::State& state) {
    Run(state, "V", kVoyagerPiece, [](Utf8MarcRecordClass& r, const std::string& f) {
        return r.OclcScreenFont2Marc(r.Marc2OclcScreenFont(f));
    });
}
BENCHMARK(BM_ScreenFontRoundTrip)->Arg(100)->Arg(9999);

}  // namespace

BENCHMARK_MAIN();
