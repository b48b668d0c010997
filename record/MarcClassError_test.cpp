/*
 * Throws the error, catches it as its std::runtime_error base and casts back, checking that code
 * 380, source MarcClass and the message all survive.
 */
#include "record/MarcClassError.h"

#include <gtest/gtest.h>

namespace vendral {

TEST(MarcClassError, CarriesCodeSourceAndText) {
    try {
        throw MarcClassError("Invalid value for CharacterSetIn property");
    } catch (const std::runtime_error& e) {
        const auto& err = dynamic_cast<const MarcClassError&>(e);
        EXPECT_EQ(err.code(), 380);
        EXPECT_STREQ(err.source(), "MarcClass");
        EXPECT_STREQ(err.what(), "Invalid value for CharacterSetIn property");
    }
}

}  // namespace vendral
