/*
 * Supplies the local time through a replaceable function pointer and formats a time as a
 * fourteen-digit stamp. Now asks the installed source first, so InstallClock must run before the
 * stamps it should affect.
 */
#include "text/Clock.h"

#include <cstdio>
#include <ctime>

namespace vendral::text {

namespace {

ClockTime SystemClock() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // When the local time cannot be had, an all-zero time is returned, which ClockStamp turns into
    // fourteen zeros.
    if (!localtime_r(&now, &local)) return ClockTime{};
    return ClockTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                     local.tm_hour,        local.tm_min,     local.tm_sec};
}

ClockSource installed = nullptr;

}  // namespace

void InstallClock(ClockSource source) noexcept { installed = source; }

ClockTime Now() { return installed ? installed() : SystemClock(); }

std::string ClockStamp(const ClockTime& t) {
    // Each part is brought into its width so that a strange clock cannot
    // lengthen the stamp.
    auto wrap = [](int v, int modulus) { return ((v % modulus) + modulus) % modulus; };
    char text[16];
    // Each part is reduced into its own range first: Year 123456 gives "3456" and Month -1 gives
    // "99".
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", wrap(t.Year, 10000),
                  wrap(t.Month, 100), wrap(t.Day, 100), wrap(t.Hour, 100), wrap(t.Minute, 100),
                  wrap(t.Second, 100));
    return text;
}

}  // namespace vendral::text
