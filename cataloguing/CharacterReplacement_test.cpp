#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "record/TextTestSupport.h"
#include "record/Utf8MarcRecordClass.h"
#include "text/PrinterPage.h"
#include "text/StringHelpers.h"

namespace vendral {
namespace {

using testing::D;
using testing::Modes;

TEST(ReplaceCharacters, Cases) {
    struct Case {
        std::string in, remove, replacement;
        bool collapse;
        std::string out;
    } const cases[] = {
        {"a-b-c", "-", "", false, "abc"},
        {"a-b-c", "-", " ", false, "a b c"},
        {"a  b", "-", " ", true, "a b"},     // runs that were there before collapse too
        {"a  b", "-", "", true, "a  b"},     // only a one-blank replacement collapses
        {"a--b", "-", " ", false, "a  b"},
        {"a--b", "-", " ", true, "a b"},
        {"a  b", "", " ", true, "a  b"},     // nothing to remove: unchanged, no collapsing
        {"a  b", " ", " ", true, "a  b"},    // replacement equal to it: likewise
        {"aab", "ab", "b", false, "b"},      // the replacement completes the occurrence to its left
        {"aaab", "ab", "b", false, "b"},
        {"", "x", "y", false, ""},
        {"xyz", "xyzw", "", false, "xyz"},   // longer than the text: never matches
        {"abcabc", "abc", "X", false, "XX"},
        {"Smith, J.", ", ", " -- ", false, "Smith -- J."},
        {"a\x1F" "b", "\x1F", "$", false, "a$b"},
    };
    const Utf8MarcRecordClass r;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in + "|" + c.remove + "|" + c.replacement);
        EXPECT_EQ(r.ReplaceCharacters(c.in, c.remove, c.replacement, c.collapse), c.out);
    }
    EXPECT_EQ(r.ReplaceCharacters("a-b", "-"), "ab");
}

TEST(ReplaceCharacters, GrowingReplacementEnds) {
    const Utf8MarcRecordClass r;
    EXPECT_EQ(r.ReplaceCharacters("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(r.ReplaceCharacters(std::string(1000, 'a'), "a", "ab").size(), 2000u);
}

// A page whose width and text widths the test decides; the default
// fixed-pitch page comes back when the test ends.
class FakePrinter {
public:
    explicit FakePrinter(double pageWidth, double perOctet = 1.0) {
        platform::InstallPrinterPage({[pageWidth] { return pageWidth; },
                                      [this, perOctet](std::string_view t) {
                                          ++widthCalls;
                                          return perOctet * static_cast<double>(t.size());
                                      }});
    }
    ~FakePrinter() { platform::InstallPrinterPage({}); }
    int widthCalls = 0;
};

std::vector<std::string> Lines(const std::string& s) {
    std::vector<std::string> lines;
    size_t from = 0;
    for (size_t at; (at = s.find("\r\n", from)) != std::string::npos; from = at + 2)
        lines.push_back(s.substr(from, at - from));
    lines.push_back(s.substr(from));
    return lines;
}

TEST(BreakLongLinesForPrinter, ShortTextsThatFitStayWhole) {
    FakePrinter printer(1000);
    Modes m;
    for (auto* r : {&m.octet, &m.utf8}) {
        EXPECT_EQ(r->BreakLongLinesForPrinter(""), "");
        const std::string t149(149, 'x');
        EXPECT_EQ(r->BreakLongLinesForPrinter(t149), t149);
    }
}

TEST(BreakLongLinesForPrinter, LongTextsAlwaysBreak) {
    FakePrinter printer(1000);  // the page would hold them
    const Utf8MarcRecordClass r;
    const std::string t150(150, 'x');
    const auto lines = Lines(r.BreakLongLinesForPrinter(t150));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::string(60, 'x'));
    EXPECT_EQ(lines[1], "     " + std::string(90, 'x'));
}

TEST(BreakLongLinesForPrinter, BreaksAtTheHighestBreakCharacterThatFits) {
    FakePrinter printer(1000);
    const Utf8MarcRecordClass r;
    std::string t(200, 'x');
    t[119] = ' ';  // position 120
    const auto lines = Lines(r.BreakLongLinesForPrinter(t));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::string(119, 'x'));
    EXPECT_EQ(lines[1], "        " + std::string(80, 'x'));

    // Each break character, the delimiter among them, is dropped; a break
    // below position 40 is never taken.
    for (char c : {'\x1F', '|', '-', ' '}) {
        std::string u(200, 'y');
        u[30] = ' ';
        u[99] = c;
        const auto l = Lines(r.BreakLongLinesForPrinter(u));
        ASSERT_EQ(l.size(), 2u);
        EXPECT_EQ(l[0], u.substr(0, 99));
        EXPECT_EQ(l[1], "        " + u.substr(100));
    }
}

