#include "ui/plan_outcome_text.h"

#include <vector>

#include "run/apply_run.h"
#include "texts/texts.h"

namespace quillmere::ui {
namespace {

using texts::TextId;

std::wstring TargetText(const options::RegistryTarget& target) {
    return L"HKEY_LOCAL_MACHINE\\" + target.key.Text() + (target.name.empty() ? L"" : L"\\" + target.name);
}

std::wstring Listed(const std::vector<options::RegistryTarget>& targets) {
    std::wstring text;
    for (const options::RegistryTarget& target : targets) text += (text.empty() ? L"" : L", ") + TargetText(target);
    return text;
}

// The heading of each reason, in the order the window lists them.
struct LeftAloneHeading {
    options::LeftAlone why;
    TextId heading;
};
constexpr LeftAloneHeading kLeftAloneHeadings[] = {
    {options::LeftAlone::KeyHoldsOthersData, TextId::KeptKeys},
    {options::LeftAlone::NeverRestored, TextId::NeverRestored},
    {options::LeftAlone::KeyMissing, TextId::KeyMissing},
};

}  // namespace

std::wstring LeftAloneText(const options::ChangePlan& plan, texts::Language language) {
    std::wstring text;
    for (const LeftAloneHeading& group : kLeftAloneHeadings) {
        std::wstring lines;
        for (const options::PlanNote& note : plan.notes) {
            if (note.why == group.why) lines += L"\n" + TargetText({note.key, note.name});
        }
        if (!lines.empty()) text += std::wstring(texts::Text(language, group.heading)) + lines + L"\n";
    }
    return text;
}

std::wstring PlanOutcomeText(const options::ChangePlan& plan, const options::PlanOutcome& outcome,
                             texts::Language language) {
    if (outcome.completed) return LeftAloneText(plan, language);
    if (outcome.undone) return run::UndoneFailureText(outcome, language) + LeftAloneText(plan, language);
    const auto text = [language](TextId id) { return texts::Text(language, id); };
    std::wstring message = texts::Fill(text(TextId::PartlyRestored), {outcome.failure});
    if (!outcome.changed.empty())
        message += texts::Fill(text(TextId::RestoredBeforeFailure), {Listed(outcome.changed)});
    message += texts::Fill(text(TextId::NotRestored), {Listed(plan.RegistryTargetsFrom(outcome.failedStep))}) + L"\n";
    return message + LeftAloneText(plan, language);
}

}  // namespace quillmere::ui
