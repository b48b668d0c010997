// libFuzzer target: random fields translated MARC-8 -> UTF-8 -> MARC-8 and
// UTF-8 -> MARC-8 -> UTF-8 in the three single-octet layouts, and random
// records read in one set and handed out in the others. Besides the
// sanitizers, the translators must keep every subfield delimiter.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "record/Utf8MarcRecordClass.h"

namespace {

using vendral::Utf8MarcRecordClass;

// Behaves like vendral::fuzz::Require, which this file does not include.
void Require(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}

// Counts 0x1F octets; every translation check compares this count with that of the original field.
long Delimiters(const std::string& s) { return std::count(s.begin(), s.end(), '\x1F'); }

const char* const kTags[] = {"245", "880", "001", "130", "630", "500"};
const char* const kFormats[] = {"B", "A", "H"};
// Only the three single-octet layouts; "U" is the UTF-8 side of each translation.
const char* const kLayouts[] = {"M", "O", "V"};

void Fields(FuzzedDataProvider& in) {
    const char* tag = kTags[in.ConsumeIntegralInRange<size_t>(0, 5)];
    const char* format = kFormats[in.ConsumeIntegralInRange<size_t>(0, 2)];
    const char* layout = kLayouts[in.ConsumeIntegralInRange<size_t>(0, 2)];
    std::string indicators = in.ConsumeBytesAsString(2);
    const std::string field = in.ConsumeRandomLengthString(1024);

    // toUtf8 reads in the layout and writes UTF-8, and toMarc8 writes in the layout, so one pair
    // of objects serves both directions.
    Utf8MarcRecordClass toUtf8, toMarc8;
    toUtf8.CharacterSetIn(layout);
    toUtf8.CharacterSetOut("U");
    toMarc8.CharacterSetOut(layout);

    // MARC-8 in.
    std::string text = field, codes;
    bool changed = false, error = false;
    // indicators is passed as a modifiable text; whether the call changes it is not checked.
    toUtf8.TranslateMarc2Utf8OneField(format, tag, indicators, text, changed, error);
    Require(Delimiters(text) == Delimiters(field), "MARC-8 to UTF-8 keeps the delimiters");
    Require(changed || text == field, "an unchanged field is reported unchanged");
    // After the round trip, the delimiter count must still equal that of the original field, not
    // only that of the intermediate text.
    toMarc8.TranslateUtf82MarcOneField(codes, tag, text, changed, error);
    Require(Delimiters(text) == Delimiters(field), "UTF-8 to MARC-8 keeps the delimiters");

    // UTF-8 in.
    text = field;
    codes.clear();
    // changed is cleared so the next check reflects only this translation; error is neither
    // cleared nor checked.
    changed = false;
    toMarc8.TranslateUtf82MarcOneField(codes, tag, text, changed, error);
    Require(Delimiters(text) == Delimiters(field), "UTF-8 to MARC-8 keeps the delimiters");
    Require(changed || text == field, "an unchanged field is reported unchanged");
    toUtf8.TranslateMarc2Utf8OneField(format, tag, indicators, text, changed, error);
    Require(Delimiters(text) == Delimiters(field), "MARC-8 to UTF-8 keeps the delimiters");

    // One run in a random designation.
    text = field;
    // A designation of 0..2 raw octets; nothing is checked here beyond what the sanitizers catch.
    toUtf8.TranslateMarc2Utf8Text(in.ConsumeBytesAsString(in.ConsumeIntegralInRange<size_t>(0, 2)), tag, text,
                                  changed, error);
}

void Records(FuzzedDataProvider& in) {
    Utf8MarcRecordClass r;
    // The input set is drawn from 0..4, so "L" can be read; output sets are drawn from 0..3, so
    // "L" is never written.
    const char* sets[] = {"M", "O", "V", "U", "L"};
    r.CharacterSetIn(sets[in.ConsumeIntegralInRange<size_t>(0, 4)]);
    r.CharacterSetOut(sets[in.ConsumeIntegralInRange<size_t>(0, 3)]);
    r.MarcRecordIn(in.ConsumeRandomLengthString(4096));
    // Up to four output sets are tried on a record that is read only once.
    for (int i = 0; i < 4 && in.remaining_bytes() > 0; ++i) {
        r.CharacterSetOut(sets[in.ConsumeIntegralInRange<size_t>(0, 3)]);
        const std::string out = r.MarcRecordOut();
        Require(out.empty() || out.back() == '\x1D', "a written record ends with its terminator");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    if (in.ConsumeBool())
        Fields(in);
    else
        Records(in);
    return 0;
}
