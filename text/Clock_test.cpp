/*
 * Checks that ClockStamp keeps fourteen digits even for parts out of range, and that an installed
 * clock replaces the system clock until nullptr restores it.
 */
#include <gtest/gtest.h>

#include "text/Clock.h"

namespace vendral::text {
namespace {

ClockTime EarlyMorning() { return ClockTime{2007, 1, 2, 3, 4, 5}; }

TEST(Clock, StampsAreFourteenDigits) {
    EXPECT_EQ(ClockStamp(ClockTime{2007, 1, 2, 3, 4, 5}), "20070102030405");
    EXPECT_EQ(ClockStamp(ClockTime{1999, 12, 31, 23, 59, 59}), "19991231235959");
    // A clock out of range still gives fourteen digits.
    EXPECT_EQ(ClockStamp(ClockTime{123456, -1, 100, 0, 0, 0}).size(), 14u);
}

TEST(Clock, AnInstalledClockReplacesTheSystemClock) {
    InstallClock(&EarlyMorning);
    EXPECT_EQ(ClockStamp(Now()), "20070102030405");
    // The installed pointer is global, so it is put back here and later tests in the process see
    // the real clock.
    InstallClock(nullptr);
    const ClockTime t = Now();
    EXPECT_GE(t.Year, 2000);
    EXPECT_GE(t.Month, 1);
    EXPECT_LE(t.Month, 12);
}

}  // namespace
}  // namespace vendral::text
