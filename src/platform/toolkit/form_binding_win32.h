#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/toolkit/accessible_control_win32.h"
#include "platform/toolkit/control.h"
#include "platform/toolkit/display_resolution_win32.h"
#include "platform/toolkit/font_cache_win32.h"
#include "platform/toolkit/form.h"
#include "platform/toolkit/peer.h"
#include "platform/unique_handle_win32.h"

namespace quillmere::toolkit {

struct WindowHandleTraits {
    using Handle = HWND;
    static Handle Empty() noexcept { return nullptr; }
    static void Close(Handle handle) noexcept { ::DestroyWindow(handle); }
};
using UniqueWindow = platform::UniqueHandle<WindowHandleTraits>;

// The real windows of one form: a top-level window and one child per control, which
// mirror the model and feed the user's input back into it. It owns the windows, fonts and
// brush; destroying it detaches the model and destroys the windows, so it must go before
// its form does. Create a form's binding once its controls exist; the form's model may
// already have changed, the windows start from its current state. The model is laid out in
// design pixels (96 dpi); the windows show it scaled to the resolution of their monitor,
// and follow it when the window moves to a monitor of another resolution.
class FormBinding final : public Peer {
public:
    explicit FormBinding(Form& form);
    ~FormBinding() override;
    FormBinding(const FormBinding&) = delete;
    FormBinding& operator=(const FormBinding&) = delete;

    void Sync(Change what) override;

    [[nodiscard]] HWND Window() const { return window_.Get(); }
    // The child window of one of this form's controls; null for any other control.
    [[nodiscard]] HWND WindowOf(const Control& control) const;
    // The colour the form's background brush paints.
    [[nodiscard]] COLORREF BackgroundColour() const { return backgroundColour_; }
    // The dots per inch the windows are shown at.
    [[nodiscard]] int Dpi() const { return dpi_; }

    // The window bound to a form; null for null or a form without a binding.
    [[nodiscard]] static HWND WindowOf(const Form* form);
    // Whether a window is the top-level window of a bound form.
    [[nodiscard]] static bool IsFormWindow(HWND window);
    // The dots per inch a bound form's windows are shown at; nullopt for a form without windows.
    [[nodiscard]] static std::optional<int> DpiOf(const Form& form);

private:
    class ControlPeer;

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK ControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR subclassId,
                                        DWORD_PTR peer);

    void CreateFormWindow();
    void AddSystemMenuCommands();
    void ShowSystemMenuCommandStates(HMENU menu);
    void ShowSystemMenuCommandCaptions();
    // True when the command was one of the form's own.
    bool HandleSystemCommand(WPARAM command);
    void CreateControlWindows();
    void CreateControlWindow(Control& control);

    LRESULT HandleFormMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleControlMessage(ControlPeer& peer, UINT message, WPARAM wParam, LPARAM lParam);
    void HandleCommand(WPARAM wParam, LPARAM lParam);
    LRESULT ControlColours(HDC dc, HWND child);
    // Draws a link's text as a label's, with the focus rectangle; false for another control.
    bool DrawLink(const DRAWITEMSTRUCT& item);
    void HandleClose();

    void SyncControl(ControlPeer& peer, Change what);
    void ApplyClientSize();
    void AdoptWindowDpi();
    void ChangeDpi(int dpi, const RECT& suggested);
    void ApplyBackground();
    void ShowFormWindow();
    void PlaceFormWindow();
    void MoveToPlace();
    [[nodiscard]] SIZE FrameSizeAt(int dpi);
    void ApplyFocus();
    void LeaveFocusIfLost(HWND child, bool hadFocus);
    [[nodiscard]] HWND FocusTarget() const;
    [[nodiscard]] ControlPeer* PeerOf(HWND child) const;
    [[nodiscard]] ControlPeer* PeerOf(const Control& control) const;
    [[nodiscard]] RECT DeviceRect(const Rect& bounds) const;
    [[nodiscard]] MouseEvent DesignMouseEvent(LPARAM position, WPARAM keys, MouseButton button) const;

    Form& form_;
    DisplayResolution resolution_;
    int dpi_;
    FontCache fonts_;
    platform::UniqueBrush background_;
    COLORREF backgroundColour_ = 0;
    bool highContrast_;
    AccessibilityAnswers accessibility_;
    std::vector<std::unique_ptr<ControlPeer>> controls_;
    // Last, so the windows go before the fonts and brushes they use.
    UniqueWindow window_;
};

}  // namespace quillmere::toolkit
