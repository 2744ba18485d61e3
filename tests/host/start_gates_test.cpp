/*
 * Checks PassStartGates, which runs the start checks for one face (the window or the command line)
 * against the platform services handed to it. It returns a Refusal with its cause when a gate is
 * closed, and otherwise fills PassedGates. GateWorld builds a machine that reports version 6.1 and
 * has a writable current folder, so each case closes only the gates it names. A logging registry
 * wraps the in-memory one, letting a test tell whether anything was read after a refusal. The
 * table test shows the gates run in one fixed order for both faces.
 */
#include "run/start_gates.h"

#include <gtest/gtest.h>

#include <string>

#include "options/registry_paths.h"
#include "platform/registry_values.h"
#include "support/fake_window_system.h"
#include "support/fakes/console_output_memory.h"
#include "support/fakes/file_system_memory.h"
#include "support/fakes/local_machine_fixed.h"
#include "support/fakes/power_source_fixed.h"
#include "support/fakes/registry_store_memory.h"
#include "support/fakes/shell_services_recording.h"
#include "support/fakes/system_disk_fixed.h"
#include "support/registry_log.h"

namespace quillmere::run {
namespace {

using platform::RegistryRoot;
namespace values = platform::registry_values;

// A Windows 7 PC on which every gate opens unless a case closes one.
struct GateWorld {
    GateWorld() {
        // "6.1" is the lowest CurrentVersion the version gate lets through, so the base world
        // passes that gate.
        registry.SetValue(RegistryRoot::LocalMachine, options::paths::kCurrentVersionKey, L"CurrentVersion",
                          values::String(L"6.1"));
        files.AddDirectory(L"C:\\Work");
        // The window face's write gate tests this folder.
        files.SetCurrentDirectory(L"C:\\Work");
    }

    // Copies the edition out only on success; after a refusal `edition` keeps its default.
    std::optional<Refusal> Pass(Face face) {
        PassedGates passed;
        auto refusal =
            PassStartGates({loggedRegistry, shell, files, machine, disk, power, console, windows}, face, passed);
        if (!refusal) edition = passed.edition;
        return refusal;
    }

    platform::MemoryRegistryStore registry;
    // Holds `registry` by reference, so it must be declared after it; members are constructed in
    // declaration order.
    testing::LoggingRegistryStore loggedRegistry{registry};
    platform::RecordingShellServices shell;
    platform::MemoryFileSystem files;
    platform::FixedLocalMachine machine;
    platform::FixedSystemDisk disk;
    platform::FixedPowerSource power;
    platform::MemoryConsoleOutput console{false};
    testing::FakeWindowSystem windows;
    WindowsEdition edition;
};

// The one thing the faces do differently: each checks what it needs to work at all.
TEST(StartGates, TheWindowNeedsACurrentFolderThatAcceptsFilesNotAdministratorRights) {
    GateWorld world;
    world.shell.SetRunningAsAdministrator(false);
    EXPECT_FALSE(world.Pass(Face::Window).has_value()) << "the window is refused by Windows itself where rights lack";
    // The edition's version is the CurrentVersion text the base world stored.
    EXPECT_EQ(world.edition.version, L"6.1");

    GateWorld unwritable;
    // A read-only current folder closes the write gate, which comes before any registry read.
    unwritable.files.MakeDirectoryReadOnly(L"C:\\Work");
    const auto refusal = unwritable.Pass(Face::Window);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->cause, RefusalCause::CurrentFolderNotWritable);
    EXPECT_TRUE(unwritable.loggedRegistry.Notes().empty()) << "nothing read after the refusing gate";
}

TEST(StartGates, TheCommandLineNeedsAdministratorRightsNotAWritableCurrentFolder) {
    GateWorld world;
    world.files.MakeDirectoryReadOnly(L"C:\\Work");
    EXPECT_FALSE(world.Pass(Face::CommandLine).has_value());

    GateWorld withoutRights;
    withoutRights.shell.SetRunningAsAdministrator(false);
    const auto refusal = withoutRights.Pass(Face::CommandLine);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->cause, RefusalCause::NotAdministrator);
    // ExitCodeOf maps the refusal cause to the process exit code; missing rights keep a code of
    // their own.
    EXPECT_EQ(ExitCodeOf(refusal->cause), ExitCode::NotAdministrator);
    EXPECT_TRUE(withoutRights.loggedRegistry.Notes().empty()) << "nothing read after the refusing gate";
}

// Both faces pass the same gates in the same order: the first closed one refuses.
TEST(StartGates, OneOrderForBothFaces) {
    struct Case {
        const char* what;
        // A plain function pointer: the captureless lambdas in the table convert to it.
        void (*close)(GateWorld&);
        RefusalCause cause;
        ExitCode code;
    };
    // Each later row reopens the gate that refused in the row before, so the expected cause walks
    // down the order: bitness, then the single-instance claim, then the version. Two different
    // causes share the UnsupportedWindows exit code.
    const Case cases[] = {
        {"32-bit program on 64-bit Windows, every gate closed",
         [](GateWorld& w) {
             w.shell.SetRunningUnderWow64(true);
             w.shell.SetInstanceClaimed(false);
             w.registry.SetValue(RegistryRoot::LocalMachine, options::paths::kCurrentVersionKey, L"CurrentVersion",
                                 values::String(L"6.0"));
         },
         RefusalCause::ThirtyTwoBitProgramOnSixtyFourBitWindows, ExitCode::UnsupportedWindows},
        {"another copy, old Windows",
         [](GateWorld& w) {
             w.shell.SetInstanceClaimed(false);
             w.registry.SetValue(RegistryRoot::LocalMachine, options::paths::kCurrentVersionKey, L"CurrentVersion",
                                 values::String(L"6.0"));
         },
         RefusalCause::AnotherCopyRunning, ExitCode::AnotherCopyRunning},
        {"old Windows",
         [](GateWorld& w) {
             w.registry.SetValue(RegistryRoot::LocalMachine, options::paths::kCurrentVersionKey, L"CurrentVersion",
                                 values::String(L"6.0"));
         },
         RefusalCause::WindowsTooOld, ExitCode::UnsupportedWindows},
    };
    // A fresh world for every face and case, so a gate closed in one case never carries over to
    // the next.
    for (const Face face : {Face::Window, Face::CommandLine}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            GateWorld world;
            c.close(world);
            const auto refusal = world.Pass(face);
            ASSERT_TRUE(refusal.has_value());
            EXPECT_EQ(refusal->cause, c.cause);
            EXPECT_EQ(ExitCodeOf(refusal->cause), c.code);
        }
    }
}

}  // namespace
}  // namespace quillmere::run
