// The local clock, behind one replaceable function so that what stamps a
// record with the date (field 005, the date entered of an 008) can be made
// repeatable. The default reads the system clock.
#pragma once

#include <string>

namespace vendral::text {

struct ClockTime {
    int Year = 0;    // four digits
    int Month = 0;   // 1-12
    int Day = 0;     // 1-31
    int Hour = 0;    // 0-23
    int Minute = 0;
    int Second = 0;
};

using ClockSource = ClockTime (*)();

// Replaces the clock; nullptr puts the system clock back.
void InstallClock(ClockSource source) noexcept;

ClockTime Now();

// "yyyymmddhhnnss": year, month, day, hours, minutes, seconds, zero-padded.
std::string ClockStamp(const ClockTime& t);

}  // namespace vendral::text
