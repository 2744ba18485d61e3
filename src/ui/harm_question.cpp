#include "ui/harm_question.h"

#include <variant>

#include "options/advice_status_text.h"

namespace quillmere::ui {

std::wstring HarmQuestionText(const std::vector<options::HarmfulChange>& changes,
                              const options::AdviceContext& context) {
    std::wstring text = L"Для " + options::AdviceAudience(context) + L" не рекомендуется:\n";
    for (const options::HarmfulChange& change : changes) {
        const std::wstring caption(options::SubjectCaption(change.subject));
        // A box's caption says what ticking it does; unticking is named as such.
        const bool unticks = std::holds_alternative<options::OptionId>(change.subject) && !change.ticks;
        text += L"• ";
        text += unticks ? L"снять отметку «" + caption + L"»" : caption;
        text += L" — ";
        text += change.reason;
        text += L"\n";
    }
    text += L"\n";
    text += kApplyAnywayQuestion;
    return text;
}

}  // namespace quillmere::ui
