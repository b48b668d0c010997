#include <gtest/gtest.h>

#include <string>

#include "record/TextTestSupport.h"
#include "record/Utf8MarcRecordClass.h"

namespace vendral {
namespace {

using testing::Modes;
using R = Utf8MarcRecordClass;

TEST(NormalizeStandardNumber, ByTag) {
    struct Case {
        std::string tag, in, out;
    } const cases[] = {
        {"020", "0-306-40615-2 (pbk.)", "0306406152 PBK"},
        {"020", "  0306406152  :  $12.00 ", "0306406152 1200"},
        {"010", "   85-153773 //r86", "85153773 R86"},
        {"010", "sn 85-12345", "SN 8512345"},
        {"022", "0317-8471", "0317 8471"},
        {"022", "0317-847x (print)", "0317 847X PRINT"},
        {"022", "--0317--8471--", "0317 8471"},
        {"035", "(OCoLC)12345", "12345"},
        {"035", " (OCoLC) ocm12345 ", "OCM12345"},
        {"035", "(OCoLC12345", "(OCOLC12345"},  // no closing parenthesis: kept
        {"035", "ocm12345 (x)", "OCM12345 (X)"},
        {"245", "  The title  ", "The title"},
        {"20", " 0-306 ", "0-306"},                  // tags compare exactly
        {"020", "", ""},
    };
    Modes m;
    for (const auto* r : {&m.octet, &m.utf8}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.tag + " " + c.in);
            EXPECT_EQ(r->NormalizeStandardNumber(c.tag, c.in), c.out);
        }
    }
}

TEST(CheckISXN, Cases) {
    struct Case {
        std::string number;
        bool valid;
    } const cases[] = {
        {"0-306-40615-2", true},  {"0306406152", true},     {"0-306-40615-3", false},
        {"0317-8471", true},      {"2434-561X", true},      {"2434-561x", true},
        {"978-0-306-40615-7", true}, {"9780306406157", true}, {"978-0-306-40615-8", false},
        {"M-2306-7118-7", true},  {"m-2306-7118-7", true},  {"M-2306-7118-8", false},
        {"0 306 40615 2", false},  // a blank: wrong length
        {"030640615", false},     {"", false},              {"----", false},
        {"97803064061X7", false}, // a non-digit weighs 0 and the digit no longer fits
        {"97803064061X0", false},
        {"978030640615X", false}, // an EAN-13 check is never X
        {"X306406152", false},    // X only in the check place
        {"0-306-40615-?", false},
        {"1234567890123", false},
        {"1234567890128", true},  // any EAN-13 prefix
        {"M2306711", false},      // M decides whatever the length
        {"M230671180000", false},
    };
    Modes m;
    for (const auto* r : {&m.octet, &m.utf8}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.number);
            EXPECT_EQ(r->CheckISXN(c.number), c.valid);
        }
    }
}

TEST(ConvertISBN, Cases) {
    struct Case {
        std::string in, out;
    } const to13[] = {
        {"0-306-40615-2", "9780306406157"},
        {"0306406152 (pbk.)", "9780306406157 (pbk.)"},
        {"306406152", "9780306406157"},               // a Standard Book Number
        {"080442957x", "9780804429573"},              // lower-case check character
        {"0-8044-2957-x (v. 1)", "9780804429573 (v. 1)"},
        {"080442957X", "9780804429573"},
        {"30640615x", "9780306406157"},               // an SBN's check character
        {"030640615xy", "9780306406157y"},
        {"03064061x5", "03064061x5"},                 // x inside the number starts the qualifier
        {"12345", "12345"},
        {"1-2345 (set)", "12345 (set)"},
        {"9780306406157", "9780306406157"},
        {"", ""},
    };
    for (const auto& c : to13) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(R::ConvertISBN10To13(c.in), c.out);
    }
    const Case to10[] = {
        {"978-0-306-40615-7", "0306406152"},
        {"9780306406157 (pbk.)", "0306406152 (pbk.)"},
        {"979-10-90636-07-1", "979-10-90636-07-1"},   // no ISBN-10: unchanged, dashes and all
        {"978030640615", "978030640615"},             // too short
        {"9780804429573", "080442957X"},
        {"978-0-306-40615-0", "0306406152"},          // the check digit is made afresh
        {"", ""},
    };
    for (const auto& c : to10) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(R::ConvertISBN13To10(c.in), c.out);
    }
}

// Generated with python3-stdnum by tools/gen_standard_number_cases.py; the
// generator documents the rows where the library deliberately differs.
TEST(StandardNumbers, MatchStdnum) {
    struct Row {
        const char* number;
        bool valid;
        const char* isbn13;
        const char* isbn10;
    };
    static const Row rows[] = {
#include "cataloguing/testcases/StandardNumberCases.inc"
    };
    ASSERT_GE(std::size(rows), 4000u);
    const Utf8MarcRecordClass r;
    int checked = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.number);
        EXPECT_EQ(r.CheckISXN(row.number), row.valid);
        if (row.isbn13) {
            EXPECT_EQ(R::ConvertISBN10To13(row.number), row.isbn13);
        }
        if (row.isbn10) {
            EXPECT_EQ(R::ConvertISBN13To10(row.number), row.isbn10);
        }
        if (row.isbn13 || row.isbn10) ++checked;
        if (HasFailure()) break;
    }
    EXPECT_GE(checked, 2000);
}

}  // namespace
}  // namespace vendral
