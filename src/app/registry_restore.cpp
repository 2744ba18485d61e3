#include "app/registry_restore.h"

namespace quillmere::app {

ExitCode RestoreRegistryBackup(std::wstring_view backupFile, const SilentServices&, RunLog& log) {
    log.Write(L"Restoring " + InQuotes(backupFile) + L" is not available in this version.");
    return ExitCode::Failure;
}

}  // namespace quillmere::app
