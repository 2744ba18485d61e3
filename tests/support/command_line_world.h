#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "command_line/command_line_run.h"
#include "run/exit_code.h"
#include "support/fake_window_system.h"
#include "support/fakes/console_output_memory.h"
#include "support/fakes/file_system_memory.h"
#include "support/fakes/local_machine_fixed.h"
#include "support/fakes/power_source_fixed.h"
#include "support/fakes/registry_store_memory.h"
#include "support/fakes/shell_services_recording.h"
#include "support/fakes/system_disk_fixed.h"
#include "support/registry_log.h"

namespace quillmere::testing {

// The program started with arguments on a Windows 7 PC of fakes: quillmere64.exe in
// C:\Quillmere, whose Trim query answers "Trim on", a console, a clock at 2024-03-09
// 07:05:01, and a registry whose reads and writes are noted.
class CommandLineWorld {
public:
    static constexpr wchar_t kProgramFile[] = L"C:\\Quillmere\\quillmere64.exe";
    static constexpr wchar_t kDefaultLog[] = L"C:\\Quillmere\\quillmere.log";
    static constexpr wchar_t kStateFile[] = L"C:\\Work\\ssd.txt";

    CommandLineWorld();

    // The state file at kStateFile, as the window writes it.
    void WriteStateFile(std::string_view text);
    [[nodiscard]] run::ExitCode Run(const std::vector<std::wstring>& arguments);
    // /apply of kStateFile.
    [[nodiscard]] run::ExitCode Apply();

    // The log file's lines without their time stamps; each line must carry the clock's.
    [[nodiscard]] std::vector<std::wstring> LogLines(std::wstring_view path = kDefaultLog) const;
    // Nothing of the system was touched: no registry read or write, no command started.
    [[nodiscard]] bool SystemUntouched() const;
    // The hidden commands started, in order.
    [[nodiscard]] std::vector<std::wstring> HiddenCommands() const;

    platform::MemoryRegistryStore registry;
    LoggingRegistryStore loggedRegistry{registry};
    platform::RecordingShellServices shell;
    platform::MemoryFileSystem files;
    platform::MemoryConsoleOutput console;
    platform::FixedLocalMachine machine{L"SSD-PC", {2024, 3, 9, 7, 5, 1}};
    platform::FixedSystemDisk disk;
    platform::FixedPowerSource power;
    FakeWindowSystem windows;
};

// The time stamp every log line of CommandLineWorld starts with.
inline constexpr wchar_t kLogTimeStamp[] = L"2024-03-09 07:05:01 ";

}  // namespace quillmere::testing
