// libFuzzer target: random texts, positions and lengths through the record's
// text helpers, text utilities and heading normalisation, in octet mode (the
// three single-octet sets) and in UTF-8 mode. Besides the sanitizers, a few
// properties that must hold for every input are checked.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "text/StringHelpers.h"
#include "record/Utf8MarcRecordClass.h"
#include "tests/fuzz/Require.h"

namespace {

using vendral::Utf8MarcRecordClass;
using vendral::fuzz::OutputSet;
using vendral::fuzz::Require;

// Any two adjacent blanks count as a run.
bool HasBlankRun(const std::string& s) { return s.find("  ") != std::string::npos; }

void NormalisationProperties(const Utf8MarcRecordClass& r, const std::string& text) {
    const std::string trimmed = r.NormString(text, true);
    const std::string untrimmed = r.NormString(text, false);
    // Checked for both trim settings, so collapsing runs may not depend on trimming.
    Require(!HasBlankRun(trimmed) && !HasBlankRun(untrimmed), "NormString leaves one blank per run");
    Require(trimmed.empty() || (trimmed.front() != ' ' && trimmed.back() != ' '),
            "NormString trims");
    // TrimBlanks of the untrimmed form must give exactly the trimmed form, so trimming may only
    // drop blanks at the two ends.
    Require(std::string(vendral::text::TrimBlanks(untrimmed)) == trimmed,
            "trimming is the only difference");
    if (!r.Utf8Mode()) {
        // Single-octet forms hold only upper-case letters, digits, blanks and the kept signs.
        for (char c : trimmed) {
            const unsigned char u = static_cast<unsigned char>(c);
            // Cast to unsigned so that the octet 0xA9 compares as 169 rather than as a negative
            // char.
            Require((u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == ' ' || u == '#' ||
                        u == '&' || u == '+' || u == 0xA9,
                    "single-octet normal form alphabet");
        }
    }
}

void Exercise(Utf8MarcRecordClass& r, FuzzedDataProvider& in) {
    const std::string a = in.ConsumeRandomLengthString(512);
    const std::string b = in.ConsumeRandomLengthString(64);
    // Any 32-bit value, negative and very large starts included.
    const int32_t start = in.ConsumeIntegral<int32_t>();
    // Half the time -1; otherwise -4..600, so negative lengths and lengths past the end of a text
    // of at most 512 octets are tried.
    const int32_t length = in.ConsumeBool() ? -1 : in.ConsumeIntegralInRange<int32_t>(-4, 600);
    const int16_t remove = in.ConsumeIntegral<int16_t>();
    const bool flag = in.ConsumeBool();

    // Text-mode helpers.
    const std::string mid = r.SafeMid(a, start, length, flag);
    Require(mid.size() <= a.size(), "SafeMid stays inside the text");
    // A nonempty result must occur somewhere in a; where it starts is not checked.
    Require(mid.empty() || a.find(mid) != std::string::npos, "SafeMid is a piece of the text");
    const std::string right = r.SafeRight(a, length);
    // The size test comes first, so the subtraction passed to compare cannot wrap.
    Require(right.size() <= a.size() && a.compare(a.size() - right.size(), right.size(), right) == 0,
            "SafeRight is an end of the text");
    const std::string stuffed = Utf8MarcRecordClass::SafeStuff(a, start, remove, b);
    // Must hold for any start and any removal count, negative ones included.
    Require(stuffed.size() <= a.size() + b.size(), "SafeStuff never grows past both texts");
    const int32_t last = Utf8MarcRecordClass::rat(a, b);
    // Zero passes only when b is empty or absent from a; any other result is read as a 1-based
    // position where b starts, e.g. 3 for b "ab" at offset 2 of "abab".
    Require(last == 0 ? (b.empty() || a.rfind(b) == std::string::npos)
                      : a.compare(static_cast<size_t>(last - 1), b.size(), b) == 0,
            "rat finds the last occurrence");
    const int32_t len = r.SafeLen(a);
    Require(len == r.LengthInCharacters(a) && len <= static_cast<int32_t>(a.size()),
            "lengths agree");
    // In UTF-8 mode upper-casing may change the octet count, so only octet mode is held to the
    // same length.
    Require(r.SafeUCase(a).size() == a.size() || r.Utf8Mode(), "octet case keeps the length");
    r.SafeLCase(b);
    r.IsTrue(b);
    r.LastNondiacriticCharacter(a);
    // The out value starts at -99 or at 0, so CharIsNumeric is tried with both.
    int16_t value = in.ConsumeBool() ? -99 : 0;
    r.CharIsNumeric(b, value);
    r.CharIsAlpha(b);
    r.CharIsUpper(b);
    r.CharIsLower(b);
    r.StringIsNumeric(a, b);
    r.CharCategory(b);

    // Text utilities.
    r.AddSpacesAroundDelimiters(a);
    r.RemoveSpacesAroundDelimiters(a);
    r.RemoveSpaces(a);
    const std::string noDelimiters = r.RemoveDelimiters(a, b);
    // A result free of delimiters is required only when b itself holds none.
    if (b.find('\x1F') == std::string::npos)
        Require(noDelimiters.find('\x1F') == std::string::npos, "RemoveDelimiters removes them all");
    r.LeftPad(a, static_cast<int16_t>(length), b);
    const std::string collapsed = r.RemoveRepeatedCharacters(a, b);
    // An empty b is skipped, because every text holds the empty pair.
    Require(b.empty() || collapsed.find(b + b) == std::string::npos,
            "RemoveRepeatedCharacters leaves no pair");
    std::string extracted;
    int32_t at = r.ExtractSubfield(a, b, extracted, start);
    // Each nonzero return must lie past the one before it; the guard caps the walk at 1000 calls,
    // so it ends even while positions keep rising.
    for (int guard = 0; at != 0 && guard < 1000; ++guard) {
        const int32_t next = r.ExtractSubfield(a, b, extracted, at);
        Require(next == 0 || next > at, "ExtractSubfield moves on");
        at = next;
    }
    r.CLCL(a, b);
    r.LCaseFirstWord(a);
    r.UCaseFirstWord(a);
    r.IsTheFullStopAtTheEndProbablyIntegral(a);
    r.SfdDelim(b);
    std::string code = b;
    r.SfdMake(code, a);
    // Whatever b and a were, the code afterwards is empty or a single octet.
    Require(code.size() <= 1, "SfdMake leaves a code of one octet at most");

    // Heading normalisation.
    NormalisationProperties(r, a);
    const std::string format = in.ConsumeRandomLengthString(2);
    const std::string tag = in.ConsumeRandomLengthString(4);
    std::string indicators = in.ConsumeRandomLengthString(3);
    const std::string scheme = r.NormalizationScheme();
    std::string returned;
    // flag picks "P" or "V" as the first argument; the result must have no blank runs, and the
    // object's scheme afterwards must be the one read before the call.
    const std::string whole = r.NormalizeWholeField(flag ? "P" : "V", format, tag, indicators, a,
                                                    returned);
    Require(!HasBlankRun(whole), "NormalizeWholeField collapses blanks");
    Require(r.NormalizationScheme() == scheme, "NormalizeWholeField restores the scheme");
    r.RemoveNonfilingCharacters(format, tag, indicators, a);
    Utf8MarcRecordClass::ListSubfieldsForNormalization(format, tag);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    Utf8MarcRecordClass r;
    r.CharacterSetOut(OutputSet(in));
    try {
        // Up to three random octets are offered as the scheme; a refusal throws MarcClassError.
        r.NormalizationScheme(in.ConsumeRandomLengthString(3));
    } catch (const vendral::MarcClassError&) {
        // Refused values are part of the contract; the scheme stays "V".
        Require(r.NormalizationScheme() == "V", "a refused scheme changes nothing");
    }
    while (in.remaining_bytes() > 0) Exercise(r, in);
    return 0;
}
