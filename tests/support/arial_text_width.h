#pragma once

#include <optional>
#include <string_view>

namespace quillmere::testing {

// An upper estimate of a single line's width in pixels, in Arial with a 12-pixel em (the
// main window's 9-point font at 96 dots per inch): each glyph's advance rounded up to a whole
// pixel. The advances are Arial's, in units of 1/2048 em, for printable ASCII, the Russian
// alphabet and a few typographic marks; nullopt when the text has any other character.
[[nodiscard]] std::optional<int> ArialTextWidth(std::wstring_view text);

}  // namespace quillmere::testing
