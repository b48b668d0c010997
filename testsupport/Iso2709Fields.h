// For tests and benchmarks: an ISO 2709 record cut into its fields by the
// directory, the record-level MARC-8 <-> UTF-8 passes applied field by field
// through the public field translators, and the record written back.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "record/Utf8MarcRecordClass.h"

namespace vendral::testing {

struct RawField {
    std::string tag;
    std::string indicators;  // empty for a control field
    std::string text;        // without indicators and terminator
};

struct RawRecord {
    std::string leader;
    std::vector<RawField> fields;
};

inline size_t Digits(std::string_view s) {
    size_t n = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return static_cast<size_t>(-1);
        n = n * 10 + static_cast<size_t>(c - '0');
    }
    return n;
}

// The records of a file: each by the length its leader gives, or up to the
// next record terminator when that length cannot be right.
inline std::vector<std::string_view> SplitRecords(std::string_view file) {
    std::vector<std::string_view> out;
    size_t at = 0;
    while (at + 24 <= file.size()) {
        while (at < file.size() && (file[at] < '0' || file[at] > '9')) ++at;
        if (at + 24 > file.size()) break;
        size_t length = Digits(file.substr(at, 5));
        if (length == static_cast<size_t>(-1) || length < 25 || at + length > file.size() ||
            file[at + length - 1] != '\x1D') {
            const size_t end = file.find('\x1D', at);
            length = (end == std::string_view::npos ? file.size() : end + 1) - at;
        }
        out.push_back(file.substr(at, length));
        at += length;
    }
    return out;
}

// False for a record whose leader or directory cannot be read.
inline bool ParseRecord(std::string_view rec, RawRecord& out) {
    out.fields.clear();
    if (rec.size() < 25) return false;
    out.leader.assign(rec.substr(0, 24));
    const size_t base = Digits(rec.substr(12, 5));
    if (base == static_cast<size_t>(-1) || base < 25 || base > rec.size()) return false;
    const std::string_view data = rec.substr(base);
    for (size_t p = 24; p + 12 <= base - 1; p += 12) {
        const std::string_view e = rec.substr(p, 12);
        const size_t length = Digits(e.substr(3, 4)), start = Digits(e.substr(7, 5));
        if (length == static_cast<size_t>(-1) || start == static_cast<size_t>(-1) || length < 1 ||
            start + length > data.size())
            return false;
        std::string_view body = data.substr(start, length - 1);
        RawField f{std::string(e.substr(0, 3)), {}, {}};
        if (f.tag.compare(0, 2, "00") != 0) {
            f.indicators.assign(body.substr(0, 2));
            body.remove_prefix(std::min<size_t>(2, body.size()));
        }
        f.text.assign(body);
        out.fields.push_back(std::move(f));
    }
    return true;
}

inline void AppendRecord(const RawRecord& r, std::string& out) {
    std::string directory, data;
    for (const RawField& f : r.fields) {
        const size_t start = data.size();
        data += f.indicators;
        data += f.text;
        data += '\x1E';
        char entry[16];
        std::snprintf(entry, sizeof entry, "%.3s%04zu%05zu", f.tag.c_str(), (data.size() - start) % 10000,
                      start % 100000);
        directory += entry;
    }
    std::string head = r.leader;
    head.resize(24, ' ');
    const size_t base = 24 + directory.size() + 1, total = base + data.size() + 1;
    char number[8];
    std::snprintf(number, sizeof number, "%05zu", total % 100000);
    head.replace(0, 5, number);
    std::snprintf(number, sizeof number, "%05zu", base % 100000);
    head.replace(12, 5, number);
    out += head;
    out += directory;
    out += '\x1E';
    out += data;
    out += '\x1D';
}

// As the whole-record pass to UTF-8: fields 005 to 008 kept, 066 dropped,
// Leader/09 "a". `r` has output set "U" and the record's set as input.
inline void RecordToUtf8(Utf8MarcRecordClass& r, RawRecord& rec, bool& error) {
    std::vector<RawField> kept;
    kept.reserve(rec.fields.size());
    for (RawField& f : rec.fields) {
        if (f.tag == "066") continue;
        if (f.tag != "005" && f.tag != "006" && f.tag != "007" && f.tag != "008") {
            bool changed = false;
            r.TranslateMarc2Utf8OneField("B", f.tag, f.indicators, f.text, changed, error);
        }
        kept.push_back(std::move(f));
    }
    rec.fields.swap(kept);
    if (rec.leader.size() > 9) rec.leader[9] = 'a';
}

// As the whole-record pass to MARC-8: fields after 009 translated, a new 066
// for the sets of the 880 fields, Leader/09 blank. `r` has a MARC-8 output set.
inline void RecordToMarc8(Utf8MarcRecordClass& r, RawRecord& rec, bool& error) {
    std::string codes;
    for (RawField& f : rec.fields) {
        if (f.tag <= "009" && f.tag >= "000") continue;
        bool changed = false;
        r.TranslateUtf82MarcOneField(codes, f.tag, f.text, changed, error);
    }
    std::string f066;
    static constexpr std::string_view kDesignations[] = {"(2", "(N", "(3", "(S", "$1"};
    for (size_t i = 0; i < codes.size(); ++i)
        if (codes[i] >= '5' && codes[i] <= '9' && (i == 0 || codes[i - 1] == ' ')) {
            f066 += "\x1F" "c";
            f066 += kDesignations[codes[i] - '5'];
        }
    if (!f066.empty()) rec.fields.push_back({"066", "  ", f066});
    if (rec.leader.size() > 9) rec.leader[9] = ' ';
}

}  // namespace vendral::testing
