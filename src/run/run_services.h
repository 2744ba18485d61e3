#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "options/change_plan.h"
#include "platform/file_system.h"
#include "platform/local_machine.h"
#include "platform/power_source.h"
#include "platform/registry_store.h"
#include "platform/shell_services.h"
#include "platform/system_disk.h"
#include "texts/language.h"

namespace quillmere::run {

// The system as every run of the program works on it: the real services on Windows, fakes
// in tests.
struct RunServices {
    platform::RegistryStore& registry;
    platform::ShellServices& shell;
    platform::FileSystem& files;
    platform::LocalMachine& machine;
    platform::SystemDisk& disk;
    platform::PowerSource& power;
    // The language of what a run tells the user: messages, the backup's comments.
    texts::Language language = texts::Language::Russian;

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

// How a face has the runs carried out.
struct RunFace {
    Face face;
    RunJournal& journal;

    // The window starts its console commands and goes on; the command line awaits each.
    [[nodiscard]] options::CommandWaiting Waiting() const {
        return face == Face::Window ? options::CommandWaiting::Started : options::CommandWaiting::Awaited;
    }
};

// A journal that tells nothing: the window's.
class SilentJournal final : public RunJournal {};

}  // namespace quillmere::run
