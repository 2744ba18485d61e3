#pragma once

#include <vector>

#include "options/option_catalogue.h"
#include "options/option_session.h"
#include "platform/file_system.h"
#include "platform/registry_store.h"
#include "platform/shell_services.h"

namespace quillmere::options {

// What an apply works on.
struct ApplyServices {
    platform::RegistryStore& registry;
    platform::ShellServices& shell;
    platform::FileSystem& files;
};

// What an apply did.
struct ApplyReport {
    // The system as it is now; `applied` holds the ticks written, the page-file box ticked
    // where its removal ticked it.
    SystemFacts facts;
    OptionSet applied;
    OptionSet changed;
    bool actionCarriedOut = false;
    bool restartSysMainOnExit = false;

    // The user changed something: the changes-applied notice is due.
    [[nodiscard]] bool ChangedAnything() const { return !changed.Empty() || actionCarriedOut; }
};

// Carries the wanted ticks and the armed special actions into the system: every option's
// registry data and commands as far as their conditions hold, on every apply. A failing
// registry write raises AppError and leaves the later rows undone.
[[nodiscard]] ApplyReport ApplyChanges(const OptionSession& session, const OptionSet& wanted,
                                       const ApplyServices& services);

// Every value the same call of ApplyChanges writes, deletes or has a command change, as
// far as it can be known beforehand (a value may come twice): what its backup must hold.
[[nodiscard]] std::vector<ValueRef> ValuesAnApplyChanges(const OptionSession& session, const OptionSet& wanted);

// Takes an apply's report into the session.
void RecordApply(OptionSession& session, const ApplyReport& report);

}  // namespace quillmere::options
