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

#include "unicode/Utf8CharClass.h"

namespace {

std::atomic<long> gAllocations{0};

}  // namespace

// Out of line, so that the compiler does not pair an inlined new with free().
[[gnu::noinline]] void* operator new(std::size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Latin with diacritics, Greek, Cyrillic, Armenian, CJK, fullwidth forms and
// a character beyond the Basic Multilingual Plane, with ASCII between.
std::string MixedText() {
    const std::string piece =
        "Catalogue of the library, 1998 / "
        "\xC3\x89tudes fran\xC3\xA7" "aises sur l'\xC5\x93uvre de Dvo\xC5\x99\xC3\xA1k ; "
        "\xCE\x9F\xCE\xBC\xCE\xAE\xCF\x81\xCE\xBF\xCF\x85 \xE1\xBC\x88\xCE\xBB\xCE\xB9\xCE\xAC\xCF\x82 "
        "\xD0\x92\xD0\xBE\xD0\xB9\xD0\xBD\xD0\xB0 \xD0\xB8 \xD0\xBC\xD0\xB8\xD1\x80 "
        "\xD5\x80\xD5\xA1\xD5\xB5\xD5\xA5\xD6\x80\xD5\xA5\xD5\xB6 "
        "\xE6\x9D\xB1\xE4\xBA\xAC\xE5\xA4\xA7\xE5\xAD\xA6 \xEF\xBC\xA1\xEF\xBD\x82\xEF\xBD\x83 "
        "\xF0\x9D\x90\x80 \xE2\x84\xAA\xE2\x84\xAB. ";
    std::string text;
    while (text.size() < 64 * 1024) text += piece;
    return text;
}

void BM_WalkUCase(benchmark::State& state) {
    const std::string text = MixedText();
    const std::string_view view(text);
    vendral::Utf8CharClass c;
    long characters = 0;
    long allocations = 0;
    for (auto _ : state) {
        const long before = gAllocations.load(std::memory_order_relaxed);
        for (size_t p = 0; p < view.size();) {
            c.Utf8Char(view.substr(p));
            const std::int16_t n = c.Utf8CharOctets();
            std::string upper = c.Utf8CharUCase();
            benchmark::DoNotOptimize(upper);
            p += static_cast<size_t>(n);
            ++characters;
        }
        allocations += gAllocations.load(std::memory_order_relaxed) - before;
    }
    state.SetItemsProcessed(characters);
    state.counters["allocs_per_char"] =
        benchmark::Counter(characters ? static_cast<double>(allocations) / static_cast<double>(characters) : 0.0);
}
BENCHMARK(BM_WalkUCase);

}  // namespace

BENCHMARK_MAIN();
