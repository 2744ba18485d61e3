#pragma once

#include <string_view>
#include <vector>

#include "options/option_catalogue.h"
#include "options/option_set.h"
#include "options/system_facts.h"

namespace quillmere::options {

// The options of one run of the program, as plain values: what the system holds, what the
// user armed, and what the applies so far changed.
struct OptionSession {
    SystemFacts facts;
    // The ticks as the probe read them or the last apply wrote them.
    OptionSet applied;
    ArmedActions armed;
    // The options an apply changed since start-up, and whether one carried out a special action.
    OptionSet changesApplied;
    bool actionApplied = false;
    // The last apply left Superfetch on, so its service is started again at exit.
    bool restartSysMainOnExit = false;
};

// The system has the option on and the program never switches it off: its box stays ticked.
[[nodiscard]] bool TickHeldOn(const SystemFacts& facts, OptionId id);
// The ticks with every held box ticked.
[[nodiscard]] OptionSet WithHeldTicks(const SystemFacts& facts, OptionSet ticks);

// The options an apply of `wanted` would change. Trim counts only when it is to be switched
// on: the program never switches it off.
[[nodiscard]] OptionSet ChangedOptions(const SystemFacts& facts, const OptionSet& applied, const OptionSet& wanted);

// This special action is armed and the next apply will carry it out.
[[nodiscard]] bool ActionPending(const SystemFacts& facts, const ArmedActions& armed, SpecialAction action);
// An armed special action the next apply will carry out.
[[nodiscard]] bool ArmedActionPending(const SystemFacts& facts, const ArmedActions& armed);

// The user changed something that waits for an apply.
[[nodiscard]] bool ChangesPending(const OptionSession& session, const OptionSet& wanted);

// The links' enabled states follow from the session.
[[nodiscard]] bool PageFileLinkEnabled(const OptionSession& session);
[[nodiscard]] bool AhciLinkEnabled(const OptionSession& session);
// The defragmenter link, while the defragmentation service is not disabled.
[[nodiscard]] bool DefragmenterLinkEnabled(const OptionSession& session);

// The hidden commands the exit starts: SysMain again, the page file's deletion.
[[nodiscard]] std::vector<std::wstring_view> ExitCommands(const OptionSession& session);
// An applied change wants a restart, so the exit asks about it.
[[nodiscard]] bool RestartQuestionWanted(const OptionSession& session);

}  // namespace quillmere::options
