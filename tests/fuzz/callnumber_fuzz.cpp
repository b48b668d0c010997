// libFuzzer target: random call numbers through every key scheme, in octet
// mode and in UTF-8 mode, with the other text-level cataloguing members on
// the same input. Besides the sanitizers, a few properties that must hold
// for every input are checked.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

#include "record/Utf8MarcRecordClass.h"
#include "tests/fuzz/Require.h"

namespace {

using vendral::Utf8MarcRecordClass;
using vendral::fuzz::OutputSet;
using vendral::fuzz::Require;

// True for the empty text and for any text whose first and last octets are not blanks; blanks
// inside the text are not looked at.
bool Trimmed(const std::string& s) { return s.empty() || (s.front() != ' ' && s.back() != ' '); }

void Exercise(Utf8MarcRecordClass& r, FuzzedDataProvider& in) {
    // Nine entries, so the range 0..8 below reaches each of them; "x" is not named in any of the
    // checks that follow, so it is held only to repeatability, trimming and the absence of
    // delimiters.
    static const char* const kSchemes[] = {"1", "D", "0", "L", "2", "N", "3", "S", "x"};
    const std::string scheme = kSchemes[in.ConsumeIntegralInRange<int>(0, 8)];
    const std::string callNumber = in.ConsumeRandomLengthString(300);
    const std::string key = r.NormalizeCallNumber(callNumber, scheme);
    // A second call on the same object must give the same key, so nothing left behind by the first
    // call may change the result.
    Require(key == r.NormalizeCallNumber(callNumber, scheme), "keys are repeatable");
    if (scheme == "3" || scheme == "S") {
        Require(key.find('\x1F') != std::string::npos, "SuDoc keys hold the delimiter of the separator");
    } else {
        Require(Trimmed(key), "keys are trimmed");
        Require(key.find('\x1F') == std::string::npos, "delimiters do not reach the key");
    }
    // For schemes "0" and "L", the key must equal the one that scheme "N" gives for the same call
    // number.
    if (scheme == "0" || scheme == "L") Require(key == r.NormalizeCallNumber(callNumber, "N"), "LC is NLM");

    const std::string other = in.ConsumeRandomLengthString(16);
    // Half the time the third argument is the fixed text "QZVDB."; otherwise it is the same random
    // text as the first argument.
    r.TestForCallNumber(other, callNumber, in.ConsumeBool() ? "QZVDB." : other);
    const std::string replaced = r.ReplaceCharacters(callNumber, other, in.ConsumeRandomLengthString(4), true);
    r.CheckISXN(callNumber);
    r.ConvertISBN10To13(callNumber);
    r.ConvertISBN13To10(callNumber);
    r.NormalizeStandardNumber(other.substr(0, 3), callNumber);
    r.ReduceSeriesNumberingToPattern1(callNumber);
    r.ReduceSeriesNumberingToPattern2(callNumber);
    r.IndirectSubdivisionForm(callNumber);
    const std::string the533 = r.Convert539To533Sfd7(callNumber);
    // Required for every call number, the empty one included.
    Require(the533.size() == 15, "533 $7 data has 15 positions");
    r.Convert533Sfd7To539(callNumber);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    Utf8MarcRecordClass r;
    // Set once per input, before any call to Exercise, so every round on this input runs under the
    // same output set and subdivision practice.
    r.CharacterSetOut(OutputSet(in));
    r.AustralianSubdivisionPractice(in.ConsumeBool());
    while (in.remaining_bytes() > 0) Exercise(r, in);
    return 0;
}
