#pragma once

#include <string_view>

#include "app/exit_code.h"
#include "app/run_log.h"
#include "app/silent_run.h"

namespace quillmere::app {

// /restore: puts back the registry values a backup file written by /apply holds.
// Not written yet: it logs so and fails, changing nothing.
[[nodiscard]] ExitCode RestoreRegistryBackup(std::wstring_view backupFile, const SilentServices& services,
                                             RunLog& log);

}  // namespace quillmere::app
