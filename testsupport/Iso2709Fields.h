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
// The field slots of `out` are reused, so a loop over records allocates
// little once the slots have grown.
inline bool ParseRecord(std::string_view rec, RawRecord& out) {
    size_t n = 0;
    const auto done = [&](bool ok) {
        out.fields.resize(n);
        return ok;
    };
    if (rec.size() < 25) return done(false);
    out.leader.assign(rec.substr(0, 24));
    const size_t base = Digits(rec.substr(12, 5));
    if (base == static_cast<size_t>(-1) || base < 25 || base > rec.size()) return done(false);
    const std::string_view data = rec.substr(base);
    for (size_t p = 24; p + 12 <= base - 1; p += 12) {
        const std::string_view e = rec.substr(p, 12);
        const size_t length = Digits(e.substr(3, 4)), start = Digits(e.substr(7, 5));
        if (length == static_cast<size_t>(-1) || start == static_cast<size_t>(-1) || length < 1 ||
            start + length > data.size())
            return done(false);
        std::string_view body = data.substr(start, length - 1);
        if (n == out.fields.size()) out.fields.emplace_back();
        RawField& f = out.fields[n++];
        f.tag.assign(e.substr(0, 3));
        f.indicators.clear();
        if (f.tag.compare(0, 2, "00") != 0) {
            f.indicators.assign(body.substr(0, 2));
            body.remove_prefix(std::min<size_t>(2, body.size()));
        }
        f.text.assign(body);
    }
    return done(true);
}

inline void AppendDigits(std::string& out, size_t value, int width) {
    char buf[8];
    for (int i = width - 1; i >= 0; --i, value /= 10) buf[i] = static_cast<char>('0' + value % 10);
    out.append(buf, static_cast<size_t>(width));
}

inline void AppendRecord(const RawRecord& r, std::string& out) {
    // The directory is written in place once the data lengths are known.
    const size_t head = out.size();
    out += r.leader;
    out.resize(head + 24, ' ');
    const size_t directory = out.size();
    out.resize(directory + 12 * r.fields.size() + 1, ' ');
    out[out.size() - 1] = '\x1E';
    const size_t base = out.size() - head, data = out.size();
    std::string entry;
    for (size_t i = 0; i < r.fields.size(); ++i) {
        const RawField& f = r.fields[i];
        const size_t start = out.size() - data;
        out += f.indicators;
        out += f.text;
        out += '\x1E';
        entry.assign(f.tag, 0, 3);
        entry.resize(3, ' ');
        AppendDigits(entry, (out.size() - data - start) % 10000, 4);
        AppendDigits(entry, start % 100000, 5);
        out.replace(directory + 12 * i, 12, entry);
    }
    out += '\x1D';
    std::string number;
    AppendDigits(number, (out.size() - head) % 100000, 5);
    out.replace(head, 5, number);
    number.clear();
    AppendDigits(number, base % 100000, 5);
    out.replace(head + 12, 5, number);
}

// As the whole-record pass to UTF-8: fields 005 to 008 kept, 066 dropped,
// Leader/09 "a". `r` has output set "U" and the record's set as input.
inline void RecordToUtf8(Utf8MarcRecordClass& r, RawRecord& rec, bool& error) {
    for (RawField& f : rec.fields) {
        if (f.tag != "005" && f.tag != "006" && f.tag != "007" && f.tag != "008" && f.tag != "066") {
            bool changed = false;
            r.TranslateMarc2Utf8OneField("B", f.tag, f.indicators, f.text, changed, error);
        }
    }
    rec.fields.erase(std::remove_if(rec.fields.begin(), rec.fields.end(),
                                    [](const RawField& f) { return f.tag == "066"; }),
                     rec.fields.end());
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
