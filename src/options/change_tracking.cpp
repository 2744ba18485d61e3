#include "options/change_tracking.h"

#include <cstddef>
#include <cstdint>

namespace quillmere::options {
namespace {

// How a click on a box is recorded: the value stored in the option's change field, and,
// for an option whose registry value may be missing, the flag that must be set for the
// click to count as the user's change (null: it always counts).
struct ClickRule {
    OptionId id;
    std::int32_t changeValue;
    std::int32_t AppState::*countsOnlyWith;
};

// Hibernation, the defragmentation service and system protection store 0 on purpose:
// a change of theirs alone never asks for a restart.
constexpr ClickRule kClickRules[] = {
    {OptionId::DisableSuperfetch, 1, nullptr},
    {OptionId::DisablePrefetcher, 1, nullptr},
    {OptionId::KeepKernelInMemory, 1, nullptr},
    {OptionId::DisableSystemRestore, 0, &AppState::systemRestoreValuePresent},
    {OptionId::DisableSearchIndexing, 1, nullptr},
    {OptionId::EnlargeFileCache, 1, nullptr},
    {OptionId::DisableLayoutIni, 1, &AppState::autoLayoutValuePresent},
    {OptionId::DisableBootDefrag, 1, &AppState::bootOptimizeValuePresent},
    {OptionId::DisableHibernation, 0, nullptr},
    {OptionId::DisableShortNames, 1, nullptr},
    {OptionId::DisableDefragService, 0, nullptr},
    {OptionId::RaiseNtfsMemoryLimit, 1, nullptr},
    {OptionId::KeepPageFileAtShutdown, 1, nullptr},
};

const ClickRule* RuleFor(OptionId id) {
    for (const ClickRule& rule : kClickRules) {
        if (rule.id == id) return &rule;
    }
    return nullptr;
}

toolkit::Label& LinkOf(SpecialAction action, const OptionControls& controls) {
    return action == SpecialAction::RemovePageFile ? *controls.pageFileLink : *controls.ahciLink;
}

// The catalogue lists the actions in the order of their enumeration.
const SpecialActionInfo& InfoOf(SpecialAction action) {
    return SpecialActions()[static_cast<std::size_t>(action)];
}

}  // namespace

void OnOptionClicked(OptionId id, AppState& state) {
    const ClickRule* rule = RuleFor(id);
    if (rule == nullptr) return;
    state.*Option(id).changeField = rule->changeValue;
    // A click on a box whose value does not exist yet does not count; apply counts the
    // box when it is ticked then.
    if (rule->countsOnlyWith == nullptr || state.*rule->countsOnlyWith == 1) state.userChangedOptions = 1;
}

void OnSpecialActionLinkClicked(SpecialAction action, AppState& state, const OptionControls& controls) {
    toolkit::Label& link = LinkOf(action, controls);
    if (link.Enabled()) {
        controls.hintMarker->Hide();
        link.SetEnabled(false);
    }
    state.*InfoOf(action).requestField = 1;
    state.userChangedOptions = 1;
}

void BindChangeTracking(const OptionControls& controls, AppState& state) {
    for (const ClickRule& rule : kClickRules) {
        const OptionId id = rule.id;
        controls.Box(id).onClick = [id, &state] { OnOptionClicked(id, state); };
    }
    for (const SpecialActionInfo& info : SpecialActions()) {
        const SpecialAction action = info.action;
        LinkOf(action, controls).onClick = [action, &state, controls] {
            OnSpecialActionLinkClicked(action, state, controls);
        };
    }
}

}  // namespace quillmere::options
