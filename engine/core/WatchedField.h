#pragma once
// A component field that notes every change in a count shared by its kind, so a system
// that mirrors many such fields (the physics world's bodies and colliders) compares them
// with what it built only when the count moved since it last looked.
//
// Reads see a const T (by conversion, Get() or ->); writes go through assignment, or,
// for the type registry's field writes (prefabs, animation clips), through WriteAddress(),
// which counts a change before it hands the address out. No write can pass unnoticed:
// there is no other way to the value.
//
// `Kind` is a type with a static `void Changed()`, such as a FieldChangeCount.
#include <cstdint>
#include <type_traits>
#include <utility>

namespace engine {

// The count a kind of watched field moves on every change: `struct MyChanges :
// FieldChangeCount<MyChanges> {};` gives the kind a count of its own.
template <class Tag>
struct FieldChangeCount {
    static uint64_t Count() { return count_; }
    static void Changed() { ++count_; }

private:
    static inline uint64_t count_ = 0;
};

template <class T, class Kind>
class WatchedField {
public:
    using ValueType = T;

    WatchedField() = default;
    WatchedField(T value) : value_(std::move(value)) {}  // NOLINT: holds a T as a T would
    WatchedField(const WatchedField& other) : value_(other.value_) {}
    WatchedField& operator=(const WatchedField& other) { return *this = other.value_; }

    // The same value again (==) is no change: a mirror that compares would see none.
    WatchedField& operator=(const T& value) {
        const bool changed = !(value_ == value);
        value_ = value;
        if (changed) Kind::Changed();
        return *this;
    }
    WatchedField& operator=(T&& value) {
        const bool changed = !(value_ == value);
        value_ = std::move(value);
        if (changed) Kind::Changed();
        return *this;
    }

    operator const T&() const { return value_; }  // NOLINT: reads as a T
    const T& Get() const { return value_; }
    const T* operator->() const { return &value_; }

    // Templates (a vector's ==) see no conversions: compared as their values.
    friend bool operator==(const WatchedField& a, const T& b) { return a.value_ == b; }
    friend bool operator==(const WatchedField& a, const WatchedField& b) { return a.value_ == b.value_; }

    // The address for a write by reflection; counted as a change.
    T* WriteAddress() {
        Kind::Changed();
        return &value_;
    }

private:
    T value_{};
};

template <class T>
struct IsWatchedField : std::false_type {};
template <class T, class Kind>
struct IsWatchedField<WatchedField<T, Kind>> : std::true_type {};

}  // namespace engine
