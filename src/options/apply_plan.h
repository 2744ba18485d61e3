#pragma once

#include <string_view>

#include "options/change_plan.h"
#include "options/option_catalogue.h"
#include "options/option_session.h"
#include "platform/registry_store.h"

namespace quillmere::options {

// What an apply does to the session once carried out.
struct ApplyReport {
    // The system as it is then; `applied` holds the ticks written, the page-file box ticked
    // where its removal ticked it.
    SystemFacts facts;
    OptionSet applied;
    OptionSet changed;
    bool actionCarriedOut = false;
    bool restartSysMainOnExit = false;

    // The user changed something: the changes-applied notice is due.
    [[nodiscard]] bool ChangedAnything() const { return !changed.Empty() || actionCarriedOut; }
};

// An apply, decided before its first step.
struct ApplyPlan {
    ChangePlan changes;
    ApplyReport report;
};

// The plan that carries the wanted ticks and the armed special actions into the system:
// every option's registry data and commands as far as their conditions hold, on every
// apply. The registry is only read, for the data each step replaces.
[[nodiscard]] ApplyPlan PlanApply(const OptionSession& session, const OptionSet& wanted,
                                  platform::RegistryStore& registry, std::wstring_view windowsDirectory);

// Takes an apply's report into the session.
void RecordApply(OptionSession& session, const ApplyReport& report);

}  // namespace quillmere::options
