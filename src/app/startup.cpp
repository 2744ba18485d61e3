#include "app/startup.h"

#include <exception>

#include "app/backup_before_apply.h"
#include "app/main_window.h"
#include "app/start_gates.h"
#include "app/write_test.h"
#include "options/probe.h"
#include "options/startup_repairs.h"
#include "options/trim_query.h"
#include "platform/app_error.h"
#include "platform/toolkit/application.h"
#include "ui/colour_file.h"

namespace quillmere::app {
namespace {

constexpr wchar_t kMessageCaption[] = L"Quillmere";
constexpr wchar_t kCannotStartMessage[] = L"Запуск программы невозможен! Программа будет закрыта.";

}  // namespace

void StartUp::Run() {
    toolkit::Application& application = window_.App();
    platform::ShellServices& shell = window_.SystemServices().shell;

    // Once a gate has decided the end, nothing after it reads or writes the system, starts a
    // command or writes a file.
    if (shell.RunningUnderWow64()) {
        application.System().ShowMessageBox(nullptr, kSixtyFourBitWindowsMessage, kMessageCaption,
                                            toolkit::MessageIcon::Information);
        application.Terminate();
        return;
    }
    platform::InstanceClaim claim = shell.ClaimSingleInstance(InstanceMutexName(application.Title()));
    window_.instanceMutex = std::move(claim.mutex);
    // Another copy runs: this one ends without a word.
    if (!claim.claimed) {
        application.Terminate();
        return;
    }

    if (!CurrentDirectoryIsWritable()) return;
    RunGuardedSteps();
}

void StartUp::PrepareWindow() { window_.SetActiveControl(&window_.OptionBox(options::OptionId::EnableTrim)); }

bool StartUp::CurrentDirectoryIsWritable() {
    if (CurrentDirectoryAcceptsFiles(window_.SystemServices().files)) return true;
    window_.App().System().ShowMessageBox(&window_, kCannotStartMessage, kMessageCaption, toolkit::MessageIcon::None);
    window_.App().Terminate();
    return false;
}

void StartUp::RunGuardedSteps() {
    Services& services = window_.SystemServices();
    toolkit::Application& application = window_.App();
    try {
        const WindowsEdition edition = ReadWindowsEdition(services.registry);
        if (!WindowsVersionSupported(edition.version)) {
            application.Terminate();
            return;
        }

        if (const auto colour = ui::ReadSavedColour(services.files)) window_.SetColour(*colour);

        // The query takes a while: the window is prepared and its windows are made meanwhile.
        options::TrimQuery trimQuery(services.shell, services.files);
        window_.ShowSystemDisk(services.disk.Query());
        PrepareWindow();
        window_.PrepareWindows();
        const options::ProbeInputs inputs =
            options::ProbeInputsFor(edition.version, edition.server, services.shell, trimQuery);

        window_.KeepBackupSnapshot(TakeBackupSnapshot(services.registry));
        const options::ProbeResult probe =
            options::ProbeAndRepair(services.registry, services.files, services.shell, inputs);

        options::OptionSession& session = window_.Session();
        session.facts = probe.facts;
        session.applied = probe.ticks;
        window_.ShowSession();
    } catch (const std::exception& error) {
        application.EndAfterFatalError(FatalErrorFrom(error));
    }
}

}  // namespace quillmere::app
