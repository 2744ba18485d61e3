#include "app/registry_restore.h"

#include <exception>

#include "app/change_logging_registry.h"
#include "persistence/registry_backup.h"
#include "persistence/registry_editor_file.h"
#include "platform/app_error.h"

namespace quillmere::app {

ExitCode RestoreRegistryBackup(std::wstring_view backupFile, const SilentServices& services, RunLog& log) {
    const persistence::BackupFile file = persistence::ReadBackupFile(services.files, backupFile);
    if (file.problem == persistence::BackupFileProblem::CannotBeRead) {
        log.Write(L"The backup file " + InQuotes(backupFile) + L" cannot be read.");
        return ExitCode::BadArguments;
    }
    if (file.problem != persistence::BackupFileProblem::None) {
        log.Write(L"The backup file " + InQuotes(backupFile) + L" is damaged or no registry file.");
        return ExitCode::BadArguments;
    }

    ChangeLoggingRegistry registry(services.registry, log);
    try {
        const StartGates gates = PassStartGates(services, log);
        if (gates.refusal) return *gates.refusal;
        // The whole file is checked before its first write.
        const persistence::RestoreOutcome outcome = persistence::RestoreBackup(file.content, registry);
        if (outcome.failure) throw AppError(outcome.failure->message);
        if (outcome.refused) {
            log.Write(L"The backup file " + InQuotes(backupFile) +
                      L" is cut short or asks for more than this program's values; nothing was changed.");
            return ExitCode::BadArguments;
        }
        for (const std::wstring& key : outcome.keptKeys) {
            log.Write(L"Kept HKLM\\" + key + L": other programs' data is in it now.");
        }
        log.Write(L"Restored from " + InQuotes(backupFile) + L".");
        return ExitCode::AppliedRestartNeeded;
    } catch (const std::exception& error) {
        log.Write(L"Failure: " + FatalErrorFrom(error).Message());
        return ExitCode::Failure;
    }
}

}  // namespace quillmere::app
