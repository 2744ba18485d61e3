#include "run/restore_run.h"

#include <exception>

#include "persistence/backup_files.h"
#include "platform/app_error.h"
#include "run/backup_of_apply.h"

namespace quillmere::run {
namespace {


}  // namespace

std::variant<persistence::RegFileContent, Refusal> ReadBackupFile(std::wstring_view backupFile,
                                                                   platform::FileSystem& files) {
    persistence::BackupFile file = persistence::ReadBackupFile(files, backupFile);
    switch (file.problem) {
    case persistence::BackupFileProblem::None: return std::move(file.content);
    case persistence::BackupFileProblem::CannotBeRead: return Refusal{RefusalCause::BackupFileUnreadable, std::wstring(backupFile)};
    case persistence::BackupFileProblem::TooLarge: return Refusal{RefusalCause::BackupFileTooLarge, std::wstring(backupFile)};
    case persistence::BackupFileProblem::NotARegistryFile: break;
    }
    return Refusal{RefusalCause::BackupFileDamaged, std::wstring(backupFile)};
}

RestoreResult RestoreRun(std::wstring_view backupFile, const persistence::RegFileContent& content,
                         const RunServices& services, RunState* readAgainInto) {
    try {
        const persistence::RestoreOutcome outcome = persistence::RestoreBackup(content, services.registry);
        if (outcome.refused) {
            return Refusal{RefusalCause::BackupFileNotAllowed, std::wstring(backupFile)};
        }
        // Also after a write that failed half-way: the session shows the truth.
        if (readAgainInto != nullptr) {
            ReadSystemAgain(*readAgainInto, services);
            // The next backup keeps the values as the restore left them.
            readAgainInto->snapshot = TakeBackupSnapshot(services.registry);
        }
        return Restored{outcome};
    } catch (const std::exception& error) {
        return RunFailure{FatalErrorFrom(error).Message()};
    }
}

}  // namespace quillmere::run
