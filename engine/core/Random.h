#pragma once
// Seeded random numbers (PCG32), identical on every machine for the same seed.
#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 0x853c49e6748fea9bULL) { Seed(seed); }
    void Seed(uint64_t seed) {
        state_ = 0;
        inc_ = (seed << 1u) | 1u;
        Next();
        state_ += seed;
        Next();
    }
    uint32_t Next() {
        uint64_t old = state_;
        state_ = old * 6364136223846793005ULL + inc_;
        auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        auto rot = static_cast<uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
    }
    // [0, 1)
    float Value() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }
    // [min, max) for integers, [min, max] for floats.
    int Range(int min, int max) {
        if (max <= min) return min;
        return min + static_cast<int>(Next() % static_cast<uint32_t>(max - min));
    }
    float Range(float min, float max) { return min + (max - min) * Value(); }

private:
    uint64_t state_ = 0, inc_ = 0;
};

}  // namespace engine
