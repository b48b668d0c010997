// Heading normalisation over the headings of the MARC corpus beside the
// checkout (../shared/corpus): NormString of each heading field's text and
// NormalizeWholeField of the whole field in both schemes, in single-octet
// mode over the MARC-8 records and in UTF-8 mode over the UTF-8 records.
// Reports headings per second, and heap allocations per heading next to the
// octets per heading: the allocations stay a small constant however long
// the heading is (none per character).
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "record/Utf8MarcRecordClass.h"

#include "bench/AllocationCounter.h"

namespace {

struct Heading {
    std::string format, tag, indicators, text;
};

struct Headings {
    std::vector<Heading> marc8, utf8;
};

bool IsHeadingTag(const std::string& tag) {
    return tag[0] == '1' || tag[0] == '6' || tag[0] == '7' || tag[0] == '8' || tag == "245" ||
           tag == "240" || tag == "440" || tag == "490";
}

size_t Number(const std::string& s, size_t from, size_t n) {
    size_t v = 0;
    for (size_t i = from; i < from + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return std::string::npos;
        v = v * 10 + static_cast<size_t>(s[i] - '0');
    }
    return v;
}

// A lenient reader: records end at 1D, fields are found through the
// directory, and anything that does not add up is passed over.
void TakeHeadings(const std::string& record, Headings& out) {
    if (record.size() < 25) return;
    const size_t base = Number(record, 12, 5);
    if (base == std::string::npos || base > record.size() || base < 25) return;
    const bool utf8 = record[9] == 'a';
    const std::string format = record[6] == 'z' ? "A" : "B";
    for (size_t e = 24; e + 12 <= base - 1; e += 12) {
        const std::string tag = record.substr(e, 3);
        const size_t length = Number(record, e + 3, 4), start = Number(record, e + 7, 5);
        if (length == std::string::npos || start == std::string::npos || !IsHeadingTag(tag)) continue;
        if (base + start + length > record.size() || length < 4) continue;
        std::string data = record.substr(base + start, length);
        if (data[2] != '\x1F') continue;
        if (data.back() == '\x1E') data.pop_back();
        (utf8 ? out.utf8 : out.marc8).push_back({format, tag, data.substr(0, 2), data.substr(2)});
    }
}

const Headings& CorpusHeadings() {
    static const Headings headings = [] {
        Headings h;
        // VENDRAL_SHARED_DIR in the environment points a checkout elsewhere at the data.
        const char* shared = std::getenv("VENDRAL_SHARED_DIR");
        const std::filesystem::path corpus =
            std::filesystem::path(shared ? shared : VENDRAL_SHARED_DIR) / "corpus";
        if (!std::filesystem::is_directory(corpus)) return h;
        std::vector<std::filesystem::path> files;
        for (const auto& f : std::filesystem::recursive_directory_iterator(corpus))
            if (f.is_regular_file() && f.path().filename() != "README.md") files.push_back(f.path());
        std::sort(files.begin(), files.end());
        for (const auto& path : files) {
            std::ifstream in(path, std::ios::binary);
            const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            size_t from = 0;
            for (size_t end; (end = all.find('\x1D', from)) != std::string::npos; from = end + 1)
                TakeHeadings(all.substr(from, end - from + 1), h);
        }
        return h;
    }();
    return headings;
}

enum class Work { NormString, WholeFieldV, WholeFieldP };

void Normalise(benchmark::State& state, bool utf8, Work work) {
    const Headings& all = CorpusHeadings();
    const std::vector<Heading>& headings = utf8 ? all.utf8 : all.marc8;
    if (headings.empty()) {
        state.SkipWithError("no corpus headings: ../shared/corpus is absent");
        return;
    }
    vendral::Utf8MarcRecordClass r;
    r.CharacterSetOut(utf8 ? "U" : "M");
    size_t octets = 0;
    for (const Heading& h : headings) octets += h.text.size();
    const long before = vendral::bench::Allocations();
    long rounds = 0;
    for (auto _ : state) {
        for (const Heading& h : headings) {
            std::string out;
            switch (work) {
                case Work::NormString: out = r.NormString(h.text); break;
                case Work::WholeFieldV: out = r.NormalizeWholeField("V", h.format, h.tag, h.indicators, h.text); break;
                case Work::WholeFieldP: out = r.NormalizeWholeField("P", h.format, h.tag, h.indicators, h.text); break;
            }
            benchmark::DoNotOptimize(out);
        }
        ++rounds;
    }
    const double processed = static_cast<double>(rounds) * static_cast<double>(headings.size());
    state.SetItemsProcessed(static_cast<int64_t>(processed));
    state.counters["headings"] = static_cast<double>(headings.size());
    state.counters["octets/heading"] = static_cast<double>(octets) / static_cast<double>(headings.size());
    state.counters["allocs/heading"] =
        processed > 0 ? static_cast<double>(vendral::bench::Allocations() - before) / processed : 0;
}

}  // namespace

BENCHMARK_CAPTURE(Normalise, NormString_octet, false, Work::NormString);
BENCHMARK_CAPTURE(Normalise, NormString_utf8, true, Work::NormString);
BENCHMARK_CAPTURE(Normalise, WholeField_V_octet, false, Work::WholeFieldV);
BENCHMARK_CAPTURE(Normalise, WholeField_V_utf8, true, Work::WholeFieldV);
BENCHMARK_CAPTURE(Normalise, WholeField_P_octet, false, Work::WholeFieldP);
BENCHMARK_CAPTURE(Normalise, WholeField_P_utf8, true, Work::WholeFieldP);

BENCHMARK_MAIN();
