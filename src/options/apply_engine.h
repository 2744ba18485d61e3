#pragma once

#include <string>

#include "options/app_state.h"
#include "options/option_controls.h"
#include "platform/file_system.h"
#include "platform/registry_store.h"
#include "platform/shell_services.h"

namespace quillmere::options {

// What the apply works on: the registry it writes, the window's option controls, the
// program-wide state and the system services.
struct ApplyContext {
    platform::RegistryStore& registry;
    OptionControls controls;
    AppState& state;
    platform::ShellServices& shell;
    platform::FileSystem& files;
};

struct ApplyOutcome {
    // A registry write failed: the rows after it were not carried out, and the program is
    // to close with failureMessage (followed by the closing sentence).
    bool failed = false;
    std::wstring failureMessage;
    // The user changed something: the changes-applied notice is to be shown.
    bool showNotice = false;
};

// Carries the ticks of the option boxes and the armed special actions into the system.
// Shows nothing; the caller reports the outcome.
[[nodiscard]] ApplyOutcome ApplyChanges(ApplyContext& context);

// AHCI on Windows 7: the msahci driver starts at boot.
void EnableMsahciDriver(platform::RegistryStore& store);
// AHCI on later versions: the storahci driver is no longer switched off at boot.
void EnableStorahciDriver(platform::RegistryStore& store);

}  // namespace quillmere::options
