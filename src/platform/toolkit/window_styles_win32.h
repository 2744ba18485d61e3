#pragma once

#include <windows.h>

#include "platform/toolkit/control.h"
#include "platform/toolkit/dpi_scale.h"
#include "platform/toolkit/form.h"
#include "platform/toolkit/geometry.h"

namespace quillmere::toolkit {

// The screen's dots per inch as its device context gives them: the system's resolution.
[[nodiscard]] int ScreenDpi();

// A model colour as GDI takes it: negative values name system colours.
[[nodiscard]] COLORREF ToColorRef(Colour colour);

struct WindowStyle {
    DWORD style = 0;
    DWORD exStyle = 0;
};

// The frame of a form's top-level window, from its border style and border icons.
[[nodiscard]] WindowStyle FormWindowStyle(const Form& form);
// A child control's window style, with its visible, enabled and tab-stop state.
[[nodiscard]] WindowStyle ControlWindowStyle(const Control& control);
// The system window class that shows a control of this kind.
[[nodiscard]] const wchar_t* ControlWindowClass(ControlKind kind);
// The alignment bits of a label's style (SS_CENTER or unwrapped left text).
[[nodiscard]] DWORD LabelAlignmentStyle(bool centred);
inline constexpr DWORD kLabelAlignmentMask = SS_TYPEMASK;

}  // namespace quillmere::toolkit
