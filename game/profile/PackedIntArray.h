#pragma once
// The stored form of the profile's id lists: standard Base64 (with "=" padding) of a
// type byte 1 followed by each 32-bit element, least significant byte first.
// [] is "AQ==", [0] is "AQAAAAA=", [0, 3] is "AQAAAAADAAAA".
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

class PackedIntArray {
public:
    static std::string Encode(const std::vector<int32_t>& values);

    enum class DecodeError { None, NotBase64, Corrupt, WrongType };
    struct Decoded {
        std::vector<int32_t> values;
        DecodeError error = DecodeError::None;
    };
    static Decoded Decode(const std::string& text);

    // Base64 of RFC 4648 with padding; decoding refuses anything else (line
    // breaks, missing padding, stray characters).
    static std::string Base64Encode(const std::vector<uint8_t>& bytes);
    static std::optional<std::vector<uint8_t>> Base64Decode(const std::string& text);
};

}  // namespace game
