#pragma once

#include <optional>
#include <string>

#include "app/program.h"
#include "platform/local_machine_fixed.h"
#include "platform/file_system_memory.h"
#include "platform/registry_store_memory.h"
#include "platform/shell_services_recording.h"
#include "platform/power_source_fixed.h"
#include "platform/system_disk_fixed.h"
#include "platform/toolkit/application.h"
#include "support/fake_window_system.h"

namespace quillmere::testing {

// The whole program on fakes: a Windows 7 PC whose Trim query answers "Trim on", the
// program in C:\Quillmere with its help file.
class ProgramWorld {
public:
    ProgramWorld();

    // Starts the program: the main window's creation, then the dialogs.
    app::Program& Start();
    app::MainWindow& Main() { return program->MainForm(); }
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
    std::optional<app::Program> program;
};

}  // namespace quillmere::testing
