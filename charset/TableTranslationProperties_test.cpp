// Properties of the single-octet tables, Windows-1252 input and the
// whole-text converter over many random texts made of the octets that
// matter: escapes and designations, delimiters, the V, O and M specials.
#include "record/RecordClassTestAccess.h"
#include "record/Utf8MarcRecordClass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>

namespace vendral {
namespace {

enum Table { M2O, M2V, O2M, O2V, V2M, V2O };

std::string RandomText(std::mt19937& rng, bool withEscapes) {
    static const std::string_view pieces[] = {
        "\x1B", "s", "(B", "(N", "(2", "$1", "g", "b", "p", "(", "\x1F", "\x1F" "a", "a", "b", "c", "d", "1",
        "2", "+", "-", "(", ")", " ", "\x90", "\xA0", "\xAF", "\xBE", "\xBF", "\xC0", "\xC1", "\xC3", "\xC6",
        "\xC7", "\xCD", "\xD0", "\xDD", "\xDF", "\xE2", "\xE9", "\xF0", "\xFC", "\xFE", "\xFF", "\x80", "\x1E"};
    std::uniform_int_distribution<size_t> length(0, 40), pick(0, std::size(pieces) - 1);
    std::string s;
    for (size_t n = length(rng); n > 0; --n) {
        const std::string_view p = pieces[pick(rng)];
        if (!withEscapes && p == "\x1B") continue;
        s += p;
    }
    return s;
}

bool WellFormedUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const size_t n = c < 0x80 ? 1 : (c >= 0xC2 && c < 0xE0) ? 2 : (c >= 0xE0 && c < 0xF0) ? 3 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

std::string Translated(Utf8MarcRecordClass& r, RecordClassTestAccess& a, int table, std::string text,
                       bool pieces = false) {
    r.SetUpTranslation(table);
    bool changed = false;
    const std::string before = text;
    if (pieces)
        a.TranslateEscapedPieces(text, changed);
    else
        a.TranslateTextByTable(text, changed);
    EXPECT_EQ(changed, text != before);
    return text;
}

TEST(TableTranslationProperties, HoldForRandomTexts) {
    std::mt19937 rng(20261213);
    Utf8MarcRecordClass r;
    RecordClassTestAccess a(r);
    r.CharacterSetOut("M");
    for (int round = 0; round < 4000; ++round) {
        const std::string v = RandomText(rng, false);
        // A V text without escapes comes back from M or O unchanged.
        EXPECT_EQ(Translated(r, a, M2V, Translated(r, a, V2M, v)), v);
        EXPECT_EQ(Translated(r, a, O2V, Translated(r, a, V2O, v)), v);

        const std::string m = RandomText(rng, true);
        const auto escapes = [](const std::string& s) { return std::count(s.begin(), s.end(), '\x1B'); };
        // An 880 field keeps every escape (out of V it may gain some); M and
        // O share their octets.
        for (int table : {M2V, O2V})
            EXPECT_EQ(escapes(Translated(r, a, table, m, true)), escapes(m)) << table;
        for (int table : {V2M, V2O})
            EXPECT_GE(escapes(Translated(r, a, table, m, true)), escapes(m)) << table;
        EXPECT_EQ(Translated(r, a, M2O, m), m);
        EXPECT_EQ(Translated(r, a, O2M, m), m);
        // Once in V, a text goes out to M or O and comes back the same,
        // runs kept in other scripts included.
        const std::string intoV = Translated(r, a, M2V, m);
        EXPECT_LE(escapes(intoV), escapes(m));
        EXPECT_EQ(Translated(r, a, M2V, Translated(r, a, V2M, intoV)), intoV);
        const std::string oclcIntoV = Translated(r, a, O2V, m);
        EXPECT_EQ(Translated(r, a, O2V, Translated(r, a, V2O, oclcIntoV)), oclcIntoV);

        // The whole-text converter always gives UTF-8 without escapes.
        for (const char* set : {"M", "O", "V"}) {
            r.CharacterSetIn(set);
            std::string text = m;
            bool changed = false;
            a.Marc8TextToUtf8(text, changed);
            EXPECT_TRUE(WellFormedUtf8(text)) << set;
            EXPECT_EQ(text.find('\x1B'), std::string::npos) << set;
        }
        // Windows-1252 input in UTF-8 mode gives UTF-8; octets below 80 stay.
        r.CharacterSetOut("U");
        const std::string u = r.MsoftAscii2Marc(m);
        EXPECT_TRUE(WellFormedUtf8(u));
        r.CharacterSetOut("M");
        const std::string w = r.MsoftAscii2Marc(m);
        EXPECT_EQ(escapes(w), escapes(m) + 2 * (std::count(m.begin(), m.end(), '\xB2') +
                                                std::count(m.begin(), m.end(), '\xB3') +
                                                std::count(m.begin(), m.end(), '\xB9') +
                                                std::count(m.begin(), m.end(), '\xBA')));
        if (HasFailure()) {
            ADD_FAILURE() << "round " << round;
            return;
        }
    }
}

}  // namespace
}  // namespace vendral
