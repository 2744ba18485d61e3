#pragma once

#include <optional>
#include <string_view>

#include "platform/console_output_win32.h"
#include "platform/file_system_win32.h"
#include "platform/local_machine_win32.h"
#include "platform/power_source_win32.h"
#include "platform/registry_store_win32.h"
#include "platform/shell_services_win32.h"
#include "platform/system_disk_win32.h"
#include "platform/toolkit/window_system_win32.h"
#include "run/run_services.h"

namespace quillmere::app {

// The console of whoever started the program, attached to only when first used: the window
// never is.
class FirstUseConsole final : public platform::ConsoleOutput {
public:
    [[nodiscard]] bool Available() const override { return Console().Available(); }
    void Write(std::wstring_view text) override { Console().Write(text); }

private:
    platform::Win32ConsoleOutput& Console() const {
        if (!console_) console_.emplace();
        return *console_;
    }

    mutable std::optional<platform::Win32ConsoleOutput> console_;
};

// The real services, made once per process for whichever face runs.
class SystemServices {
public:
    SystemServices() = default;
    SystemServices(const SystemServices&) = delete;
    SystemServices& operator=(const SystemServices&) = delete;

    [[nodiscard]] run::RunServices Bundle() {
        return {registry_, shell, files_, machine_, disk_, power_, console_, windows};
    }

    // The window's entry point hands the shell its windows once they exist.
    platform::Win32ShellServices shell;
    toolkit::Win32WindowSystem windows;

private:
    platform::Win32RegistryStore registry_;
    platform::Win32FileSystem files_;
    platform::Win32LocalMachine machine_;
    platform::Win32SystemDisk disk_;
    platform::Win32PowerSource power_;
    FirstUseConsole console_;
};

}  // namespace quillmere::app
