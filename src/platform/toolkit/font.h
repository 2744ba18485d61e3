#pragma once

#include <string>

#include "platform/toolkit/geometry.h"

namespace quillmere::toolkit {

struct Font {
    std::wstring name = L"Tahoma";
    int height = -12;  // pixels; negative: the character height without internal leading
    Colour colour = colours::kBlack;

    // The height of a point size at 96 dots per inch, rounded as Windows rounds it.
    static constexpr int HeightForPoints(int points) { return -((points * 96 + 36) / 72); }

    friend bool operator==(const Font&, const Font&) = default;
};

}  // namespace quillmere::toolkit
