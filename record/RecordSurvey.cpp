/*
 * Classifies the octets of a MARC record after its 24-octet leader and returns one letter, chosen
 * by which octet classes occur, followed by any illegal values found. A compile-time table puts
 * each of the 256 values in a class, and each class becomes a 256-bit set. The scan fills a
 * matching set of values seen, testing 32 octets at a time and recording only those outside 29 to
 * 126. The verdict then needs only a few set intersections. A Leader/09 of 'a' skips the scan and
 * gives "U".
 */
#include <array>
#include <cstdint>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "record/Utf8MarcRecordClass.h"

namespace vendral {

namespace {

enum class OctetClass : uint8_t { Common, Illegal, Escape, Octet190, Group192, Other };

// The six classes every octet value falls in; the letter rests on which of
// the last four occur, the illegal ones are only listed.
constexpr std::array<OctetClass, 256> MakeOctetClasses() {
    // The value-initialised array already holds Common, the first enumerator. Each later set call
    // overwrites earlier ones, so the full Common fill must stay first.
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

// A set of octet values, one bit each.
using OctetSet = std::array<uint64_t, 4>;

// Value v goes to word v >> 6, bit v & 63, so 190 lands in word 2, bit 62.
constexpr OctetSet MembersOf(OctetClass c) {
    OctetSet set{};
    for (size_t v = 0; v < 256; ++v)
        if (kOctetClasses[v] == c) set[v >> 6] |= uint64_t{1} << (v & 63);
    return set;
}

// True when the two sets share at least one octet value.
bool Meets(const OctetSet& a, const OctetSet& b) {
    return ((a[0] & b[0]) | (a[1] & b[1]) | (a[2] & b[2]) | (a[3] & b[3])) != 0;
}

void Add(OctetSet& set, unsigned char v) { set[v >> 6] |= uint64_t{1} << (v & 63); }

constexpr size_t kLeaderLength = 24;

// Marks every octet value in the text. Octets 29 to 126 are common and change
// nothing, and records are mostly made of them, so each block of 32 octets is
// tested whole and only its other octets are marked, one by one.
constexpr size_t kBlock = 32;

// One bit for each octet of the block that lies outside 29 to 126.
uint32_t UncommonOctets(const unsigned char* p) {
#if defined(__SSE2__)
    const __m128i k29 = _mm_set1_epi8(29);
    const __m128i k98 = _mm_set1_epi8(98);
    // Octet - 29 wraps below 29, so one unsigned test (>= 98) covers both ends.
    const __m128i a = _mm_sub_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), k29);
    const __m128i b = _mm_sub_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16)), k29);
    // max(a, 98) equals a exactly when a >= 98 unsigned, which gives 0xFF in that lane. Octet 27
    // becomes 254 and is flagged, 126 becomes 97 and is not, and 127 becomes 98 and is.
    const __m128i outA = _mm_cmpeq_epi8(_mm_max_epu8(a, k98), a);
    const __m128i outB = _mm_cmpeq_epi8(_mm_max_epu8(b, k98), b);
    // movemask takes the top bit of each lane, so bit i stands for octet i of the block, with the
    // second 16 octets in the upper half.
    return static_cast<uint32_t>(_mm_movemask_epi8(outA)) |
           (static_cast<uint32_t>(_mm_movemask_epi8(outB)) << 16);
#else
    uint32_t bits = 0;
    for (size_t i = 0; i < kBlock; ++i)
        bits |= static_cast<uint32_t>(static_cast<unsigned char>(p[i] - 29) > 97) << i;
    return bits;
#endif
}

void MarkOctets(std::string_view text, OctetSet& seen) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char* end = p + text.size();
    for (; static_cast<size_t>(end - p) >= kBlock; p += kBlock) {
        // bits &= bits - 1 drops the lowest flagged octet each turn, and countr_zero gives its
        // offset, so only flagged octets are touched.
        for (uint32_t bits = UncommonOctets(p); bits != 0; bits &= bits - 1)
            Add(seen, p[std::countr_zero(bits)]);
    }
    // The tail of fewer than 32 octets is marked whole; the common values it adds belong to no set
    // the verdict tests.
    for (; p < end; ++p) Add(seen, *p);
}

char DecideLetter(bool group192, bool octet190, bool other, bool escape) {
    // Group 192 to 198 outranks 190, which outranks the other class. For example, 195 with 208 and
    // no escape gives 'V', and adding 27 turns it to 'O'.
    if (group192) return escape ? 'O' : other ? 'V' : 'Y';
    if (octet190) return other ? 'V' : escape ? 'O' : 'X';
    if (other) return escape ? 'X' : 'V';
    return 'M';
}

}  // namespace

std::string Utf8MarcRecordClass::Quillarate(const std::string& sMarcRecord) const {
    // A non-empty argument is judged by its own Leader/09; a string under 10 octets is never
    // flagged.
    if (!sMarcRecord.empty()) return SurveyRecordOctets(sMarcRecord, sMarcRecord.size() >= 10 && sMarcRecord[9] == 'a');
    // An empty argument falls back to the held text and the held encoding scheme, and the scheme
    // is read apart from that text.
    return SurveyRecordOctets(MarcRecordIn_, CharacterEncodingScheme_ == "a");
}

std::string Utf8MarcRecordClass::SurveyRecordOctets(std::string_view record, bool flaggedUnicode) {
    if (flaggedUnicode) return "U";
    OctetSet seen{};
    // A record of 24 octets or fewer marks nothing and so gets "M".
    if (record.size() > kLeaderLength) MarkOctets(record.substr(kLeaderLength), seen);
    static constexpr OctetSet kIllegal = MembersOf(OctetClass::Illegal);
    static constexpr OctetSet kEscape = MembersOf(OctetClass::Escape);
    static constexpr OctetSet k190 = MembersOf(OctetClass::Octet190);
    static constexpr OctetSet kGroup192 = MembersOf(OctetClass::Group192);
    static constexpr OctetSet kOther = MembersOf(OctetClass::Other);
    std::string verdict(1, DecideLetter(Meets(seen, kGroup192), Meets(seen, k190), Meets(seen, kOther),
                                         Meets(seen, kEscape)));
    if (Meets(seen, kIllegal)) {
        verdict += " Illegal character(s): ";
        bool first = true;
        // Walking values 0 to 255 lists each illegal value once, in ascending order, however often
        // it occurs.
        for (size_t v = 0; v < 256; ++v) {
            if (!((seen[v >> 6] & kIllegal[v >> 6]) >> (v & 63) & 1)) continue;
            if (!first) verdict += ' ';
            verdict += std::to_string(v);
            first = false;
        }
    }
    return verdict;
}

}  // namespace vendral
