#pragma once

#include <optional>
#include <string_view>

#include "app/exit_code.h"
#include "app/run_log.h"
#include "app/start_gates.h"
#include "platform/file_system.h"
#include "platform/local_machine.h"
#include "platform/registry_store.h"
#include "platform/shell_services.h"
#include "platform/system_handle.h"

namespace quillmere::app {

// The system as a run without a window works on it: the window's services.
struct SilentServices {
    platform::RegistryStore& registry;
    platform::ShellServices& shell;
    platform::FileSystem& files;
    platform::LocalMachine& machine;
};

// The window's start-up gates, in its order (the 32-bit program under WOW64, another copy,
// the Windows version), then an administrator's rights.
struct StartGates {
    std::optional<ExitCode> refusal;  // set: the run ends with it; the reason is logged
    WindowsEdition edition;
    platform::SystemHandlePtr instanceMutex;  // keeps other copies out while it is held
};

// Reads nothing but the instance mutex and the edition. A value of the wrong type raises AppError.
[[nodiscard]] StartGates PassStartGates(const SilentServices& services, RunLog& log);

// /apply: the state file read and checked before anything else; the gates; the probe and
// start-up's repairs; the file's ticks set as the window's load link sets them; the apply
// button's apply; the exit's commands. Commands are awaited and every change is logged.
// Never restarts the computer.
[[nodiscard]] ExitCode ApplyStateFile(std::wstring_view stateFile, const SilentServices& services, RunLog& log);

// The last line of a run: what came of it and the exit code.
void LogResult(RunLog& log, ExitCode code);

}  // namespace quillmere::app