TEST(BreakLongLinesForPrinter, TheLeftPartMustFitThePage) {
    FakePrinter printer(100);  // 99 octets fit
    const Utf8MarcRecordClass r;
    std::string t(140, 'x');
    t[119] = ' ';  // too far right for the page
    t[79] = '-';
    const auto lines = Lines(r.BreakLongLinesForPrinter(t));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], t.substr(0, 79));
    EXPECT_EQ(lines[1], "        " + t.substr(80));
}

TEST(BreakLongLinesForPrinter, BlanksAroundTheRestAreTrimmed) {
    FakePrinter printer(1000);
    const Utf8MarcRecordClass r;
    std::string t = std::string(99, 'a') + "    " + std::string(60, 'b') + "   ";
    const auto lines = Lines(r.BreakLongLinesForPrinter(t));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], t.substr(0, 102));  // the last blank that qualifies is at 103
    EXPECT_EQ(lines[1], "        " + std::string(60, 'b'));
}

TEST(BreakLongLinesForPrinter, NarrowTextWiderThanThePage) {
    FakePrinter printer(10, 1.0);
    const Utf8MarcRecordClass r;
    // Shorter than 40 octets: written whole, then a line of the indent alone.
    EXPECT_EQ(r.BreakLongLinesForPrinter("abcdefghijklmnop"), "abcdefghijklmnop\r\n     ");
}

TEST(BreakLongLinesForPrinter, Utf8HardCutKeepsCharactersWhole) {
    FakePrinter printer(1000);
    Modes m;
    const std::string ascii(200, 'x');
    EXPECT_EQ(Lines(m.utf8.BreakLongLinesForPrinter(ascii))[0].size(), 59u);
    EXPECT_EQ(Lines(m.octet.BreakLongLinesForPrinter(ascii))[0].size(), 60u);

    // "é" over octets 59 and 60: the line ends before it.
    const std::string e = "\xC3\xA9";
    std::string t = std::string(58, 'x') + e + std::string(140, 'y');
    const auto lines = Lines(m.utf8.BreakLongLinesForPrinter(t));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::string(58, 'x'));
    EXPECT_EQ(lines[1].substr(0, 7), "     " + e);
}

TEST(BreakLongLinesForPrinter, EndsWhereTheLoopCouldNotProgress) {
    const std::string t(200, 'x');
    Modes m;
    {
        // Narrower than the indent, and no width at all.
        for (double width : {3.0, 0.0, -5.0}) {
            FakePrinter printer(width);
            for (auto* r : {&m.octet, &m.utf8}) {
                const std::string out = r->BreakLongLinesForPrinter(t);
                const auto lines = Lines(out);
                EXPECT_GE(lines.size(), 2u);
                // Octets: the indent that never fits, once. UTF-8: the hard
                // cut keeps the last character of a short rest for the next
                // line, which then goes out unbroken.
                EXPECT_EQ(lines.back(), r == &m.octet ? "     " : "     x");
                std::string joined;
                for (const auto& l : lines) joined += std::string(vendral::text::TrimBlanks(l));
                EXPECT_EQ(joined, t);
            }
        }
    }
    {
        // UTF-8 text whose first 60 octets hold no lead octet.
        FakePrinter printer(1000);
        const std::string cont(200, '\x80');
        const std::string out = m.utf8.BreakLongLinesForPrinter(cont);
        EXPECT_NE(out.find(cont), std::string::npos);
        const std::string led = "a" + cont;
        const auto lines = Lines(m.utf8.BreakLongLinesForPrinter(led));
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], led);
    }
}

TEST(BreakLongLinesForPrinter, DefaultPageIsFixedPitch) {
    const Utf8MarcRecordClass r;
    EXPECT_EQ(platform::PrinterPageWidth(), 80);
    EXPECT_EQ(platform::PrinterTextWidth("abc"), 3);
    const std::string t79(79, 'z');
    EXPECT_EQ(r.BreakLongLinesForPrinter(t79), t79);
    EXPECT_EQ(Lines(r.BreakLongLinesForPrinter(t79 + "z")).size(), 2u);
}

TEST(BreakLongLinesForPrinter, PrinterErrorsReachTheCaller) {
    platform::InstallPrinterPage({[]() -> double { throw std::runtime_error("no printer"); }, {}});
    const Utf8MarcRecordClass r;
    EXPECT_THROW(r.BreakLongLinesForPrinter("abc"), std::runtime_error);
    platform::InstallPrinterPage({});
}

}  // namespace
}  // namespace vendral
