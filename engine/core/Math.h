/*
 * Small value types with inline arithmetic and no shared state. Angles go in and out in degrees
 * and become radians next to the trigonometric calls. Rotations are meant to be unit quaternions:
 * AxisAngle and the Euler builders make them, the product chains them, Rotate applies them to a
 * vector and EulerAngles turns them back into degrees. Interpolation factors are not clamped, so a
 * caller that needs 0 to 1 applies Clamp01 first.
 */
#pragma once
// Small vector, quaternion and colour types shared by every module.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float xx, float yy) : x(xx), y(yy) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // A zero divisor gives infinities or NaN, so test it before dividing.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    // Spares the square root when comparing lengths: {3, 4} gives 25, to be held against a squared
    // radius.
    constexpr float SqrLength() const { return x * x + y * y; }
    // Zero for vectors too short to have a direction, as the game's steering expects.
    Vec2 Normalized() const {
        float l = Length();
        // {3, 4} has length 5 and gives {0.6, 0.8}. A NaN length fails the comparison as well and
        // gives zero.
        return l > 1e-5f ? Vec2{x / l, y / l} : Vec2{};
    }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    // t = 1.5 runs past b: from {0, 0} to {10, 0} it gives {15, 0}.
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float xx, float yy, float zz = 0) : x(xx), y(yy), z(zz) {}
    // Implicit, so a Vec2 can be passed where a Vec3 is expected and lands at z = 0.
    constexpr Vec3(Vec2 v, float zz = 0) : x(v.x), y(v.y), z(zz) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vec3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 XY() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec3 Normalized() const {
        float l = Length();
        return l > 1e-5f ? Vec3{x / l, y / l, z / l} : Vec3{};
    }
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Swapping the arguments flips the sign: {1, 0, 0} with {0, 1, 0} gives {0, 0, 1}, the other
    // way round {0, 0, -1}.
    static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
};
constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    // Compares components, not rotations: q and -q turn a vector the same way but are unequal.
    constexpr bool operator==(const Quat&) const = default;
    static constexpr Quat Identity() { return {}; }
    // a * b turns by b first and then by a, so the factors can't be swapped freely.
    constexpr Quat operator*(Quat q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    constexpr Quat Inverse() const { return {-x, -y, -z, w}; }  // unit quaternions only
    // Needs a unit quaternion. For 90 degrees about z, u is {0, 0, 0.707} and w is 0.707; v = {1,
    // 0, 0} gives t = {0, 1.414, 0}, and v + {0, 1, 0} + {-1, 0, 0} is {0, 1, 0}.
    Vec3 Rotate(Vec3 v) const {
        Vec3 u{x, y, z};
        Vec3 t = Vec3::Cross(u, v) * 2.0f;
        return v + t * w + Vec3::Cross(u, t);
    }
    // The axis may have any length above 1e-5. A shorter one normalizes to zero and leaves just w,
    // which in general is no unit quaternion.
    static Quat AxisAngle(Vec3 axis, float degrees) {
        Vec3 a = axis.Normalized();
        float h = degrees * kDeg2Rad * 0.5f;
        float s = std::sin(h);
        return {a.x * s, a.y * s, a.z * s, std::cos(h)};
    }
    // Euler angles in degrees, applied z, then x, then y (the usual game-engine order).
    static Quat Euler(Vec3 deg) {
        return AxisAngle({0, 1, 0}, deg.y) * AxisAngle({1, 0, 0}, deg.x) * AxisAngle({0, 0, 1}, deg.z);
    }
    static Quat Euler(float x, float y, float z) { return Euler(Vec3{x, y, z}); }
    // Euler({0, 0, degrees}) bit for bit for every finite angle, without the sines,
    // cosines and products of the turns about y and x by +0 (they make exactly the
    // identity). Its product with the turn about z leaves x and y +0 and z the sine plus +0
    // (so +0 for -0); w is the cosine, never a zero for a finite angle.
    static Quat AboutZ(float degrees) {
        // Keep this expression the same as in AxisAngle: another grouping of the factors can round
        // differently and break the bit-for-bit match.
        const float h = degrees * kDeg2Rad * 0.5f;
        return {0.0f, 0.0f, std::sin(h) + 0.0f, std::cos(h)};
    }
    Vec3 EulerAngles() const;
    // Rotation about z only, turning the x axis onto dir.
    static Quat FromToX(Vec2 dir) { return AxisAngle({0, 0, 1}, std::atan2(dir.y, dir.x) * kRad2Deg); }
    // Brings a product back to unit length after rounding drift, as Rotate and Inverse need.
    // Unlike the vectors it has no small threshold: a length of zero gives the identity.
    Quat Normalized() const {
        float l = std::sqrt(x * x + y * y + z * z + w * w);
        return l > 0 ? Quat{x / l, y / l, z / l, w / l} : Identity();
    }
};

inline Vec3 Quat::EulerAngles() const {
    // Inverse of Euler(): R = Ry * Rx * Rz.
    float sinx = 2.0f * (w * x - y * z);
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    sinx = std::clamp(sinx, -1.0f, 1.0f);
    float ex = std::asin(sinx);
    float ey, ez;
    // Near x = +-90 degrees (beyond about 89.2) y and z turn about the same axis and can't be told
    // apart. The other branch sets z to 0 and gives y the whole turn: Euler(90, 30, 10) reads back
    // as about {90, 20, 0}.
    if (std::fabs(sinx) < 0.9999f) {
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    } else {
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        ez = 0;
    }
    // fmod keeps the sign, so negative angles are lifted by a full turn: -30 becomes 330, and 370
    // becomes 10.
    auto wrap = [](float d) {
        d = std::fmod(d, 360.0f);
        return d < 0 ? d + 360.0f : d;
    };
    return {wrap(ex * kRad2Deg), wrap(ey * kRad2Deg), wrap(ez * kRad2Deg)};
}

// Defaults to opaque white, which leaves the other factor unchanged in a product.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Lerp(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // "#rrggbb" or "#rrggbbaa"; returns false on anything else.
    static bool FromHex(const char* text, Color& out);
};

// Writes out only after all digits have parsed, so a failed call leaves the caller's colour as it
// was. "#ff8000" gives the bytes 255, 128, 0 and 255, hence about {1, 0.502, 0, 1}.
inline bool Color::FromHex(const char* text, Color& out) {
    if (!text || text[0] != '#') return false;
    // Alpha starts at 255 so that the six-digit form comes out opaque.
    unsigned v[4] = {0, 0, 0, 255};
    int n = 0;
    // The length is settled before digits are read, so the loop below can't run past the
    // terminator.
    for (const char* p = text + 1; *p; ++p) ++n;
    if (n != 6 && n != 8) return false;
    for (int i = 0; i < n / 2; ++i) {
        unsigned byte = 0;
        for (int k = 0; k < 2; ++k) {
            char c = text[1 + i * 2 + k];
            unsigned d;
            if (c >= '0' && c <= '9')
                d = unsigned(c - '0');
            else if (c >= 'a' && c <= 'f')
                d = unsigned(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                d = unsigned(c - 'A' + 10);
            else
                return false;
            byte = byte * 16 + d;
        }
        v[i] = byte;
    }
    out = {float(v[0]) / 255.0f, float(v[1]) / 255.0f, float(v[2]) / 255.0f, float(v[3]) / 255.0f};
    return true;
}

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace engine
