#include "ui/hint_texts.h"

#include "options/option_session.h"
#include "texts/texts.h"

namespace quillmere::ui {

using options::OptionId;
using texts::TextId;

const std::array<ActionLinkHint, 4>& ActionLinkHints() {
    static const std::array<ActionLinkHint, 4> hints = {{
        {WindowRole::DefragmenterLink, 0, TextId::HintDefragmenterLink1, TextId::HintDefragmenterLink2},
        {WindowRole::DrivePropertiesLink, 0, TextId::HintDrivePropertiesLink1, TextId::HintDrivePropertiesLink2},
        {WindowRole::PageFileLink, 0, TextId::HintPageFileLink1, TextId::HintPageFileLink2},
        {WindowRole::AhciLink, 0, TextId::HintAhciLink1, TextId::HintAhciLink2},
    }};
    return hints;
}

const std::array<Line3Hint, 4>& Line3Hints() {
    static const std::array<Line3Hint, 4> hints = {{
        {WindowRole::VersionLine, TextId::HintAuthorLink},
        {WindowRole::DescriptionLine, TextId::HintAuthorLink},
        {WindowRole::SaveLink, TextId::HintSaveLink},
        {WindowRole::LoadLink, TextId::HintLoadLink},
    }};
    return hints;
}

const ActionLinkHint* FindActionLinkHint(WindowRole link) {
    for (const ActionLinkHint& hint : ActionLinkHints()) {
        if (hint.link == link) return &hint;
    }
    return nullptr;
}

const Line3Hint* FindLine3Hint(WindowRole link) {
    for (const Line3Hint& hint : Line3Hints()) {
        if (hint.link == link) return &hint;
    }
    return nullptr;
}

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
