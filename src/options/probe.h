#pragma once

#include <optional>
#include <string>

#include "options/option_set.h"
#include "options/system_facts.h"
#include "options/trim_query.h"
#include "platform/file_system.h"
#include "platform/registry_store.h"
#include "platform/shell_services.h"

namespace quillmere::options {

// What start-up learnt before the probe.
struct ProbeInputs {
    std::wstring windowsVersion;
    bool serverEdition = false;
    std::wstring windowsDirectory;
    bool wmicAvailable = true;
    // The first line of the Trim query's output; nullopt when it gave no usable answer,
    // which, like a useless answer, means Trim is not known to be on.
    std::optional<std::wstring> trimAnswer;
};

// The system as the probe found it, and what start-up is to repair.
struct ProbeResult {
    SystemFacts facts;
    OptionSet ticks;
    // Options whose value is missing and gets its start-up default.
    OptionSet missingDefaults;
    bool searchServiceUsable = true;
    bool defragServiceUsable = true;
};

// The inputs with the system's Windows folder and console tools, the edition as start-up
// read it, and the query's answer, awaited last.
[[nodiscard]] ProbeInputs ProbeInputsFor(std::wstring windowsVersion, bool serverEdition,
                                         platform::ShellServices& shell, TrimQuery& trimQuery);

// Whether the console tool that removes the page file is there: Windows keeps it in the
// system folder's "wbem"; Windows 11 24H2 and later ship none.
[[nodiscard]] bool WmicAvailable(platform::ShellServices& shell);

// The probe reads in two steps around start-up's defaults (see startup_repairs.h), so that
// the option values it reads exist. Neither step writes or starts anything; a value of the
// wrong type raises AppError.

// The Trim answer, the hibernation file, the storage controllers, the page file, the
// missing defaults and the services.
[[nodiscard]] ProbeResult ReadSystemState(platform::RegistryStore& registry, platform::FileSystem& files,
                                          const ProbeInputs& inputs);
// The ticks of the registry options, and the boxes locked and values found.
void ReadOptionTicks(platform::RegistryStore& registry, ProbeResult& probe);

}  // namespace quillmere::options
