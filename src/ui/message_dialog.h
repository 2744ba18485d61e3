#pragma once

#include <functional>
#include <optional>

#include "platform/toolkit/button.h"
#include "platform/toolkit/form.h"
#include "platform/toolkit/label.h"
#include "texts/language.h"

namespace quillmere::ui {

// The program's small dialogs. The three notices tell that something happened and wait for
// a click anywhere on them or the space bar; the restart question waits for one of its two
// buttons.
enum class MessageKind {
    ChangesApplied,    // after an apply that changed something
    StateFileOutcome,  // saving or loading the option state; its callers set the text
    DamagedStateFile,  // the option state file cannot be loaded
    RestartQuestion,   // at the exit, when an applied change wants a restart
};

// A dialog of one kind, whose text and buttons are its kind's row of one table. Made after
// the main window, it takes the main window's colour and shows centred on it.
class MessageDialog : public toolkit::Form {
public:
    MessageDialog(toolkit::Application& application, MessageKind kind, toolkit::Form& mainWindow,
                  texts::Language language);

    [[nodiscard]] MessageKind Kind() const { return kind_; }
    // The kind's text and button captions in a language; the state file notice's callers
    // set its text again before showing it.
    void ShowLanguage(texts::Language language);

    // A notice's acknowledgement: hides it and gives the main window back to the user.
    void OnAcknowledge();
    // The restart question's "Да": the end of the program, then `restartWindows`.
    void OnYes();
    // Its "Нет": the end of the program.
    void OnNo();

    // How "Да" restarts Windows; the program sets it.
    std::function<void()> restartWindows;

    toolkit::Label message{*this};
    // A notice's only button, never shown: a click anywhere or the space bar stands for it.
    std::optional<toolkit::Button> okButton;
    // The restart question's buttons.
    std::optional<toolkit::Button> yesButton;
    std::optional<toolkit::Button> noButton;

private:
    void OnKeyPress(wchar_t key);

    MessageKind kind_;
    toolkit::Form& mainWindow_;
};

// Shows a notice without waiting, centred on the main window, which stays disabled until
// the notice is acknowledged.
void ShowNotice(toolkit::Form& mainForm, MessageDialog& notice);

}  // namespace quillmere::ui
