// Match form of every character of a mixed-script heading text, the inner
// loop of heading normalisation in UTF-8 mode. Counts heap allocations so
// that one per character would show.
#include "unicode/Utf8CharClass.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>

namespace {

std::atomic<long long> g_allocations{0};

}  // namespace

// Replaced only to count; GCC cannot see that new and delete pair up here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

// Headings in several scripts, with decomposed and precomposed letters,
// subfield delimiters, punctuation, digits and compatibility characters.
std::string MixedScriptText() {
    const std::string sample =
        "\x1F" "aDvo\xC5\x99\xC3\xA1k, Anton\xC3\xADn,\x1F" "d1841-1904.\x1F" "tSymphonies,\x1F" "nno. 9, op. 95, E minor "
        "Mu\xCC\x88ller, Gu\xCC\x88nther (\xC2\xA9 1999) \xC3\x86sop's \xC5\x93uvre "
        "\xCE\x9F\xCE\xB4\xCF\x8D\xCF\x83\xCF\x83\xCE\xB5\xCE\xB9\xCE\xB1 \xCE\xB1\xCE\xB2\xCE\xB3 "
        "\xD0\x92\xD0\xBE\xD0\xB9\xD0\xBD\xD0\xB0 \xD0\xB8 \xD0\xBC\xD0\xB8\xD1\x80 "
        "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD8\xA7\xD9\x84\xD9\x83\xD8\xAA\xD8\xA7\xD8\xA8 \xD9\xA1\xD9\xA2 "
        "\xE6\x9D\xB1\xE4\xBA\xAC\xE5\xA4\xA7\xE5\xAD\xA6 \xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4 "
        "\xE3\x81\xB2\xE3\x82\x89\xE3\x81\x8C\xE3\x81\xAA\xE3\x83\xBB\xE3\x82\xAB\xE3\x82\xBF "
        "x\xC2\xB2 + y\xE2\x82\x82 = 10\xC2\xB0 \xEF\xAC\x81 \xE2\x84\x93 [sic] \xE0\xA4\xB9\xE0\xA4\xBF\xE0\xA4\x82\xE0\xA4\xA6\xE0\xA5\x80 ";
    std::string text;
    while (text.size() < 64 * 1024) text += sample;
    return text;
}

void BM_Utf8CharNorm(benchmark::State& state) {
    const std::string text = MixedScriptText();
    const std::string_view view = text;
    vendral::Utf8CharClass c;
    long long characters = 0;
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = g_allocations.load(std::memory_order_relaxed);
        for (size_t p = 0; p < view.size(); p += static_cast<size_t>(c.Utf8CharOctets())) {
            c.Utf8Char(view.substr(p));
            std::string form = c.Utf8CharNorm();
            benchmark::DoNotOptimize(form.data());
            ++characters;
        }
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
    }
    state.counters["chars/s"] = benchmark::Counter(static_cast<double>(characters), benchmark::Counter::kIsRate);
    state.counters["allocs/char"] = static_cast<double>(allocations) / static_cast<double>(characters);
}
BENCHMARK(BM_Utf8CharNorm);

}  // namespace

BENCHMARK_MAIN();
