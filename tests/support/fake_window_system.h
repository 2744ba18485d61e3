#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/toolkit/window_system.h"

namespace quillmere::testing {

struct ShownMessageBox {
    std::wstring text;
    std::wstring caption;
    toolkit::MessageIcon icon = toolkit::MessageIcon::None;
};

// A window system without windows: text sizes by a fixed rule, message boxes and quit
// requests recorded, colour-dialog answers given in advance.
class FakeWindowSystem : public toolkit::WindowSystem {
public:
    // Every character is as wide as 6/10 of the font's pixel height; a line is the
    // pixel height plus 3. Tests only rely on it being fixed and growing with the text.
    toolkit::Size MeasureText(const toolkit::Form& on, const toolkit::Font& font, std::wstring_view text) override;
    void ShowMessageBox(toolkit::Form* owner, std::wstring_view text, std::wstring_view caption,
                        toolkit::MessageIcon icon) override;
    // Recorded in `questions`; answered from `yesNoAnswers`.
    bool AskYesNo(toolkit::Form* owner, std::wstring_view text, std::wstring_view caption) override;
    std::optional<toolkit::Colour> ChooseColour(toolkit::Form* owner, toolkit::Colour initial) override;
    void PostQuit() override { ++quitRequests; }
    bool HighContrast() const override { return highContrast; }

    std::vector<ShownMessageBox> messageBoxes;
    int quitRequests = 0;
    bool highContrast = false;
    // Answers of the yes-or-no questions, first in first out. Empty: No.
    std::deque<bool> yesNoAnswers;
    std::vector<std::wstring> questions;
    // Answers of the colour dialog, first in first out; nullopt cancels. Empty: cancel.
    std::deque<std::optional<toolkit::Colour>> colourAnswers;
    std::vector<toolkit::Colour> colourDialogInitialColours;
    // The window each colour dialog was opened over, in order.
    std::vector<toolkit::Form*> colourDialogOwners;
};

}  // namespace quillmere::testing
