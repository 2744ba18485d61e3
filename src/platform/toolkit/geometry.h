#pragma once

#include <cstdint>

namespace quillmere::toolkit {

// Positions and sizes in design pixels (96 dots per inch); the binding scales them.
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool Contains(int x, int y) const { return x >= left && y >= top && x < left + width && y < top + height; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// A colour in the 32-bit encoding of the colour file: 0x00BBGGRR for a plain RGB colour.
// Negative values name system colours (0x80000000 | COLOR_xxx).
using Colour = std::int32_t;

namespace colours {
inline constexpr Colour kBlack = 0x000000;
inline constexpr Colour kWhite = 0xFFFFFF;
inline constexpr Colour kNavy = 0x800000;
inline constexpr Colour kRed = 0x0000FF;
}  // namespace colours

}  // namespace quillmere::toolkit
