#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/toolkit/events.h"
#include "platform/toolkit/font.h"
#include "platform/toolkit/geometry.h"
#include "platform/toolkit/peer.h"

namespace quillmere::toolkit {

class Form;

// A link is text drawn as a label that takes the focus and acts on Enter and Space as on a click.
enum class ControlKind { CheckBox, Label, Button, Link };
enum class Cursor { Default, Hand };

// A child control of a form. The object owns all of its state; a bound window only mirrors it.
class Control {
public:
    Control(Form& owner, ControlKind kind);
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    ControlKind Kind() const { return kind_; }
    Form& Owner() const { return owner_; }

    const Rect& Bounds() const { return bounds_; }
    void SetBounds(const Rect& bounds);
    int Left() const { return bounds_.left; }
    int Top() const { return bounds_.top; }
    int Width() const { return bounds_.width; }
    int Height() const { return bounds_.height; }
    void SetLeft(int left);
    void SetTop(int top);
    void SetWidth(int width);

    const std::wstring& Caption() const { return caption_; }
    void SetCaption(std::wstring caption);
    const Font& GetFont() const { return font_; }
    void SetFont(const Font& font);

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    Cursor GetCursor() const { return cursor_; }
    void SetCursor(Cursor cursor) { cursor_ = cursor; }
    // Position in the tab order, or -1 when the control takes no focus by Tab.
    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int order) { tabOrder_ = order; }
    bool CanFocus() const;

    // Handlers the form's code binds.
    std::function<void()> onClick;
    std::function<void(const MouseEvent&)> onMouseMove;
    std::function<void()> onMouseLeave;
    std::function<void(const MouseEvent&)> onMouseDown;
    std::function<void(std::uint16_t& key, ShiftState shift)> onKeyDown;
    std::function<void(wchar_t& key)> onKeyPress;
    // The user moved the keyboard focus to this control (Tab, a click); not raised when code
    // places the focus, nor when the focus comes back to it with its window.
    std::function<void()> onFocus;

    // Entry points for input from the user (the binding, or a test acting as the user).
    // A disabled control raises nothing.
    void RaiseMouseMove(const MouseEvent& event);
    void RaiseMouseLeave();
    void RaiseMouseDown(const MouseEvent& event);
    void RaiseKeyDown(std::uint16_t& key, ShiftState shift);
    void RaiseKeyPress(wchar_t& key);
    void RaiseFocus();
    // The user's click; a check box changes its tick first.
    virtual void UserClick();

    void AttachPeer(Peer* peer) { peer_ = peer; }
    // Text is measured anew (the form's window went to a screen of another resolution): a
    // control that sizes itself to its text does so again.
    void FitToText() { AdjustSize(); }

protected:
    void Notify(Change what);
    void RaiseClick();
    // Labels size themselves to their text.
    virtual void AdjustSize() {}

private:
    Form& owner_;
    ControlKind kind_;
    Rect bounds_;
    std::wstring caption_;
    Font font_;
    bool visible_ = true;
    bool enabled_ = true;
    Cursor cursor_ = Cursor::Default;
    int tabOrder_ = -1;
    Peer* peer_ = nullptr;
};

}  // namespace quillmere::toolkit
