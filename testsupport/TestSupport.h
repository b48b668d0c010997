// Paths the tests use: fixtures committed in testdata/, and the optional
// reference data beside the checkout, which users of the library do not get.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

namespace vendral::testing {

inline std::filesystem::path SourceDir() { return VENDRAL_SOURCE_DIR; }
inline std::filesystem::path TestDataDir() { return SourceDir() / "testdata"; }
inline std::filesystem::path SharedDir() { return VENDRAL_SHARED_DIR; }
inline bool HaveShared() { return std::filesystem::is_directory(SharedDir()); }

inline std::string ReadWholeFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace vendral::testing

// Skips the current test when the reference data beside the checkout is absent.
#define VENDRAL_REQUIRE_SHARED()                                             \
    do {                                                                     \
        if (!::vendral::testing::HaveShared())                               \
            GTEST_SKIP() << "../shared is not present";                      \
    } while (0)
