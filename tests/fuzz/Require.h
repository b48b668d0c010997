// The fuzz targets' property check: a broken property stops the run with
// its name, so that libFuzzer keeps the input.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace vendral::fuzz {

inline void Require(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}

}  // namespace vendral::fuzz
