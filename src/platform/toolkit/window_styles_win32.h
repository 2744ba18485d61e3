#pragma once

#include <windows.h>

#include "platform/toolkit/control.h"
#include "platform/toolkit/form.h"
#include "platform/toolkit/geometry.h"

namespace quillmere::toolkit {

inline constexpr int kDesignDpi = 96;

// The screen's dots per inch, as a program that is not DPI-aware sees them.
[[nodiscard]] int ScreenDpi();
[[nodiscard]] int ToDevicePixels(int designPixels, int dpi);
[[nodiscard]] int ToDesignPixels(int devicePixels, int dpi);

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
