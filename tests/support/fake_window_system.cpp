#include "support/fake_window_system.h"

#include <cstdlib>

namespace quillmere::testing {

toolkit::Size FakeWindowSystem::MeasureText(const toolkit::Form& /*on*/, const toolkit::Font& font,
                                            std::wstring_view text) {
    const int pixels = std::abs(font.height);
    return {static_cast<int>(text.size()) * pixels * 6 / 10, pixels + 3};
}

void FakeWindowSystem::ShowMessageBox(toolkit::Form* /*owner*/, std::wstring_view text, std::wstring_view caption,
                                      toolkit::MessageIcon icon) {
    messageBoxes.push_back({std::wstring(text), std::wstring(caption), icon});
}

bool FakeWindowSystem::AskYesNo(toolkit::Form* /*owner*/, std::wstring_view text, std::wstring_view /*caption*/) {
    questions.emplace_back(text);
    if (yesNoAnswers.empty()) return false;
    const bool yes = yesNoAnswers.front();
    yesNoAnswers.pop_front();
    return yes;
}

std::optional<toolkit::Colour> FakeWindowSystem::ChooseColour(toolkit::Form* owner, toolkit::Colour initial) {
    colourDialogInitialColours.push_back(initial);
    colourDialogOwners.push_back(owner);
    if (colourAnswers.empty()) return std::nullopt;
    const auto answer = colourAnswers.front();
    colourAnswers.pop_front();
    return answer;
}

}  // namespace quillmere::testing
