// Helpers for the tests of the record's text rules.
#pragma once

#include <initializer_list>
#include <string>

#include "record/Utf8MarcRecordClass.h"

namespace vendral::testing {

// Fixtures write the subfield delimiter as "$" for readability.
inline std::string D(std::string s) {
    for (char& c : s)
        if (c == '$') c = '\x1F';
    return s;
}

inline std::string Oct(std::initializer_list<int> codes) {
    std::string s;
    for (int c : codes) s.push_back(static_cast<char>(c));
    return s;
}

// "é" as UTF-8.
inline const std::string kE = "\xC3\xA9";

// One record per mode; the helpers read the mode at every call.
struct Modes {
    Utf8MarcRecordClass octet, utf8;
    Modes() { utf8.CharacterSetOut("U"); }
};

}  // namespace vendral::testing
