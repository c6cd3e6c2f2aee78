#pragma once
// One fuzz target per loader of outside data. Built with clang and libFuzzer
// (-DSNOUT_FUZZ=ON) each is its own fuzzer; in every other build all of them link
// into fuzz_replay, which the test command runs over each target's corpus (seeds and
// the inputs that once broke a loader), so a regression shows in the normal and the
// sanitizer build alike.
//
//   SNOUT_FUZZ_TARGET(Skeleton) { ... data, size ...; return 0; }
//
// A loader must never crash, and a refusal must say why: FuzzCheck traps otherwise.
#include <cstddef>
#include <cstdint>
#include <string>

namespace snout_fuzz {
using Target = int (*)(const uint8_t* data, size_t size);
bool Register(const char* name, Target target);
inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}
inline void Check(bool ok) {
    if (!ok) __builtin_trap();
}
}  // namespace snout_fuzz

#ifdef SNOUT_LIBFUZZER
#define SNOUT_FUZZ_TARGET(name) extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
#else
#define SNOUT_FUZZ_TARGET(name)                                                                                  \
    static int FuzzTarget_##name(const uint8_t* data, size_t size);                                              \
    [[maybe_unused]] static const bool kFuzzRegistered_##name = snout_fuzz::Register(#name, &FuzzTarget_##name); \
    static int FuzzTarget_##name(const uint8_t* data, size_t size)
#endif
