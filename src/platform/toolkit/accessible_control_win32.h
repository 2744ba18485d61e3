#pragma once

#include <windows.h>

#include "platform/system_library_win32.h"
#include "platform/toolkit/control.h"

namespace quillmere::toolkit {

// Answers screen readers' requests (WM_GETOBJECT) for a control's accessible object: the
// system's own object for its window, with the role of the control's kind (check box, push
// button, link, text) and the states the system's object may not know (ticked, focused,
// a link). The system's library for it is loaded on the first request: most runs have no
// screen reader, and it is no system DLL every program loads.
class AccessibilityAnswers {
public:
    AccessibilityAnswers() = default;
    ~AccessibilityAnswers();
    AccessibilityAnswers(const AccessibilityAnswers&) = delete;
    AccessibilityAnswers& operator=(const AccessibilityAnswers&) = delete;

    // The reply to WM_GETOBJECT for the client area of a control's window; 0 lets the
    // window's default handling answer.
    [[nodiscard]] LRESULT Answer(HWND window, ControlKind kind, WPARAM flags, LPARAM objectId);

private:
    // The object handed out is marshalled to the screen reader's process, which needs COM
    // on the windows' thread: joined on the first request, left with the last window.
    bool joinedComApartment_ = false;
    platform::SystemLibrary oleacc_{L"oleacc.dll"};
};

}  // namespace quillmere::toolkit
