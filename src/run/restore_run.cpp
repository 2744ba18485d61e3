#include "run/restore_run.h"

#include <exception>

#include "persistence/backup_files.h"
#include "persistence/registry_backup.h"
#include "platform/app_error.h"
#include "run/backup_of_apply.h"
#include "run/start_gates.h"

namespace quillmere::run {
namespace {

// The file's plan carried out; a file that asks more than a backup may is refused whole.
RestoreResult CarryOutRestore(std::wstring_view backupFile, const persistence::RegFileContent& content,
                              const RunServices& services, const RunFace& face) {
    std::optional<options::ChangePlan> plan = persistence::PlanRestore(content, services.registry);
    if (!plan) return Refusal{RefusalCause::BackupFileNotAllowed, std::wstring(backupFile)};
    const options::PlanOutcome outcome =
        options::CarryOut(*plan, services.ForPlans(), face.Waiting(), options::OnFailure::Stop, face.journal);
    return Restored{*std::move(plan), outcome};
}

}  // namespace

std::variant<persistence::RegFileContent, Refusal> ReadBackupFile(std::wstring_view backupFile,
                                                                  platform::FileSystem& files) {
    persistence::BackupFile file = persistence::ReadBackupFile(files, backupFile);
    switch (file.problem) {
    case persistence::BackupFileProblem::None: return std::move(file.content);
    case persistence::BackupFileProblem::CannotBeRead:
        return Refusal{RefusalCause::BackupFileUnreadable, std::wstring(backupFile)};
    case persistence::BackupFileProblem::TooLarge:
        return Refusal{RefusalCause::BackupFileTooLarge, std::wstring(backupFile)};
    case persistence::BackupFileProblem::NotARegistryFile: break;
    }
    return Refusal{RefusalCause::BackupFileDamaged, std::wstring(backupFile)};
}

RestoreResult RestoreRun(std::wstring_view backupFile, const RunServices& services, const RunFace& face) {
    auto content = ReadBackupFile(backupFile, services.files);
    if (auto* refusal = std::get_if<Refusal>(&content)) return *std::move(refusal);
    try {
        PassedGates passed;
        if (auto refusal = PassStartGates(services, face.face, passed)) return *std::move(refusal);
        face.journal.WindowsFound(passed.edition);
        return CarryOutRestore(backupFile, std::get<persistence::RegFileContent>(content), services, face);
    } catch (const std::exception& error) {
        return RunFailure{FatalErrorFrom(error).Message()};
    }
}

RestoreResult RestoreRun(std::wstring_view backupFile, RunState& state, const RunServices& services,
                         const RunFace& face) {
    auto content = ReadBackupFile(backupFile, services.files);
    if (auto* refusal = std::get_if<Refusal>(&content)) return *std::move(refusal);
    try {
        RestoreResult result =
            CarryOutRestore(backupFile, std::get<persistence::RegFileContent>(content), services, face);
        if (std::holds_alternative<Restored>(result)) {
            ReadSystemAgain(state, services);
            state.snapshot = TakeBackupSnapshot(services.registry);
        }
        return result;
    } catch (const std::exception& error) {
        return RunFailure{FatalErrorFrom(error).Message()};
    }
}

}  // namespace quillmere::run
