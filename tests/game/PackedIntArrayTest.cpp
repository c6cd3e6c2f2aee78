/*
 * Pins the text form of PackedIntArray: Base64 over a leading byte 1 and then four little-endian
 * bytes for each value. Fixed texts are compared in both directions, so a change of format shows
 * up even if Encode and Decode still agree with each other.
 */
#include <gtest/gtest.h>

#include "game/profile/PackedIntArray.h"

using game::PackedIntArray;
using Error = PackedIntArray::DecodeError;

TEST(PackedIntArray, EncodesTheStoredForm) {
    struct Case {
        std::vector<int32_t> values;
        std::string text;
    };
    // An empty list is the leading byte alone; {0, 3} makes 1 + 8 = 9 bytes, hence 12 characters
    // and no padding.
    for (const Case& c : {Case{{}, "AQ=="}, Case{{0}, "AQAAAAA="}, Case{{0, 3}, "AQAAAAADAAAA"},
                          Case{{0, 0, 5}, "AQAAAAAAAAAABQAAAA=="}, Case{{-1}, "Af////8="}}) {
        EXPECT_EQ(PackedIntArray::Encode(c.values), c.text);
        auto d = PackedIntArray::Decode(c.text);
        EXPECT_EQ(d.error, Error::None) << c.text;
        EXPECT_EQ(d.values, c.values) << c.text;
    }
}

TEST(PackedIntArray, DecodeRejectsBadTexts) {
    struct Case {
        std::string text;
        Error error;
    };
    // Corrupt covers a missing leading byte and an incomplete value: the first text holds four
    // bytes, one short of a whole value.
    for (const Case& c :
         {Case{"AQAAAA==", Error::Corrupt}, Case{"", Error::Corrupt}, Case{"AAAAAAA=", Error::WrongType},
          Case{"AQ", Error::NotBase64}, Case{"A Q==", Error::NotBase64}, Case{"AQ==AQ==", Error::NotBase64},
          Case{"AQAAAAA=\n", Error::NotBase64}, Case{"A===", Error::NotBase64}}) {
        auto d = PackedIntArray::Decode(c.text);
        EXPECT_EQ(d.error, c.error) << '"' << c.text << '"';
        EXPECT_TRUE(d.values.empty());
    }
}

TEST(PackedIntArray, LargeValuesRoundTrip) {
    std::vector<int32_t> v{INT32_MIN, INT32_MAX, 0x01020304, 255, 256};
    auto d = PackedIntArray::Decode(PackedIntArray::Encode(v));
    EXPECT_EQ(d.values, v);
    // Little-endian on every host: 0x01020304 packs as 04 03 02 01.
    auto bytes = PackedIntArray::Base64Decode(PackedIntArray::Encode({0x01020304}));
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, (std::vector<uint8_t>{1, 4, 3, 2, 1}));
}
