#include "ui/hint_texts.h"

#include "options/option_session.h"
#include "texts/texts.h"

namespace quillmere::ui {

using options::OptionId;
using texts::TextId;

HintLines OptionHintLines(OptionId option, const options::SystemFacts& facts, texts::Language language) {
    const options::OptionInfo& info = options::Option(option);
    const auto text = [language](TextId id) { return texts::Text(language, id); };
    HintLines lines{text(info.hint.line1), info.hint.line2 ? text(*info.hint.line2) : std::wstring_view(),
                    text(info.hint.line3)};
    // Its box cannot switch it off, so its hint says whether there is anything to switch on.
    if (info.onlySwitchedOn) lines.line2 = text(options::TickHeldOn(facts, option) ? kTrimOnLine2 : kTrimOffLine2);
    if (info.valueMayBeMissing && !facts.valuesPresent.Contains(option)) lines.line3 = text(kValueMissingLine3);
    return lines;
}

}  // namespace quillmere::ui
