// Builds ISO 2709 record texts for tests, independently of the library: a
// leader and a list of fields in, the record with its directory out.
#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace vendral::testing {

struct BuiltField {
    std::string Tag;
    std::string Content;  // indicators and subfields, or the control text; no terminator
};

// Fields in the given order; lengths and starting positions computed, and
// written over characters 1-5 and 13-17 of the leader.
inline std::string BuildRecord(std::string leader, const std::vector<BuiltField>& fields) {
    std::string directory;
    std::string data;
    char number[16];
    for (const BuiltField& f : fields) {
        const std::string body = f.Content + '\x1E';
        std::snprintf(number, sizeof number, "%04zu%05zu", body.size(), data.size());
        directory += f.Tag + number;
        data += body;
    }
    leader.resize(24, ' ');
    const size_t base = leader.size() + directory.size() + 1;
    const size_t total = base + data.size() + 1;
    std::snprintf(number, sizeof number, "%05zu", total);
    leader.replace(0, 5, number);
    std::snprintf(number, sizeof number, "%05zu", base);
    leader.replace(12, 5, number);
    return leader + directory + '\x1E' + data + '\x1D';
}

// A book record in the usual order, for tests that need some real-looking one.
inline std::string SampleBookRecord() {
    return BuildRecord("00000nam a2200000 a 4500",
                       {{"001", "ocm12345678"},
                        {"005", "20240101120000.0"},
                        {"008", "920219s1993    caua   j      000 0 eng d"},
                        {"100", "1 \x1F" "aSmith, John,\x1F" "d1950-"},
                        {"245", "10\x1F" "aA title :\x1F" "bsubtitle /\x1F" "cby John Smith."},
                        {"650", " 0\x1F" "aCats\x1F" "vJuvenile fiction."}});
}

}  // namespace vendral::testing
