#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "persistence/registry_backup.h"
#include "run/start_gates.h"
#include "run/start_run.h"

namespace quillmere::run {

// A backup file read and decoded; a missing or damaged one is refused. Nothing else is read.
[[nodiscard]] std::variant<persistence::RegFileContent, Refusal> ReadBackupFile(std::wstring_view backupFile,
                                                                                 platform::FileSystem& files);

struct Restored {
    persistence::RestoreOutcome outcome;
};

using RestoreResult = std::variant<Restored, Refusal, RunFailure>;

// A restore of a backup read by ReadBackupFile: checked whole before its first write (a
// foreign or cut short one changes nothing), its data written back through the registry
// layer, then, where the run holds a state, the system read again into it. The values take
// effect after a restart.
[[nodiscard]] RestoreResult RestoreRun(std::wstring_view backupFile, const persistence::RegFileContent& content,
                                       const RunServices& services, RunState* readAgainInto = nullptr);

}  // namespace quillmere::run
