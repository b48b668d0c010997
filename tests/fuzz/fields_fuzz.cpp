// libFuzzer target: random sequences of field and subfield cursor moves,
// searches and edits on a small record, under every switch of the order
// rules. After every step the field table must still hold its invariants:
// every entry reachable once in display order, links that mirror each
// other, no index out of range. The sanitizers and the fuzzer's time limit
// catch the rest, a placing that never ends among them.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "record/FieldTableTestSupport.h"

namespace {

using vendral::Utf8MarcRecordClass;

// One time in ten the tag is 0 to 4 raw octets, so short and malformed tags reach the field table
// as well as the twenty listed ones.
std::string Tag(FuzzedDataProvider& in) {
    static const char* const kTags[] = {"001", "005", "008", "010", "020", "100", "110", "245", "246", "400",
                                        "500", "600", "650", "653", "655", "700", "710", "730", "800", "880"};
    if (in.ConsumeIntegralInRange(0, 9) == 0) return in.ConsumeBytesAsString(in.ConsumeIntegralInRange(0, 4));
    return kTags[in.ConsumeIntegralInRange<size_t>(0, sizeof kTags / sizeof kTags[0] - 1)];
}

// Field texts made mostly of delimiters, the codes the order rules name,
// blanks and commas, with a random octet now and then.
std::string FieldText(FuzzedDataProvider& in) {
    // The three leading delimiters make 0x1F the likeliest octet; sizeof also counts the closing
    // zero, hence the minus one below, which keeps the zero from being picked.
    static const char kAlphabet[] = "\x1F\x1F\x1F" "abcdegklnpqtuvxyz2456  ,.X";
    const size_t length = in.ConsumeIntegralInRange<size_t>(0, 24);
    std::string s;
    // The loop also stops when the input runs out, so the text can be shorter than the length
    // drawn.
    for (size_t i = 0; i < length && in.remaining_bytes() > 0; ++i) {
        const uint8_t pick = in.ConsumeIntegral<uint8_t>();
        // Octets 0..223 map into the 29-octet alphabet by remainder, and 224..255 are kept raw;
        // for example a pick of 30 gives 30 % 29 = 1, a delimiter.
        s.push_back(pick < 224 ? kAlphabet[pick % (sizeof kAlphabet - 1)] : static_cast<char>(pick));
    }
    return s;
}

// Checks the field table after each step rather than a single property; step 0 is the seeded
// record, before any fuzzed step.
void Require(Utf8MarcRecordClass& r, int step) {
    const std::string fault = vendral::testing::FieldTableFault(r);
    if (!fault.empty()) {
        std::fprintf(stderr, "step %d broke the field table: %s\n%s", step, fault.c_str(),
                     vendral::testing::ShowRecord(r).c_str());
        std::abort();
    }
}

void Step(Utf8MarcRecordClass& r, FuzzedDataProvider& in) {
    std::string a, b, c;
    // Forty-five choices: 0..43 are listed cases and 44 falls to the default.
    switch (in.ConsumeIntegralInRange(0, 44)) {
        case 0: r.FldMoveTop(); break;
        case 1: r.FldMoveBottom(); break;
        case 2: r.FldMoveNext(); break;
        case 3: r.FldMovePrev(); break;
        case 4: r.FldMoveFirst(); break;
        case 5: r.FldMoveLast(); break;
        // The range -2..12 goes past both ends of the three-field record, so pointers that are
        // negative or out of range are tried.
        case 6: r.FldPointer(in.ConsumeIntegralInRange<int16_t>(-2, 12)); break;
        case 7: r.SfdPointer(in.ConsumeIntegralInRange<int16_t>(-2, 12)); break;
        case 8: r.FldAdd(Tag(in), in.ConsumeBytesAsString(2), FieldText(in), in.ConsumeBool()); break;
        case 9: r.FldInsertAfter(Tag(in), in.ConsumeBytesAsString(2), FieldText(in)); break;
        case 10: r.FldInsertBefore(Tag(in), in.ConsumeBytesAsString(2), FieldText(in)); break;
        case 11: r.FldTag(Tag(in)); break;
        case 12: r.FldInd(in.ConsumeBytesAsString(in.ConsumeIntegralInRange(0, 3))); break;
        case 13: r.FldInd1(in.ConsumeBytesAsString(1)); break;
        case 14: r.FldInd2(in.ConsumeBytesAsString(1)); break;
        case 15: r.FldText(FieldText(in)); break;
        case 16: r.FldChange(Tag(in), in.ConsumeBytesAsString(2), FieldText(in)); break;
        case 17: r.FldDelete(); break;
        case 18: r.FldUndelete(); break;
        case 19: r.FldShiftUp(); break;
        case 20: r.FldShiftDown(); break;
        // The pattern is two tags joined by a blank, and either of them may be a malformed tag.
        case 21: r.FldFindFirst(Tag(in) + " " + Tag(in), in.ConsumeBool() ? FieldText(in) : ""); break;
        case 22: r.FldFindNext(in.ConsumeBool() ? Tag(in) : "", in.ConsumeBool() ? FieldText(in) : ""); break;
        case 23: r.FldFindPrev(in.ConsumeBool() ? Tag(in) : ""); break;
        case 24: r.FldFindLast(Tag(in)); break;
        case 25: r.FldTestNext(Tag(in)); break;
        case 26: r.FldTestFirst(Tag(in)); break;
        case 27: r.SfdAdd(in.ConsumeBytesAsString(1), FieldText(in)); break;
        case 28: r.SfdInsertBefore(in.ConsumeBytesAsString(1), FieldText(in)); break;
        case 29: r.SfdInsertAfter(in.ConsumeBytesAsString(1), FieldText(in)); break;
        case 30: r.SfdChange(in.ConsumeBytesAsString(1), FieldText(in)); break;
        case 31: r.SfdText(FieldText(in)); break;
        case 32: r.SfdCode(in.ConsumeBytesAsString(1)); break;
        case 33: r.SfdDelete(); break;
        case 34: r.SfdUndelete(); break;
        case 35: r.SfdShiftLeft(); break;
        case 36: r.SfdShiftRight(); break;
        case 37: r.SfdMoveTop(); break;
        case 38: r.SfdMoveNext(); break;
        case 39: r.MakeNoChange(in.ConsumeBool()); break;
        case 40: r.TestSubfieldOrder(in.ConsumeBool()); break;
        case 41: r.TestFieldOrder(in.ConsumeBool()); break;
        // Switches the record format between "A" and "H" through the test access class, in the
        // middle of any sequence of edits.
        case 42: vendral::RecordClassTestAccess(r).UseMarcRecordFormat(in.ConsumeBool() ? "A" : "H"); break;
        // The three texts loaded and the results of FldNorm and FldNextTag are thrown away; only
        // the table check afterwards matters.
        case 43: r.FldLoadInfo(a, b, c); (void)r.FldNorm(); (void)r.FldNextTag(); break;
        default: r.SfdMoveBottom(); r.SfdMovePrev(); break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    Utf8MarcRecordClass r;
    // Three fields with several subfields each give the cursor moves and the subfield edits
    // something to work on from the first step.
    r.FldAdd("100", "1 ", "\x1F" "aShakespeare, William,\x1F" "d1564-1616.\x1Ftworks.\x1Fkselections.");
    r.FldAdd("245", "10", "\x1F" "aTitle /\x1F" "cby me.");
    r.FldAdd("650", " 0", "\x1F" "aCats\x1FxHistory.");
    Require(r, 0);
    // At most 64 steps for each input keep the run time of one input bounded.
    for (int step = 1; step <= 64 && in.remaining_bytes() > 0; ++step) {
        Step(r, in);
        Require(r, step);
    }
    return 0;
}
