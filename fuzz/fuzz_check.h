#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// A broken invariant stops the fuzzer like a crash, so the input is kept as an artifact.
#define FUZZ_CHECK(condition)                                                                       \
    do {                                                                                            \
        if (!(condition)) {                                                                         \
            std::fprintf(stderr, "invariant failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
            std::abort();                                                                           \
        }                                                                                           \
    } while (false)

#define FUZZ_FAIL(why)                                                                   \
    do {                                                                                 \
        std::fprintf(stderr, "invariant failed: %s (%s:%d)\n", why, __FILE__, __LINE__); \
        std::abort();                                                                    \
    } while (false)

namespace quillmere::fuzz {

inline std::vector<std::uint8_t> Bytes(const std::uint8_t* data, std::size_t size) {
    return std::vector<std::uint8_t>(data, data + size);
}

}  // namespace quillmere::fuzz
