#pragma once

#include <windows.h>

#include <array>

#include "platform/system_library_win32.h"
#include "platform/toolkit/display_resolution_win32.h"
#include "platform/toolkit/font_cache_win32.h"
#include "platform/toolkit/window_system.h"
#include "platform/unique_handle_win32.h"

namespace quillmere::toolkit {

// The toolkit's window system on the real Windows API, and the program's message loop.
class Win32WindowSystem : public WindowSystem {
public:
    Win32WindowSystem();

    // Measured in the font the form's window draws with, at its resolution (a form without
    // windows yet: the system's), and scaled back to design pixels rounded up.
    Size MeasureText(const Form& on, const Font& font, std::wstring_view text) override;
    // Owned by the form's window when the form is bound.
    void ShowMessageBox(Form* owner, std::wstring_view text, std::wstring_view caption, MessageIcon icon) override;
    bool AskYesNo(Form* owner, std::wstring_view text, std::wstring_view caption) override;
    // The custom colours the user defines in the dialog are kept for the next opening.
    std::optional<Colour> ChooseColour(Form* owner, Colour initial) override;
    void PostQuit() override;
    bool HighContrast() const override;

    // Runs until a quit request arrives; returns its exit code. Tab and the space bar work
    // in every form as in a dialog, and every other key still reaches the focused control.
    int RunMessageLoop();

private:
    platform::UniqueMemoryDc measuringDc_;
    FontCache fonts_;
    DisplayResolution resolution_;
    std::array<COLORREF, 16> customColours_;
    platform::SystemLibrary commonDialogs_{L"comdlg32.dll"};
};

// Runs one message as the loop does: through the dialog keys of the active form, if it is
// one, else translated and dispatched.
void DispatchThroughActiveForm(MSG& message);

}  // namespace quillmere::toolkit
