#include "record/Utf8MarcRecordClass.h"

#include <gtest/gtest.h>

namespace vendral {

TEST(RecordState, NewObjectHoldsNoRecordAndWorksPerOctet) {
    Utf8MarcRecordClass r;
    EXPECT_EQ(r.MarcRecordIn(), "");
    EXPECT_EQ(r.CharacterEncodingScheme(), "");
    EXPECT_EQ(r.CharacterSetIn(), "V");
    EXPECT_EQ(r.CharacterSetOut(), "V");
    EXPECT_FALSE(r.Utf8Mode());
    EXPECT_FALSE(r.MarcRecordTranslated());
}

}  // namespace vendral
