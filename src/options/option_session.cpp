#include "options/option_session.h"

#include "options/option_catalogue.h"

namespace quillmere::options {

namespace {

// Whether the system has the option on, as far as the program knows it apart from the ticks.
bool SystemHasOn(const SystemFacts& facts, const OptionInfo& option) {
    return option.probe == ProbeSource::TrimQuery && facts.trimEnabled;
}

}  // namespace

bool TickHeldOn(const SystemFacts& facts, OptionId id) {
    const OptionInfo& option = Option(id);
    return option.onlySwitchedOn && SystemHasOn(facts, option);
}

OptionSet WithHeldTicks(const SystemFacts& facts, OptionSet ticks) {
    for (const OptionId id : kAllOptions) {
        if (TickHeldOn(facts, id)) ticks.Set(id, true);
    }
    return ticks;
}

OptionSet ChangedOptions(const SystemFacts& facts, const OptionSet& applied, const OptionSet& wanted) {
    OptionSet changed;
    for (const OptionId id : kAllOptions) {
        const OptionInfo& option = Option(id);
        if (option.onlySwitchedOn) {
            // Never switched off: only switching it on is a change.
            changed.Set(id, wanted.Contains(id) && !SystemHasOn(facts, option));
        } else {
            changed.Set(id, applied.Contains(id) != wanted.Contains(id));
        }
    }
    return changed;
}

bool ActionPending(const SystemFacts& facts, const ArmedActions& armed, SpecialAction action) {
    if (action == SpecialAction::RemovePageFile) {
        return armed.removePageFile && facts.pageFileState == PageFileState::PageFilePresent;
    }
    return armed.enableAhci && facts.ahciState == AhciState::CanEnable;
}

bool ArmedActionPending(const SystemFacts& facts, const ArmedActions& armed) {
    return ActionPending(facts, armed, SpecialAction::RemovePageFile) ||
           ActionPending(facts, armed, SpecialAction::EnableAhciMode);
}

bool ChangesPending(const OptionSession& session, const OptionSet& wanted) {
    return !ChangedOptions(session.facts, session.applied, wanted).Empty() ||
           ArmedActionPending(session.facts, session.armed);
}

bool PageFileLinkEnabled(const OptionSession& session) {
    return !session.armed.removePageFile && session.facts.pageFileState == PageFileState::PageFilePresent;
}

bool AhciLinkEnabled(const OptionSession& session) {
    return !session.armed.enableAhci && session.facts.ahciState == AhciState::CanEnable;
}

bool DefragmenterLinkEnabled(const OptionSession& session) {
    return !session.applied.Contains(OptionId::DisableDefragService);
}

std::vector<std::wstring_view> ExitCommands(const OptionSession& session) {
    std::vector<std::wstring_view> commands;
    if (session.restartSysMainOnExit) commands.push_back(L"/c sc start SysMain");
    if (session.facts.pageFileState == PageFileState::RemovalPending && session.armed.removePageFile &&
        session.facts.wmicAvailable) {
        commands.push_back(Action(SpecialAction::RemovePageFile).exitCommand);
    }
    return commands;
}

bool RestartQuestionWanted(const OptionSession& session) {
    if (session.actionApplied) return true;
    for (const OptionId id : kAllOptions) {
        if (session.changesApplied.Contains(id) && Option(id).restartWorthy) return true;
    }
    return false;
}

}  // namespace quillmere::options
