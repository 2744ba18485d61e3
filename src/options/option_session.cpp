#include "options/option_session.h"

#include "options/option_catalogue.h"

namespace quillmere::options {

OptionSet ChangedOptions(const SystemFacts& facts, const OptionSet& applied, const OptionSet& wanted) {
    OptionSet changed;
    for (const OptionId id : kAllOptions) {
        const bool differs = applied.Contains(id) != wanted.Contains(id);
        if (id == OptionId::EnableTrim) {
            changed.Set(id, wanted.Contains(id) && !facts.trimEnabled);
        } else {
            changed.Set(id, differs);
        }
    }
    return changed;
}

bool ArmedActionPending(const SystemFacts& facts, const ArmedActions& armed) {
    return (armed.removePageFile && facts.pageFileState == PageFileState::PageFilePresent) ||
           (armed.enableAhci && facts.ahciState == AhciState::CanEnable);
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
        commands.push_back(L"/c wmic pagefileset delete");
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
