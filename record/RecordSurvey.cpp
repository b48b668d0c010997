#include <array>
#include <cstdint>
#include <cstring>

#include "record/Utf8MarcRecordClass.h"

namespace vendral {

namespace {

enum class OctetClass : uint8_t { Common, Illegal, Escape, Octet190, Group192, Other };

// The six classes every octet value falls in; the letter rests on which of
// the last four occur, the illegal ones are only listed.
constexpr std::array<OctetClass, 256> MakeOctetClasses() {
    std::array<OctetClass, 256> t{};
    auto set = [&t](int from, int to, OctetClass c) {
        for (int v = from; v <= to; ++v) t[static_cast<size_t>(v)] = c;
    };
    set(0, 255, OctetClass::Common);
    set(0, 26, OctetClass::Illegal);
    set(28, 28, OctetClass::Illegal);
    set(127, 143, OctetClass::Illegal);
    set(145, 145, OctetClass::Illegal);
    set(151, 159, OctetClass::Illegal);
    set(206, 207, OctetClass::Illegal);
    set(222, 223, OctetClass::Illegal);
    set(238, 239, OctetClass::Illegal);
    set(252, 253, OctetClass::Illegal);
    set(255, 255, OctetClass::Illegal);
    set(27, 27, OctetClass::Escape);
    set(190, 190, OctetClass::Octet190);
    set(192, 198, OctetClass::Group192);
    set(144, 144, OctetClass::Other);
    set(146, 150, OctetClass::Other);
    set(160, 160, OctetClass::Other);
    set(175, 175, OctetClass::Other);
    set(187, 187, OctetClass::Other);
    set(191, 191, OctetClass::Other);
    set(199, 205, OctetClass::Other);
    set(208, 221, OctetClass::Other);
    return t;
}

constexpr std::array<OctetClass, 256> kOctetClasses = MakeOctetClasses();

constexpr size_t kLeaderLength = 24;

// Marks every octet value in the text. Octets 29 to 126 are common and change
// nothing, and records are mostly made of them, so eight octets at a time are
// passed over when all of them lie in that range.
void MarkOctets(std::string_view text, std::array<bool, 256>& seen) {
    constexpr uint64_t kOnes = 0x0101010101010101ULL;
    constexpr uint64_t kHighs = 0x8080808080808080ULL;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char* end = p + text.size();
    while (end - p >= 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        uint64_t below29 = (w - kOnes * 29) & ~w & kHighs;
        uint64_t above126 = ((w + kOnes * (127 - 126)) | w) & kHighs;
        if ((below29 | above126) != 0) {
            for (int i = 0; i < 8; ++i) seen[p[i]] = true;
        }
        p += 8;
    }
    for (; p < end; ++p) seen[*p] = true;
}

char DecideLetter(bool group192, bool octet190, bool other, bool escape) {
    if (group192) return escape ? 'O' : other ? 'V' : 'Y';
    if (octet190) return other ? 'V' : escape ? 'O' : 'X';
    if (other) return escape ? 'X' : 'V';
    return 'M';
}

}  // namespace

std::string Utf8MarcRecordClass::Quillarate(const std::string& sMarcRecord) const {
    if (!sMarcRecord.empty()) return SurveyRecordOctets(sMarcRecord, sMarcRecord.size() >= 10 && sMarcRecord[9] == 'a');
    return SurveyRecordOctets(MarcRecordIn_, CharacterEncodingScheme_ == "a");
}

std::string Utf8MarcRecordClass::SurveyRecordOctets(std::string_view record, bool flaggedUnicode) {
    if (flaggedUnicode) return "U";
    std::array<bool, 256> seen{};
    if (record.size() > kLeaderLength) MarkOctets(record.substr(kLeaderLength), seen);
    bool present[6] = {};
    for (size_t v = 0; v < 256; ++v) {
        if (seen[v]) present[static_cast<size_t>(kOctetClasses[v])] = true;
    }
    std::string verdict(1, DecideLetter(present[static_cast<size_t>(OctetClass::Group192)],
                                         present[static_cast<size_t>(OctetClass::Octet190)],
                                         present[static_cast<size_t>(OctetClass::Other)],
                                         present[static_cast<size_t>(OctetClass::Escape)]));
    if (present[static_cast<size_t>(OctetClass::Illegal)]) {
        verdict += " Illegal character(s): ";
        bool first = true;
        for (size_t v = 0; v < 256; ++v) {
            if (!seen[v] || kOctetClasses[v] != OctetClass::Illegal) continue;
            if (!first) verdict += ' ';
            verdict += std::to_string(v);
            first = false;
        }
    }
    return verdict;
}

}  // namespace vendral
