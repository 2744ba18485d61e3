#include "app/command_line/command_line_main_win32.h"

#include <exception>

#include "app/command_line/command_line_run.h"
#include "platform/console_output_win32.h"
#include "platform/file_system_win32.h"
#include "platform/local_machine_win32.h"
#include "platform/power_source_win32.h"
#include "platform/registry_store_win32.h"
#include "platform/shell_services_win32.h"
#include "platform/system_disk_win32.h"
#include "platform/toolkit/window_system_win32.h"

namespace quillmere::app {

int RunFromCommandLine(const std::vector<std::wstring>& arguments) {
    try {
        platform::Win32RegistryStore registry;
        platform::Win32ShellServices shell;
        platform::Win32FileSystem files;
        platform::Win32ConsoleOutput console;
        platform::Win32LocalMachine machine;
        platform::Win32SystemDisk disk;
        platform::Win32PowerSource power;
        toolkit::Win32WindowSystem windows;
        return run::ProcessExitCode(
            RunCommandLine(arguments, {{registry, shell, files, machine, disk, power}, console, windows}));
    } catch (...) {
        // Whatever escaped the run's own reports is still a failure, never another exit code.
        return run::ProcessExitCode(run::ExitCode::Failure);
    }
}

}  // namespace quillmere::app
