#pragma once

#include "platform/toolkit/control.h"
#include "platform/toolkit/form.h"
#include "platform/toolkit/geometry.h"

namespace quillmere::toolkit {

namespace colours {
// The system's colours by their index (COLOR_xxx), in the colour encoding: the binding asks
// the system for them as it draws, so they follow the theme.
inline constexpr Colour SystemColour(int index) {
    return static_cast<Colour>(0x80000000u | static_cast<unsigned>(index));
}
inline constexpr Colour kSystemWindow = SystemColour(5);      // COLOR_WINDOW
inline constexpr Colour kSystemWindowText = SystemColour(8);  // COLOR_WINDOWTEXT
inline constexpr Colour kSystemGreyText = SystemColour(17);   // COLOR_GRAYTEXT
inline constexpr Colour kSystemHotLight = SystemColour(26);   // COLOR_HOTLIGHT
}  // namespace colours

// What a form and its controls are drawn in. Normally the form's colour, each control's font
// colour and grey for a disabled control's text; while a high-contrast theme is on, the
// theme's colours instead: window text on the window colour, links in the hot-light colour,
// grey text for what is disabled. The form's own colour is kept for when the theme goes.
[[nodiscard]] Colour BackgroundColourOf(const Form& form, bool highContrast);
[[nodiscard]] Colour TextColourOf(const Control& control, bool highContrast);

}  // namespace quillmere::toolkit
