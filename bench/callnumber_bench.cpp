// Call-number keys over the classification fields of the MARC corpus beside
// the checkout (../shared/corpus): every 050 (LC), 060 (NLM), 082 (Dewey)
// and 086 (SuDoc with first indicator 0, otherwise the generic key) of the
// records the library reads, each scheme on its own and all of them
// together. Reports keys per
// second and heap allocations per key.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "record/Utf8MarcRecordClass.h"

#include "bench/AllocationCounter.h"

namespace {

// Gathers every 050, 060, 082 and 086 field from the shared MARC corpus, each tagged with a
// one-letter scheme and its record's encoding, and times NormalizeCallNumber over them.
// CorpusCallNumbers keeps the list in a function-local static, so the corpus is read only on first
// use. Each Keys run then filters that list by scheme. Keys reports keys per second and heap
// allocations per key, counted across the whole timed loop.
struct CallNumber {
    std::string scheme, text;
    bool utf8;
};

std::string SchemeOf(const std::string& tag, const std::string& indicators) {
    if (tag == "050") return "L";
    if (tag == "060") return "N";
    if (tag == "082") return "D";
    // An 086 field whose first indicator is 0 is "S"; any other indicator, or none at all, gives
    // "G", which only the All benchmark reaches.
    return !indicators.empty() && indicators[0] == '0' ? "S" : "G";
}

const std::vector<CallNumber>& CorpusCallNumbers() {
    static const std::vector<CallNumber> all = [] {
        std::vector<CallNumber> found;
        // VENDRAL_SHARED_DIR in the environment points a checkout elsewhere at the data.
        const char* shared = std::getenv("VENDRAL_SHARED_DIR");
        const std::filesystem::path corpus =
            std::filesystem::path(shared ? shared : VENDRAL_SHARED_DIR) / "corpus";
        // A missing corpus yields an empty list, which Keys turns into a skipped benchmark rather
        // than a failure.
        if (!std::filesystem::is_directory(corpus)) return found;
        std::vector<std::filesystem::path> files;
        for (const auto& f : std::filesystem::recursive_directory_iterator(corpus))
            if (f.is_regular_file() && f.path().extension() != ".md") files.push_back(f.path());
        // Sorting the paths keeps the order of call numbers the same on every run.
        std::sort(files.begin(), files.end());
        vendral::Utf8MarcRecordClass r;
        for (const auto& path : files) {
            std::ifstream in(path, std::ios::binary);
            const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            size_t from = 0;
            // Records are split at each 0x1D terminator and keep it; any bytes after a file's last
            // terminator are dropped.
            for (size_t end; (end = data.find('\x1D', from)) != std::string::npos; from = end + 1) {
                const std::string record = data.substr(from, end - from + 1);
                // Leader position 9 holding 'a' marks a UTF-8 record, and the output set is chosen
                // to match it, U or M.
                const bool utf8 = record.size() > 9 && record[9] == 'a';
                r.CharacterSetOut(utf8 ? "U" : "M");
                r.MarcRecordIn(record);
                // A record with no fields contributes nothing.
                if (!r.FldMoveTop()) continue;
                while (r.FldFindNext("050 060 082 086"))
                    found.push_back({SchemeOf(r.FldTag(), r.FldInd()), r.FldText(), utf8});
            }
        }
        return found;
    }();
    return all;
}

void Keys(benchmark::State& state, const std::string& scheme) {
    std::vector<CallNumber> numbers;
    for (const CallNumber& c : CorpusCallNumbers())
        if (scheme.empty() || c.scheme == scheme) numbers.push_back(c);
    if (numbers.empty()) {
        state.SkipWithError("no such call numbers: ../shared/corpus is absent or has none");
        return;
    }
    // octet keeps the default output set while utf8 is switched to U, so each number is keyed by
    // the object that matches its record's encoding.
    vendral::Utf8MarcRecordClass octet, utf8;
    utf8.CharacterSetOut("U");
    // The count starts after numbers is built, so filtering the list is not charged to the keys.
    const long before = vendral::bench::Allocations();
    long rounds = 0;
    for (auto _ : state) {
        for (const CallNumber& c : numbers) {
            std::string key = (c.utf8 ? utf8 : octet).NormalizeCallNumber(c.text, c.scheme);
            benchmark::DoNotOptimize(key);
        }
        ++rounds;
    }
    // Each round keys every number once: 3 rounds over 1,200 numbers give 3,600 keys.
    const double processed = static_cast<double>(rounds) * static_cast<double>(numbers.size());
    state.SetItemsProcessed(static_cast<int64_t>(processed));
    state.counters["keys"] = static_cast<double>(numbers.size());
    // With no completed rounds, processed is 0 and the ratio is reported as 0 instead of dividing
    // by zero.
    state.counters["allocs/key"] =
        processed > 0 ? static_cast<double>(vendral::bench::Allocations() - before) / processed : 0;
}

}  // namespace

BENCHMARK_CAPTURE(Keys, LC_050, std::string("L"));
BENCHMARK_CAPTURE(Keys, NLM_060, std::string("N"));
BENCHMARK_CAPTURE(Keys, Dewey_082, std::string("D"));
BENCHMARK_CAPTURE(Keys, SuDoc_086, std::string("S"));
// An empty scheme passes every number through the filter in Keys, "G" ones included.
BENCHMARK_CAPTURE(Keys, All, std::string());

BENCHMARK_MAIN();
