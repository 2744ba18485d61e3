#pragma once

#include "options/probe.h"
#include "platform/registry_store.h"
#include "platform/shell_services.h"

namespace quillmere::options {

// What start-up puts right around the probe, whatever the Trim query answered. A failing
// write raises AppError.

// After ReadSystemState: the missing defaults, page-file clearing off where there is no
// page file, and empty keys for services that are not installed.
void WriteStartUpDefaults(const ProbeResult& probe, platform::RegistryStore& registry);
// After ReadOptionTicks, in the order of the readings: the keys of values that may be
// missing, SysMain kept off while Superfetch is off, the defragmentation service stopped
// while it is disabled.
void KeepServicesAsFound(const ProbeResult& probe, platform::RegistryStore& registry, platform::ShellServices& shell);

// The probe with the repairs around it, in start-up's order.
[[nodiscard]] ProbeResult ProbeAndRepair(platform::RegistryStore& registry, platform::FileSystem& files,
                                         platform::ShellServices& shell, const ProbeInputs& inputs);

}  // namespace quillmere::options
