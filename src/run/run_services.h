#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "options/change_plan.h"
#include "platform/console_output.h"
#include "platform/file_system.h"
#include "platform/local_machine.h"
#include "platform/power_source.h"
#include "platform/registry_store.h"
#include "platform/shell_services.h"
#include "platform/system_disk.h"
#include "platform/toolkit/window_system.h"
#include "texts/language.h"

namespace quillmere::run {

// The system as every run of the program works on it, made once per process: the real
// services on Windows, fakes in tests. Both faces get the same bundle.
struct RunServices {
    platform::RegistryStore& registry;
    platform::ShellServices& shell;
    platform::FileSystem& files;
    platform::LocalMachine& machine;
    platform::SystemDisk& disk;
    platform::PowerSource& power;
    // The console of whoever started the program: where a run without a window logs, and /?
    // shows its text.
    platform::ConsoleOutput& console;
    // The window's message boxes and text measures; /? shows its box there without a console.
    toolkit::WindowSystem& windows;

    [[nodiscard]] options::PlanServices ForPlans() const { return {registry, shell, files}; }
};

struct WindowsEdition {
    std::wstring version;  // "CurrentVersion", "6.1" on Windows 7
    std::wstring build;    // "CurrentBuildNumber", "7601" on Windows 7 SP1
    bool server = false;
};

// What a run tells as it goes, beyond the steps of its plans; the command line logs it, the
// window shows none of it.
class RunJournal : public options::PlanJournal {
public:
    virtual void WindowsFound(const WindowsEdition& /*edition*/) {}
    // The Trim query's first line; nullopt when it gave none.
    virtual void TrimAnswered(const std::optional<std::wstring>& /*answer*/) {}
    virtual void BackupWritten(std::wstring_view /*path*/) {}
};

// The two faces of the program: the window, and the command line for deployment tools.
enum class Face { Window, CommandLine };

// What a face needs of the PC and of the runs, one row per face.
struct FaceNeeds {
    // The window's state and colour files are written to the current folder.
    bool currentFolderWritable;
    // No question can ask for the rights a deployment tool failed to give.
    bool administrator;
    // A run without a window goes on to apply: start-up's repairs must not come before a
    // backup is known to be possible. The window's user is told at the apply.
    bool backupFolderWritableAtStart;
    // The window starts its console commands and goes on; the command line awaits each.
    options::CommandWaiting waiting;
};

[[nodiscard]] constexpr FaceNeeds NeedsOf(Face face) {
    constexpr FaceNeeds kWindow{true, false, false, options::CommandWaiting::Started};
    constexpr FaceNeeds kCommandLine{false, true, true, options::CommandWaiting::Awaited};
    return face == Face::Window ? kWindow : kCommandLine;
}

// How a face has the runs carried out.
struct RunFace {
    Face face;
    RunJournal& journal;
    // The language of what a run tells the user: messages, the backup's comments.
    texts::Language language = texts::Language::Russian;

    [[nodiscard]] FaceNeeds Needs() const { return NeedsOf(face); }
    [[nodiscard]] options::CommandWaiting Waiting() const { return Needs().waiting; }
};

// A journal that tells nothing: the window's.
class SilentJournal final : public RunJournal {};

}  // namespace quillmere::run
