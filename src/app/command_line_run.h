#pragma once

#include <string>
#include <vector>

#include "app/exit_code.h"
#include "platform/console_output.h"
#include "platform/file_system.h"
#include "platform/local_machine.h"
#include "platform/registry_store.h"
#include "platform/shell_services.h"
#include "platform/toolkit/window_system.h"

namespace quillmere::app {

// What a start with arguments works with: the window's services, a console, the computer's
// name and clock for the backup and the log, and the window system for the one box /? shows
// where there is no console.
struct CommandLineServices {
    platform::RegistryStore& registry;
    platform::ShellServices& shell;
    platform::FileSystem& files;
    platform::ConsoleOutput& console;
    platform::LocalMachine& machine;
    toolkit::WindowSystem& windows;
};

// Does what the arguments (without the program's name, at least one) ask for, without a
// window and without a question: /apply, /restore or /?. Bad arguments are logged with a
// hint at /?. Gives the process's exit code.
[[nodiscard]] ExitCode RunCommandLine(const std::vector<std::wstring>& arguments, const CommandLineServices& services);

}  // namespace quillmere::app
