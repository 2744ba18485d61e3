#pragma once

#include <optional>
#include <string_view>

#include "platform/toolkit/font.h"
#include "platform/toolkit/geometry.h"

namespace quillmere::toolkit {

class Form;

enum class MessageIcon { None, Error, Information };

// What the toolkit needs from the windowing system beyond the windows themselves:
// the real one on Windows, a recording one in tests.
class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    // The size a text takes in a font on a form, in design pixels: measured as the form's
    // window shows it and rounded up, so that a control of that size never cuts it.
    virtual Size MeasureText(const Form& on, const Font& font, std::wstring_view text) = 0;
    // A modal message box with an OK button; returns when it is dismissed.
    virtual void ShowMessageBox(Form* owner, std::wstring_view text, std::wstring_view caption, MessageIcon icon) = 0;
    // A modal question with the system's Yes and No buttons and the question icon; true for Yes.
    [[nodiscard]] virtual bool AskYesNo(Form* owner, std::wstring_view text, std::wstring_view caption) = 0;
    // The standard colour dialog, modal; nullopt when cancelled.
    virtual std::optional<Colour> ChooseColour(Form* owner, Colour initial) = 0;
    // Asks the message loop to end the next time it runs.
    virtual void PostQuit() = 0;
    // Whether a high-contrast theme is on: the windows then draw in its colours.
    [[nodiscard]] virtual bool HighContrast() const = 0;
};

}  // namespace quillmere::toolkit
