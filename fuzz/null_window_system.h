#pragma once

#include <optional>
#include <string_view>

#include "platform/toolkit/window_system.h"

namespace quillmere::fuzz {

// Forms and controls as plain objects: nothing is measured or shown.
class NullWindowSystem final : public toolkit::WindowSystem {
public:
    toolkit::Size MeasureText(const toolkit::Form&, const toolkit::Font&, std::wstring_view) override { return {}; }
    void ShowMessageBox(toolkit::Form*, std::wstring_view, std::wstring_view, toolkit::MessageIcon) override {}
    std::optional<toolkit::Colour> ChooseColour(toolkit::Form*, toolkit::Colour) override { return std::nullopt; }
    void PostQuit() override {}
};

}  // namespace quillmere::fuzz
