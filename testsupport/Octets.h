// Octet strings written as lists of octet values, for tests of text that is
// not (or not only) printable ASCII.
#pragma once

#include <initializer_list>
#include <string>

namespace vendral::testing {

inline std::string Octets(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s.push_back(static_cast<char>(v));
    return s;
}

}  // namespace vendral::testing
