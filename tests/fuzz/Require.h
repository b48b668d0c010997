// Shared by the fuzz targets: the property check, and the choices of
// object setup that several targets draw from their input.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>

namespace vendral::fuzz {

// A broken property stops the run with its name, so that libFuzzer keeps
// the input.
inline void Require(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}

// One of the character sets a record can be written in, picked by the input.
inline const char* OutputSet(FuzzedDataProvider& in) {
    static const char* const kSets[] = {"V", "M", "O", "U"};
    return kSets[in.ConsumeIntegralInRange<int>(0, 3)];
}

}  // namespace vendral::fuzz
