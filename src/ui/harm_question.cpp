#include "ui/harm_question.h"

#include <variant>

#include "options/advice_status_text.h"
#include "texts/texts.h"

namespace quillmere::ui {

using texts::TextId;

std::wstring HarmQuestionText(const std::vector<options::HarmfulChange>& changes, const options::AdviceContext& context,
                              texts::Language language) {
    std::wstring text =
        texts::Text(language, TextId::HarmQuestionHeading, {options::AdviceAudience(context, language)}) + L"\n";
    for (const options::HarmfulChange& change : changes) {
        const std::wstring_view caption = options::SubjectCaption(change.subject, language);
        // A box's caption says what ticking it does; unticking is named as such.
        const bool unticks = std::holds_alternative<options::OptionId>(change.subject) && !change.ticks;
        text += L"• ";
        text += unticks ? texts::Text(language, TextId::HarmQuestionUntick, {caption}) : std::wstring(caption);
        text += L" — ";
        text += texts::Text(language, change.reason);
        text += L"\n";
    }
    text += L"\n";
    text += texts::Text(language, TextId::ApplyAnywayQuestion);
    return text;
}

}  // namespace quillmere::ui
