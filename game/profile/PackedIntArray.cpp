/*
 * Packs a list of integers into bytes, then into Base64 text, and unpacks it again. Encode()
 * writes the type byte and the elements and passes them to Base64Encode(). Decode() reverses the
 * two stages and reports the stage that failed, leaving the values empty. Both directions must
 * agree on the byte order and on the type byte, or stored lists become unreadable.
 */
#include "game/profile/PackedIntArray.h"

namespace game {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of kAlphabet; -1 marks every other character, "=" included, so padding has to be
// handled before this is called.
int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
}  // namespace

std::string PackedIntArray::Base64Encode(const std::vector<uint8_t>& bytes) {
    std::string out;
    // Each started group of three bytes takes four characters: 4 bytes give 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Written as i + 3 <= size because size - 3 would wrap round for lists shorter than three
    // bytes.
    for (; i + 3 <= bytes.size(); i += 3) {
        uint32_t v = (uint32_t(bytes[i]) << 16) | (uint32_t(bytes[i + 1]) << 8) | bytes[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    size_t rest = bytes.size() - i;
    // One leftover byte fills two characters, the second with four zero bits at its end; two
    // leftover bytes fill three.
    if (rest == 1) {
        uint32_t v = uint32_t(bytes[i]) << 16;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        uint32_t v = (uint32_t(bytes[i]) << 16) | (uint32_t(bytes[i + 1]) << 8);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

// Empty text is valid and gives an empty vector, not nullopt.
std::optional<std::vector<uint8_t>> PackedIntArray::Base64Decode(const std::string& text) {
    std::vector<uint8_t> out;
    if (text.size() % 4 != 0) return std::nullopt;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        int s[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            char c = text[i + k];
            // Padding counts only in the last two places of the last group; elsewhere "=" falls
            // through to Sextet and is refused.
            if (c == '=' && last && k >= 2) {
                s[k] = 0;
                ++pad;
                continue;
            }
            if (pad) return std::nullopt;  // data after padding
            s[k] = Sextet(c);
            if (s[k] < 0) return std::nullopt;
        }
        uint32_t v = (uint32_t(s[0]) << 18) | (uint32_t(s[1]) << 12) | (uint32_t(s[2]) << 6) | uint32_t(s[3]);
        out.push_back(static_cast<uint8_t>(v >> 16));
        // Each "=" stands for one byte less: "AQ==" gives the single byte 1.
        if (pad < 2) out.push_back(static_cast<uint8_t>(v >> 8));
        if (pad < 1) out.push_back(static_cast<uint8_t>(v));
    }
    return out;
}

std::string PackedIntArray::Encode(const std::vector<int32_t>& values) {
    std::vector<uint8_t> b(1 + 4 * values.size());
    b[0] = 1;
    for (size_t i = 0; i < values.size(); ++i) {
        // Shifting the unsigned form keeps negatives exact: -1 becomes four bytes of 255, and 3
        // becomes 3, 0, 0, 0.
        auto u = static_cast<uint32_t>(values[i]);
        for (int k = 0; k < 4; ++k) b[1 + 4 * i + k] = static_cast<uint8_t>(u >> (8 * k));
    }
    return Base64Encode(b);
}

PackedIntArray::Decoded PackedIntArray::Decode(const std::string& text) {
    Decoded d;
    auto bytes = Base64Decode(text);
    if (!bytes) {
        d.error = DecodeError::NotBase64;
        return d;
    }
    const auto& b = *bytes;
    // The empty test comes first, as size - 1 would wrap and b[0] would not exist. One byte is an
    // empty list, five are one element.
    if (b.empty() || (b.size() - 1) % 4 != 0) {
        d.error = DecodeError::Corrupt;
        return d;
    }
    if (b[0] != 1) {
        d.error = DecodeError::WrongType;
        return d;
    }
    size_t n = (b.size() - 1) / 4;
    d.values.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        uint32_t u = 0;
        for (int k = 0; k < 4; ++k) u |= uint32_t(b[1 + 4 * i + k]) << (8 * k);
        d.values.push_back(static_cast<int32_t>(u));
    }
    return d;
}

}  // namespace game
