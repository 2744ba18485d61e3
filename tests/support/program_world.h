#pragma once

#include <optional>
#include <string>

#include "ui/program.h"
#include "support/fakes/console_output_memory.h"
#include "support/fakes/local_machine_fixed.h"
#include "support/fakes/file_system_memory.h"
#include "support/fakes/registry_store_memory.h"
#include "support/fakes/shell_services_recording.h"
#include "support/fakes/power_source_fixed.h"
#include "support/fakes/system_disk_fixed.h"
#include "platform/toolkit/application.h"
#include "support/fake_window_system.h"

namespace quillmere::testing {

// The whole program on fakes: a Windows 7 PC whose Trim query answers "Trim on", the
// program in C:\Quillmere with its help file.
class ProgramWorld {
public:
    ProgramWorld();

    // Starts the program: the main window's creation, then the dialogs.
    ui::Program& Start();
    ui::MainWindow& Main() { return program->MainForm(); }
    // The bundle the program is started with.
    [[nodiscard]] run::RunServices Services() {
        return {registry, shell, files, machine, disk, power, console, windows};
    }
    // The hidden commands started since the last ClearCalls, in order.
    std::vector<std::wstring> HiddenCommands() const;

    FakeWindowSystem windows;
    toolkit::Application application{windows};
    platform::MemoryRegistryStore registry;
    platform::RecordingShellServices shell;
    platform::MemoryFileSystem files;
    platform::FixedSystemDisk disk;
    platform::FixedPowerSource power;
    platform::FixedLocalMachine machine;
    platform::MemoryConsoleOutput console{false};
    std::optional<ui::Program> program;
};

}  // namespace quillmere::testing
