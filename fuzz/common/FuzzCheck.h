// What every fuzz target needs besides the code under test: its input as text, and a way to
// turn a broken promise into a crash that libFuzzer reports together with the input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace varnok_fuzz {

inline void fuzzCheck(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "varnok-fuzz: broken promise: %s\n", what);
    std::abort();
}

inline std::string bytesOf(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace varnok_fuzz
