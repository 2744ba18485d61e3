#include "platform/toolkit/display_resolution_win32.h"

#include "platform/toolkit/window_styles_win32.h"

namespace quillmere::toolkit {
namespace {

// Declared by the headers only for Windows 10 targets.
using GetDpiForWindowFunction = UINT WINAPI(HWND);
using GetDpiForSystemFunction = UINT WINAPI();
using AdjustWindowRectExForDpiFunction = BOOL WINAPI(RECT*, DWORD, BOOL, DWORD, UINT);

}  // namespace

std::optional<int> DisplayResolution::OfWindow(HWND window) {
    const auto getDpiForWindow = user32_.Find<GetDpiForWindowFunction>("GetDpiForWindow");
    const UINT dpi = getDpiForWindow != nullptr && window != nullptr ? getDpiForWindow(window) : 0;
    if (dpi == 0) return std::nullopt;
    return static_cast<int>(dpi);
}

int DisplayResolution::OfSystem() {
    const auto getDpiForSystem = user32_.Find<GetDpiForSystemFunction>("GetDpiForSystem");
    const UINT dpi = getDpiForSystem != nullptr ? getDpiForSystem() : 0;
    return dpi > 0 ? static_cast<int>(dpi) : ScreenDpi();
}

SIZE DisplayResolution::FrameSize(SIZE client, DWORD style, DWORD exStyle, int dpi) {
    RECT frame{0, 0, client.cx, client.cy};
    const auto adjustForDpi = user32_.Find<AdjustWindowRectExForDpiFunction>("AdjustWindowRectExForDpi");
    if (adjustForDpi == nullptr || !adjustForDpi(&frame, style, FALSE, exStyle, static_cast<UINT>(dpi))) {
        frame = {0, 0, client.cx, client.cy};
        ::AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    }
    return {frame.right - frame.left, frame.bottom - frame.top};
}

}  // namespace quillmere::toolkit
