#pragma once

#include <optional>
#include <string_view>

namespace quillmere::testing {

// The main window's status lines are 10-point Arial: a 13-pixel em at 96 dots per inch. They
// start 21 pixels into the window's 447-pixel client area.
inline constexpr int kStatusLineEmPixels = 13;
inline constexpr int kStatusLineWidth = 447 - 21;

// A single line's width in pixels, in Arial with an em of emPixels: the sum of the glyphs'
// advances, rounded up once. Drawn, each advance is fitted to the pixel grid, which moves a
// line's width by a few pixels either way (a 60-letter status line came within 4 pixels of it
// in Arial's metric twin), not by half a pixel a glyph. The advances are Arial's, in units of
// 1/2048 em, for printable ASCII, the Russian alphabet and a few typographic marks; nullopt
// when the text has any other character.
[[nodiscard]] std::optional<int> ArialTextWidth(std::wstring_view text, int emPixels);

}  // namespace quillmere::testing
