// libFuzzer target: any octets as an ISO 2709 record through validation,
// reading and writing, then the leader and fixed-field accessors at any
// positions. The first octet picks the character sets and order switches;
// the rest is the record. Besides the sanitizers, the record written must
// be one that a reader can trust.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "record/Utf8MarcRecordClass.h"
#include "tests/fuzz/Require.h"

namespace {

using vendral::Utf8MarcRecordClass;
using vendral::fuzz::Require;

size_t Digits(std::string_view s) {
    size_t v = 0;
    for (char c : s) {
        Require(c >= '0' && c <= '9', "numbers written are digits");
        v = v * 10 + static_cast<size_t>(c - '0');
    }
    return v;
}

// The written record's leader numbers and directory agree with its octets.
void CheckWritten(Utf8MarcRecordClass& r, const std::string& out) {
    // Validation wants 50 octets, which a record of one short field lacks.
    Require(out.size() < 50 || r.IsMarc(out), "a written record passes validation");
    Require(Digits(std::string_view(out).substr(0, 5)) == out.size(), "the record length is true");
    const size_t base = Digits(std::string_view(out).substr(12, 5));
    Require(base >= 25 && (base - 25) % 12 == 0, "the directory is whole entries");
    // Other readers would end or split the record at any of these before
    // the directory's terminator.
    Require(std::string_view(out).substr(0, base - 1).find_first_of("\x1D\x1E\x1F") == std::string_view::npos,
            "the leader and the directory hold no terminator or delimiter");
    size_t expectedStart = 0;
    for (size_t p = 24; p + 12 <= base - 1; p += 12) {
        const size_t length = Digits(std::string_view(out).substr(p + 3, 4));
        const size_t start = Digits(std::string_view(out).substr(p + 7, 5));
        Require(start == expectedStart, "fields follow one another");
        Require(base + start + length <= out.size() - 1, "a field lies inside the data area");
        // A control field emptied by loading is written as its terminator alone.
        Require(length >= 1 && out[base + start + length - 1] == '\x1E', "a field ends with its terminator");
        if (out.compare(p, 2, "00") != 0) {
            const std::string_view indicators =
                std::string_view(out).substr(base + start, std::min<size_t>(2, length - 1));
            Require(indicators.find('\x1F') == std::string_view::npos, "no indicator is a delimiter");
        }
        expectedStart += length;
    }
    Require(base + expectedStart == out.size() - 1, "the data area is exactly the fields");
}

// Never throws: a start past the end gives the empty text.
std::string Piece(const std::string& text, size_t at, size_t n) {
    return at < text.size() ? text.substr(at, n) : std::string();
}

void Accessors(Utf8MarcRecordClass& r, const std::string& text) {
    // Positions and lengths from the text itself, so that the fuzzer steers them.
    auto at = [&text](size_t i) { return i < text.size() ? static_cast<int16_t>(static_cast<int8_t>(text[i])) : int16_t{0}; };
    const std::string leader = r.Leader();
    r.GetLeaderValue(at(5), at(6));
    r.Get008Value(at(7), at(8));
    r.SetFormatCode(Piece(text, 0, static_cast<size_t>(at(9) & 31)));
    for (bool on = r.FldMoveFirst(); on; on = r.FldMoveNext()) {
        r.GetFixedField(at(10), at(11));
        r.ChangeFixedField(at(12), at(13), Piece(text, 0, 3));
    }
    r.Change008Value(at(14), Piece(text, 2, static_cast<size_t>(at(15) & 63)));
    r.ChangeLeaderValue(at(16), Piece(text, 4, static_cast<size_t>(at(17) & 31)));
    Require(r.Leader().size() == leader.size(), "leader changes keep its length");
    const std::string out = r.MarcRecordOut();
    if (!out.empty()) CheckWritten(r, out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const unsigned char setup = data[0];
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    static const char* const kSets[] = {"V", "M", "O", "U"};
    // Every input starts from a new object's state; a copy of one is cheaper
    // than building the constant lists and order rules again.
    static const Utf8MarcRecordClass fresh;
    Utf8MarcRecordClass r(fresh);
    r.CharacterSetIn(kSets[setup & 3]);
    r.CharacterSetOut(kSets[(setup >> 2) & 3]);
    r.TestFieldOrder((setup & 16) == 0);
    r.TestSubfieldOrder((setup & 32) == 0);
    r.MakeNoChange((setup & 64) != 0);

    const bool valid = r.IsMarc(text);
    Require(valid == r.IsMarcErrorText().empty(), "a refusal has a reason");
    r.MarcRecordIn(text);
    if (!valid) {
        Require(r.MarcRecordIn().empty() && r.MarcRecordOut().empty(), "a refused text leaves no record");
        if (setup & 128) {
            r.NewRecord(Piece(text, 0, 1), Piece(text, 1, 1));
            Accessors(r, text);
        }
        return 0;
    }
    Require(r.MarcRecordIn() == text, "the text read is kept as given");
    const std::string out = r.MarcRecordOut();
    if (!out.empty()) {
        CheckWritten(r, out);
        // What was written reads back, and writes out valid once more.
        Utf8MarcRecordClass again(fresh);
        again.CharacterSetIn(r.CharacterSetOut());
        again.CharacterSetOut(r.CharacterSetOut());
        again.MarcRecordIn(out);
        Require(out.size() < 50 || again.MarcRecordIn() == out, "a written record reads back");
        const std::string twice = again.MarcRecordOut();
        if (!twice.empty()) CheckWritten(again, twice);
    }
    Accessors(r, text);
    return 0;
}
