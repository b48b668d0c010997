// Walks mixed-script UTF-8 text one character at a time, the way the record
// library does: set Utf8Char to the rest of the text, read the lookups it
// needs, advance by Utf8CharOctets. Reports characters per second and the
// heap allocations per character (which should be zero: short results fit
// the string's inline buffer).
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "unicode/Utf8CharClass.h"

namespace {

// About 64 KiB of text made of copies of one piece.
std::string Repeated(const std::string& piece) {
    std::string text;
    while (text.size() < 64 * 1024) text += piece;
    return text;
}

// Latin with diacritics, Greek, Cyrillic, Armenian, CJK, fullwidth forms and
// a character beyond the Basic Multilingual Plane, with ASCII between.
std::string MixedText() {
    return Repeated(
        "Catalogue of the library, 1998 / "
        "\xC3\x89tudes fran\xC3\xA7" "aises sur l'\xC5\x93uvre de Dvo\xC5\x99\xC3\xA1k ; "
        "\xCE\x9F\xCE\xBC\xCE\xAE\xCF\x81\xCE\xBF\xCF\x85 \xE1\xBC\x88\xCE\xBB\xCE\xB9\xCE\xAC\xCF\x82 "
        "\xD0\x92\xD0\xBE\xD0\xB9\xD0\xBD\xD0\xB0 \xD0\xB8 \xD0\xBC\xD0\xB8\xD1\x80 "
        "\xD5\x80\xD5\xA1\xD5\xB5\xD5\xA5\xD6\x80\xD5\xA5\xD5\xB6 "
        "\xE6\x9D\xB1\xE4\xBA\xAC\xE5\xA4\xA7\xE5\xAD\xA6 \xEF\xBC\xA1\xEF\xBD\x82\xEF\xBD\x83 "
        "\xF0\x9D\x90\x80 \xE2\x84\xAA\xE2\x84\xAB. ");
}

// Headings as NormString sees them: subfield delimiters, decomposed and
// precomposed letters, Hebrew, Arabic, Devanagari, Hangul and kana,
// punctuation, digits and compatibility characters.
std::string HeadingText() {
    return Repeated(
        "\x1F" "aDvo\xC5\x99\xC3\xA1k, Anton\xC3\xADn,\x1F" "d1841-1904.\x1F" "tSymphonies,\x1F" "nno. 9 "
        "Mu\xCC\x88ller, Gu\xCC\x88nther (\xC2\xA9 1999) \xC3\x86sop's \xC5\x93uvre "
        "\xCE\x9F\xCE\xB4\xCF\x8D\xCF\x83\xCF\x83\xCE\xB5\xCE\xB9\xCE\xB1 \xCE\xB1\xCE\xB2\xCE\xB3 "
        "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD8\xA7\xD9\x84\xD9\x83\xD8\xAA\xD8\xA7\xD8\xA8 \xD9\xA1\xD9\xA2 "
        "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4 \xE3\x81\xB2\xE3\x82\x89\xE3\x83\xBB\xE3\x82\xAB "
        "x\xC2\xB2 + y\xE2\x82\x82 = 10\xC2\xB0 \xEF\xAC\x81 \xE2\x84\x93 [sic] "
        "\xE0\xA4\xB9\xE0\xA4\xBF\xE0\xA4\x82\xE0\xA4\xA6\xE0\xA5\x80 ");
}

// Walks the text one character at a time and reads one lookup of each.
template <typename Lookup>
void Walk(benchmark::State& state, const std::string& text, Lookup lookup) {
    const std::string_view view(text);
    vendral::Utf8CharClass c;
    long characters = 0;
    long allocations = 0;
    for (auto _ : state) {
        const long before = vendral::bench::Allocations();
        for (size_t p = 0; p < view.size();) {
            c.Utf8Char(view.substr(p));
            const std::int16_t n = c.Utf8CharOctets();
            std::string result = lookup(c);
            benchmark::DoNotOptimize(result);
            p += static_cast<size_t>(n);
            ++characters;
        }
        allocations += vendral::bench::Allocations() - before;
    }
    state.SetItemsProcessed(characters);
    state.counters["allocs_per_char"] =
        benchmark::Counter(characters ? static_cast<double>(allocations) / static_cast<double>(characters) : 0.0);
}

void BM_WalkUCase(benchmark::State& state) {
    Walk(state, MixedText(), [](const vendral::Utf8CharClass& c) { return c.Utf8CharUCase(); });
}
BENCHMARK(BM_WalkUCase);

// The match form of every character: Arg 0 walks the mixed text, Arg 1 the
// headings.
void BM_WalkNorm(benchmark::State& state) {
    Walk(state, state.range(0) == 0 ? MixedText() : HeadingText(),
         [](const vendral::Utf8CharClass& c) { return c.Utf8CharNorm(); });
}
BENCHMARK(BM_WalkNorm)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
