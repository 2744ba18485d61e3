#pragma once

#include <cstdint>

namespace quillmere::toolkit {

enum class MouseButton { Left, Right, Middle };

// Modifier keys and buttons held during an event.
struct ShiftState {
    bool shift = false;
    bool control = false;
    bool alt = false;
    friend bool operator==(const ShiftState&, const ShiftState&) = default;
};

// Pointer position in the client coordinates of the control that raises the event.
struct MouseEvent {
    int x = 0;
    int y = 0;
    MouseButton button = MouseButton::Left;
    ShiftState shift;
};

namespace keys {
inline constexpr std::uint16_t kF1 = 112;
inline constexpr wchar_t kCtrlA = 1;
inline constexpr wchar_t kCtrlR = 18;
inline constexpr wchar_t kCtrlZ = 26;
inline constexpr wchar_t kSpace = 32;
}  // namespace keys

}  // namespace quillmere::toolkit
