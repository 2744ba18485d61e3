#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/toolkit/control.h"
#include "platform/toolkit/events.h"
#include "platform/toolkit/geometry.h"
#include "platform/toolkit/peer.h"

namespace quillmere::toolkit {

class Application;

enum class BorderStyle { Single, Dialog };
enum class FormPosition { Designed, ScreenCenter, MainFormCenter };

// A command the form adds at the end of its window's system menu, after a separator.
struct SystemMenuCommand {
    std::wstring caption;
    // Asked each time the menu opens: greyed while false.
    std::function<bool()> available;
    std::function<void()> onChoose;
};

struct BorderIcons {
    bool systemMenu = true;
    bool minimize = true;
    bool maximize = true;
    friend bool operator==(const BorderIcons&, const BorderIcons&) = default;
};

// A top-level window and the controls on it. Controls are members of the derived form
// and register themselves here; the form does not own them.
class Form {
public:
    explicit Form(Application& application);
    virtual ~Form() = default;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    Application& App() const { return application_; }

    const std::wstring& Caption() const { return caption_; }
    void SetCaption(std::wstring caption);
    Size ClientSize() const { return clientSize_; }
    void SetClientSize(Size size);
    Colour GetColour() const { return colour_; }
    void SetColour(Colour colour);
    BorderStyle GetBorderStyle() const { return borderStyle_; }
    void SetBorderStyle(BorderStyle style) { borderStyle_ = style; }
    const BorderIcons& GetBorderIcons() const { return borderIcons_; }
    void SetBorderIcons(const BorderIcons& icons) { borderIcons_ = icons; }
    FormPosition Position() const { return position_; }
    void SetPosition(FormPosition position);

    bool Visible() const { return visible_; }
    void Show();
    void Hide();
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Asks a binding that makes the windows at the first show to make them now, hidden, so
    // that they are ready while other work goes on.
    void PrepareWindows() { Notify(Change::WindowsWanted); }

    // The control with the keyboard focus; null while the form itself has it.
    Control* ActiveControl() const { return activeControl_; }
    void SetActiveControl(Control* control);
    // Gives the form the focus back when it is shown again.
    void Focus();

    const std::vector<Control*>& Controls() const { return controls_; }
    // The controls that take the focus by Tab, in tab order.
    std::vector<Control*> TabSequence() const;

    // Commands of the system menu; added before the form's window is made.
    void AddSystemMenuCommand(SystemMenuCommand command) { systemMenuCommands_.push_back(std::move(command)); }
    const std::vector<SystemMenuCommand>& SystemMenuCommands() const { return systemMenuCommands_; }
    // A new caption for a command, as the form's own caption is shown again.
    void SetSystemMenuCommandCaption(std::size_t index, std::wstring caption);
    [[nodiscard]] bool SystemMenuCommandAvailable(std::size_t index) const;
    // The user chose the command; an unavailable one does nothing.
    void RaiseSystemMenuCommand(std::size_t index);

    // Handlers of the form itself.
    std::function<void(const MouseEvent&)> onMouseMove;
    std::function<void(const MouseEvent&)> onMouseDown;
    std::function<void(std::uint16_t& key, ShiftState shift)> onKeyDown;
    std::function<void(wchar_t& key)> onKeyPress;
    std::function<void()> onClick;
    std::function<void()> onClose;
    // Help asked for with F1 (the system's help request): `about` is the control with the
    // focus, null for the form itself; `shift` the modifiers held with the key.
    std::function<void(Control* about, ShiftState shift)> onHelp;

    // Pointer input: `over` is the control under the pointer, or null for the form's own
    // surface. A disabled control counts as the form's surface. Leaving a control raises
    // its leave notification before anything else.
    void DispatchPointerMove(Control* over, const MouseEvent& event);
    // The pointer left `control` (to the form, another control, or out of the window).
    void DispatchPointerLeave(Control* control);
    // The control the pointer stands over as its last move told, a disabled one included
    // (found by its bounds when the move came to the form's surface); null over the free
    // surface or once the pointer left a control.
    Control* ControlUnderPointer() const { return hovered_ != nullptr ? hovered_ : disabledUnderPointer_; }
    // A press on the form's free surface.
    void RaiseMouseDown(const MouseEvent& event);
    void RaiseKeyDown(std::uint16_t& key, ShiftState shift);
    void RaiseKeyPress(wchar_t& key);
    void RaiseClick();
    // The user closes the window by its frame.
    void RaiseClose();
    void RaiseHelp(Control* about, ShiftState shift);

    void AttachPeer(Peer* peer) { peer_ = peer; }
    // The binding's window of this form, for dialogs that need an owner; null without one.
    Peer* AttachedPeer() const { return peer_; }
    // Text is measured anew (the window went to a screen of another resolution): the
    // controls that size themselves to their text do so again.
    void FitControlsToText();

private:
    friend class Control;
    void Register(Control& control) { controls_.push_back(&control); }
    void Notify(Change what);
    Control* DisabledControlAt(int x, int y) const;

    Application& application_;
    std::wstring caption_;
    Size clientSize_;
    Colour colour_ = colours::kWhite;
    BorderStyle borderStyle_ = BorderStyle::Single;
    BorderIcons borderIcons_;
    FormPosition position_ = FormPosition::Designed;
    bool visible_ = false;
    bool enabled_ = true;
    Control* activeControl_ = nullptr;
    Control* hovered_ = nullptr;
    Control* disabledUnderPointer_ = nullptr;
    std::vector<Control*> controls_;
    std::vector<SystemMenuCommand> systemMenuCommands_;
    Peer* peer_ = nullptr;
};

}  // namespace quillmere::toolkit
