/*
 * Routes the keyboard input of the main window and of its focusable controls to two shortcut
 * handlers. Key-down codes go to ui::HandleShortcutKeyDown with the shell service, and typed
 * characters go to ui::HandleShortcutKeyPress with the option controls view and the shared
 * AppState. BindShortcuts attaches the form's own handlers, then gives Button1, Button2 and all
 * fourteen option boxes their own pair through member pointers. Every handler is a one-line
 * forward. The only one that differs is CheckBox3's key press, which goes to the trim box's own
 * handler instead.
 */
#include "app/main_form.h"

#include "ui/keyboard_shortcuts.h"

namespace quillmere::app {
namespace {

// key is taken by value, so nothing the shortcut handler does to it reaches the toolkit's key
// variable. The shift state is dropped before this point, so modifiers play no part in the
// shortcuts.
void ShortcutKeyDown(TForm1& form, std::uint16_t key) { ui::HandleShortcutKeyDown(key, form.SystemServices().shell); }

// The view and the state are fetched on each press through the form's public accessors, because
// this free helper has no access to the form's private members.
void ShortcutKeyPress(TForm1& form, wchar_t key) {
    ui::HandleShortcutKeyPress(key, form.OptionControlsView(), form.State());
}

}  // namespace

void TForm1::BindShortcuts() {
    // The window sees no key before the focused control does, so every control that can
    // hold the focus carries the shortcuts, and the window carries them for itself.
    onKeyDown = [this](std::uint16_t& key, toolkit::ShiftState shift) { FormKeyDown(key, shift); };
    onKeyPress = [this](wchar_t& key) { FormKeyPress(key); };
    using KeyDownHandler = void (TForm1::*)(std::uint16_t&, toolkit::ShiftState);
    using KeyPressHandler = void (TForm1::*)(wchar_t&);
    // bind copies both member pointers into the control's callbacks, which call them on this form.
    // Each control keeps its own named method even when its body matches the others, so one box
    // can be changed without touching the rest.
    const auto bind = [this](toolkit::Control& control, KeyDownHandler keyDown, KeyPressHandler keyPress) {
        control.onKeyDown = [this, keyDown](std::uint16_t& key, toolkit::ShiftState shift) {
            (this->*keyDown)(key, shift);
        };
        control.onKeyPress = [this, keyPress](wchar_t& key) { (this->*keyPress)(key); };
    };
    // Labels, memos and Button3 are not bound here, so only the window, Button1, Button2 and the
    // option boxes carry the shortcuts.
    bind(Button1, &TForm1::Button1KeyDown, &TForm1::Button1KeyPress);
    bind(Button2, &TForm1::Button2KeyDown, &TForm1::Button2KeyPress);
    bind(CheckBox1, &TForm1::CheckBox1KeyDown, &TForm1::CheckBox1KeyPress);
    bind(CheckBox2, &TForm1::CheckBox2KeyDown, &TForm1::CheckBox2KeyPress);
    bind(CheckBox3, &TForm1::CheckBox3KeyDown, &TForm1::CheckBox3KeyPress);
    bind(CheckBox4, &TForm1::CheckBox4KeyDown, &TForm1::CheckBox4KeyPress);
    bind(CheckBox5, &TForm1::CheckBox5KeyDown, &TForm1::CheckBox5KeyPress);
    bind(CheckBox6, &TForm1::CheckBox6KeyDown, &TForm1::CheckBox6KeyPress);
    bind(CheckBox7, &TForm1::CheckBox7KeyDown, &TForm1::CheckBox7KeyPress);
    bind(CheckBox8, &TForm1::CheckBox8KeyDown, &TForm1::CheckBox8KeyPress);
    bind(CheckBox9, &TForm1::CheckBox9KeyDown, &TForm1::CheckBox9KeyPress);
    bind(CheckBox10, &TForm1::CheckBox10KeyDown, &TForm1::CheckBox10KeyPress);
    bind(CheckBox11, &TForm1::CheckBox11KeyDown, &TForm1::CheckBox11KeyPress);
    bind(CheckBox12, &TForm1::CheckBox12KeyDown, &TForm1::CheckBox12KeyPress);
    bind(CheckBox13, &TForm1::CheckBox13KeyDown, &TForm1::CheckBox13KeyPress);
    bind(CheckBox14, &TForm1::CheckBox14KeyDown, &TForm1::CheckBox14KeyPress);
}

void TForm1::FormKeyDown(std::uint16_t& key, toolkit::ShiftState) { ShortcutKeyDown(*this, key); }
void TForm1::FormKeyPress(wchar_t& key) { ShortcutKeyPress(*this, key); }
void TForm1::Button1KeyDown(std::uint16_t& key, toolkit::ShiftState) { ShortcutKeyDown(*this, key); }
void TForm1::Button1KeyPress(wchar_t& key) { ShortcutKeyPress(*this, key); }
void TForm1::Button2KeyDown(std::uint16_t& key, toolkit::ShiftState) { ShortcutKeyDown(*this, key); }
void TForm1::Button2KeyPress(wchar_t& key) { ShortcutKeyPress(*this, key); }
void TForm1::CheckBox1KeyDown(std::uint16_t& key, toolkit::ShiftState) { ShortcutKeyDown(*this, key); }
void TForm1::CheckBox1KeyPress(wchar_t& key) { ShortcutKeyPress(*this, key); }
void TForm1::CheckBox2KeyDown(std::uint16_t& key, toolkit::ShiftState) { ShortcutKeyDown(*this, key); }
void TForm1::CheckBox2KeyPress(wchar_t& key) { ShortcutKeyPress(*this, key); }
void TForm1::CheckBox3KeyDown(std::uint16_t& key, toolkit::ShiftState) { ShortcutKeyDown(*this, key); }
// CheckBox3's typed characters bypass the common shortcut handler and go to
// ui::HandleTrimBoxKeyPress instead. Its key-down still takes the common path.
void TForm1::CheckBox3KeyPress(wchar_t& key) { ui::HandleTrimBoxKeyPress(key, OptionControlsView(), state_); }
void TForm1::CheckBox4KeyDown(std::uint16_t& key, toolkit::ShiftState) { ShortcutKeyDown(*this, key); }
void TForm1::CheckBox4KeyPress(wchar_t& key) { ShortcutKeyPress(*this, key); }
void TForm1::CheckBox5KeyDown(std::uint16_t& key, toolkit::ShiftState) { ShortcutKeyDown(*this, key); }
void TForm1::CheckBox5KeyPress(wchar_t& key) { ShortcutKeyPress(*this, key); }
void TForm1::CheckBox6KeyDown(std::uint16_t& key, toolkit::ShiftState) { ShortcutKeyDown(*this, key); }
void TForm1::CheckBox6KeyPress(wchar_t& key) { ShortcutKeyPress(*this, key); }
void TForm1::CheckBox7KeyDown(std::uint16_t& key, toolkit::ShiftState) { ShortcutKeyDown(*this, key); }
void TForm1::CheckBox7KeyPress(wchar_t& key) { ShortcutKeyPress(*this, key); }
void TForm1::CheckBox8KeyDown(std::uint16_t& key, toolkit::ShiftState) { ShortcutKeyDown(*this, key); }
void TForm1::CheckBox8KeyPress(wchar_t& key) { ShortcutKeyPress(*this, key); }
void TForm1::CheckBox9KeyDown(std::uint16_t& key, toolkit::ShiftState) { ShortcutKeyDown(*this, key); }
void TForm1::CheckBox9KeyPress(wchar_t& key) { ShortcutKeyPress(*this, key); }
void TForm1::CheckBox10KeyDown(std::uint16_t& key, toolkit::ShiftState) { ShortcutKeyDown(*this, key); }
void TForm1::CheckBox10KeyPress(wchar_t& key) { ShortcutKeyPress(*this, key); }
void TForm1::CheckBox11KeyDown(std::uint16_t& key, toolkit::ShiftState) { ShortcutKeyDown(*this, key); }
void TForm1::CheckBox11KeyPress(wchar_t& key) { ShortcutKeyPress(*this, key); }
void TForm1::CheckBox12KeyDown(std::uint16_t& key, toolkit::ShiftState) { ShortcutKeyDown(*this, key); }
void TForm1::CheckBox12KeyPress(wchar_t& key) { ShortcutKeyPress(*this, key); }
void TForm1::CheckBox13KeyDown(std::uint16_t& key, toolkit::ShiftState) { ShortcutKeyDown(*this, key); }
void TForm1::CheckBox13KeyPress(wchar_t& key) { ShortcutKeyPress(*this, key); }
void TForm1::CheckBox14KeyDown(std::uint16_t& key, toolkit::ShiftState) { ShortcutKeyDown(*this, key); }
void TForm1::CheckBox14KeyPress(wchar_t& key) { ShortcutKeyPress(*this, key); }

}  // namespace quillmere::app
