#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "command_line/run_log.h"
#include "run/exit_code.h"
#include "run/run_services.h"

namespace quillmere::command_line {

// Does what the arguments (without the program's name, at least one) ask for, without a
// window and without a question: /apply, /restore or /?. Bad arguments are logged with a
// hint at /?. Gives the process's exit code.
[[nodiscard]] run::ExitCode RunCommandLine(const std::vector<std::wstring>& arguments,
                                           const run::RunServices& services);

// What a run without a window came to.
struct CommandLineResult {
    run::ExitCode code;
    // Commands that set something and failed or did not finish; they make the run a failure.
    std::vector<std::wstring> failedCommands;
};

// /apply: the state file read and checked before anything else; the start run; the file's
// ticks set as the window's load link sets them; the apply run; the exit run. Commands are
// awaited and every change is logged. Never restarts the computer.
[[nodiscard]] CommandLineResult ApplyStateFile(std::wstring_view stateFile, const run::RunServices& services,
                                               texts::Language language, RunLog& log);

// /apply recommended: as /apply, with the ticks today's advice gives this PC.
[[nodiscard]] CommandLineResult ApplyRecommended(const run::RunServices& services, texts::Language language,
                                                 RunLog& log);

// /restore: the backup file read and decoded before anything else; the start gates; the
// restore run, each value logged.
[[nodiscard]] run::ExitCode RestoreBackupFile(std::wstring_view backupFile, const run::RunServices& services,
                                              texts::Language language, RunLog& log);

// The last line of a run: what came of it ("applied", "restored" where it went through),
// the commands that failed, and the exit code.
void LogResult(RunLog& log, const CommandLineResult& result, std::wstring_view done);

}  // namespace quillmere::command_line
