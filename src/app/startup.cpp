#include "app/startup.h"

#include <variant>

#include "app/main_window.h"
#include "platform/app_error.h"
#include "platform/toolkit/application.h"
#include "run/start_run.h"
#include "texts/texts.h"
#include "ui/colour_file.h"

namespace quillmere::app {
namespace {

constexpr wchar_t kMessageCaption[] = L"Quillmere";

// What the window says when a gate refuses; another copy or an old Windows end it silently.
void ShowRefusal(MainWindow& window, const run::Refusal& refusal) {
    toolkit::WindowSystem& system = window.App().System();
    const auto text = [&window](texts::TextId id) { return texts::Text(window.CurrentLanguage(), id); };
    switch (refusal.gate.value_or(run::StartGate::WindowsTooOld)) {
    case run::StartGate::ThirtyTwoBitProgramOnSixtyFourBitWindows:
        system.ShowMessageBox(nullptr, text(texts::TextId::SixtyFourBitWindows), kMessageCaption,
                              toolkit::MessageIcon::Information);
        return;
    case run::StartGate::CurrentFolderNotWritable:
        system.ShowMessageBox(&window, text(texts::TextId::CannotStart), kMessageCaption, toolkit::MessageIcon::None);
        return;
    case run::StartGate::AnotherCopyRunning:
    case run::StartGate::NotAdministrator:
    case run::StartGate::WindowsTooOld:
        return;
    }
}

}  // namespace

void StartUp::Run() {
    toolkit::Application& application = window_.App();
    run::SilentJournal journal;
    const auto whileQueryRuns = [this](const platform::SystemDiskKind& disk) {
        // The query takes a while: the window is prepared and its windows are made meanwhile.
        if (const auto colour = ui::ReadSavedColour(window_.SystemServices().files)) window_.SetColour(*colour);
        window_.ShowSystemDisk(disk);
        PrepareWindow();
        window_.PrepareWindows();
    };
    run::StartOutcome outcome = run::StartRun(window_.RunServicesOf(), {run::Face::Window, journal}, whileQueryRuns);
    if (auto* refusal = std::get_if<run::Refusal>(&outcome)) {
        ShowRefusal(window_, *refusal);
        application.Terminate();
        return;
    }
    if (auto* failure = std::get_if<run::RunFailure>(&outcome)) {
        application.EndAfterFatalError(FatalError(failure->message));
        return;
    }
    auto& started = std::get<run::StartedRun>(outcome);
    window_.instanceMutex = std::move(started.instanceMutex);
    window_.State() = std::move(started.state);
    window_.ShowSession();
}

void StartUp::PrepareWindow() { window_.SetActiveControl(&window_.OptionBox(options::OptionId::EnableTrim)); }

}  // namespace quillmere::app
