// For tests: whether a text decodes as Windows-1252, through the C library's
// own converter, so that the check does not share our idea of the code page.
#pragma once

#include <iconv.h>

#include <string>

namespace vendral::display::testing {

// The five octets Windows-1252 leaves undefined.
inline bool HasUndefinedCp1252Octet(const std::string& s) {
    for (unsigned char c : s)
        if (c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D) return true;
    return false;
}

inline bool Cp1252DecoderAvailable() {
    iconv_t cd = iconv_open("UTF-8", "CP1252");
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    iconv_close(cd);
    return true;
}

// Every octet decodes; the undefined octets are checked as well, in case the
// converter at hand passes them through.
inline bool IsValidCp1252(const std::string& s) {
    if (HasUndefinedCp1252Octet(s)) return false;
    iconv_t cd = iconv_open("UTF-8", "CP1252");
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    std::string in = s;
    std::string out(in.size() * 4 + 4, '\0');
    char* inPtr = in.data();
    size_t inLeft = in.size();
    char* outPtr = out.data();
    size_t outLeft = out.size();
    const size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    return done != static_cast<size_t>(-1) && inLeft == 0;
}

}  // namespace vendral::display::testing
