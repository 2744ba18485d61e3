#pragma once

#include <string_view>

#include "app/exit_code.h"
#include "app/run_log.h"
#include "app/silent_run.h"

namespace quillmere::app {

// /restore: the backup file read and checked before anything else (a missing, damaged or
// foreign one changes nothing); the gates; then the backup's data written back through the
// registry layer, each value logged. The values take effect after a restart.
[[nodiscard]] ExitCode RestoreRegistryBackup(std::wstring_view backupFile, const SilentServices& services,
                                             RunLog& log);

}  // namespace quillmere::app
