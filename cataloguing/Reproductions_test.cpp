#include <gtest/gtest.h>

#include <string>

#include "record/TextTestSupport.h"
#include "record/Utf8MarcRecordClass.h"

namespace vendral {
namespace {

using testing::D;

TEST(Convert533Sfd7To539, Cases) {
    struct Case {
        std::string in, out;
    } const cases[] = {
        {"$7s1990    nyu|||", "$as$b1990$dnyu$e|$f|$g|"},
        {"s1990    nyu|||", "$as$b1990$dnyu$e|$f|$g|"},
        {"$7s19901995nyuabc", "$as$b1990$c1995$dnyu$ea$fb$gc"},
        {"$7s1990    nyu|||   ", "$as$b1990$dnyu$e|$f|$g|"},  // trailing blanks after the code
        {"abc", "$aa"},
        {"s", "$as"},
        {"s199", "$as"},                    // 4 or less: $a only
        {"s1990", "$as$b1990"},
        {"s1990 199", "$as$b1990"},         // $c too short
        {"s1990 1995", "$as$b1990"},        // $c partly blank: left out
        {"s19901995n", "$as$b1990$c1995"},
        {"s19901995nyu", "$as$b1990$c1995$dnyu"},
        {"s19901995ny ", "$as$b1990$c1995"},
        {" 1990", "$b1990"},
        {"$7", ""},
        {"$", ""},
        {"", ""},
        {"s19901995nyuabcdef", "$as$b1990$c1995$dnyu$ea$fb$gc"},
    };
    const Utf8MarcRecordClass r;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(r.Convert533Sfd7To539(D(c.in)), D(c.out));
    }
}

TEST(Convert539To533Sfd7, Cases) {
    struct Case {
        std::string in, out;
    } const cases[] = {
        {"$as$b1990$dnyu$e|$f|$g|", "s1990    nyu|||"},
        {"$b199", " 199|          "},
        {"s1990", "s              "},  // no delimiter: all of it is $a
        {"$as$b1990$b2000", "s2000          "},  // the last one wins
        {"$as  $b19  ", "s19||          "},
        {"$b", " ||||          "},
        {"$x1$as", "s              "},
        {"$a$bxyz12$c1995$dnyuzz", "|xyz11995nyu   "},
        {"", "|              "},  // an empty $a
        {"$", "               "},
    };
    const Utf8MarcRecordClass r;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(r.Convert539To533Sfd7(D(c.in)), D(c.out));
    }
}

TEST(Reproduction533And539, RoundTripsOnFullWidthData) {
    const Utf8MarcRecordClass r;
    for (const std::string data : {"s19901995nyuabc", "b20012002xxkn|n", "m1980    fre|||", "r||||||||ena|||"}) {
        SCOPED_TRACE(data);
        const std::string the539 = r.Convert533Sfd7To539(D("$7") + data);
        // Every element of full width survives both ways; a blank one comes back blank.
        EXPECT_EQ(r.Convert539To533Sfd7(the539), data);
        EXPECT_EQ(r.Convert533Sfd7To539(r.Convert539To533Sfd7(the539)), the539);
    }
}

}  // namespace
}  // namespace vendral
