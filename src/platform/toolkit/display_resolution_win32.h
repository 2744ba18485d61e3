#pragma once

#include <windows.h>

#include <optional>

#include "platform/system_library_win32.h"

namespace quillmere::toolkit {

// The resolution windows are shown at. From Windows 10 on each window has that of its
// monitor; the functions that tell it are looked up when asked (Windows 7 and 8.1 lack
// them), and without them every window has the system's, which the screen's device
// context gives.
class DisplayResolution {
public:
    // The dots per inch of the monitor the window is on; nullopt where the system cannot
    // tell (before Windows 10), and every window has the system's until told otherwise.
    [[nodiscard]] std::optional<int> OfWindow(HWND window);
    // The dots per inch of the primary monitor as the program started: where a window
    // not yet made will most likely show.
    [[nodiscard]] int OfSystem();
    // The outer size of a window whose client area has the given device size, with the
    // frame the system draws at `dpi`.
    [[nodiscard]] SIZE FrameSize(SIZE client, DWORD style, DWORD exStyle, int dpi);

private:
    platform::SystemLibrary user32_{L"user32.dll"};
};

}  // namespace quillmere::toolkit
