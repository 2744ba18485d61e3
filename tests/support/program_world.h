#pragma once

#include <optional>
#include <string>

#include "platform/toolkit/application.h"
#include "support/fake_window_system.h"
#include "support/fakes/console_output_memory.h"
#include "support/fakes/file_system_memory.h"
#include "support/fakes/local_machine_fixed.h"
#include "support/fakes/power_source_fixed.h"
#include "support/fakes/registry_store_memory.h"
#include "support/fakes/shell_services_recording.h"
#include "support/fakes/system_disk_fixed.h"
#include "ui/program.h"

namespace quillmere::testing {

// What a world's cases change about the machine the program starts on.
struct WorldSetup {
    // The program's file; its folder is also the current directory.
    std::wstring programFile = L"C:\\Quillmere\\quillmere.exe";
    // The Russian help file beside the program.
    bool helpFile = true;
    // The Trim query answers "Trim on"; without it nothing answers and Trim shows off.
    bool trimAnswered = true;
    // Start() forgets the shell calls start-up made, so that a case sees its own alone.
    bool forgetStartUpCalls = true;
};

// The whole program on fakes: a Windows 7 PC, by default one whose Trim query answers
// "Trim on", the program in C:\Quillmere with its help file. Each world has its own window
// system; the services bundle the program starts with is made here alone.
class ProgramWorld {
public:
    explicit ProgramWorld(WorldSetup setup = {});

    // Starts the program: the main window's creation, then the dialogs.
    ui::Program& Start();
    ui::MainWindow& Main() { return program->MainForm(); }
    // The bundle the program is started with.
    [[nodiscard]] run::RunServices Services() {
        return {*registryInUse_, shell, *filesInUse_, machine, disk, power, console, windows};
    }
    // The hidden commands started since the last ClearCalls, in order.
    std::vector<std::wstring> HiddenCommands() const;

    // The program reads and writes through another store from now on, such as a logging one
    // in front of `registry`.
    void UseRegistry(platform::RegistryStore& store) { registryInUse_ = &store; }
    // The program finds its files in another file system from now on (the Trim answer still
    // lands in `files`).
    void UseFiles(platform::FileSystem& other) { filesInUse_ = &other; }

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

private:
    WorldSetup setup_;
    std::wstring programFolder_;
    platform::RegistryStore* registryInUse_ = &registry;
    platform::FileSystem* filesInUse_ = &files;
};

}  // namespace quillmere::testing
