#include "ui/startup.h"

#include <variant>

#include "persistence/colour_file.h"
#include "platform/app_error.h"
#include "platform/toolkit/application.h"
#include "run/start_run.h"
#include "texts/product.h"
#include "texts/texts.h"
#include "ui/main_window.h"

namespace quillmere::ui {
namespace {

constexpr const wchar_t* kMessageCaption = texts::kProductName;

// What the window says when a gate refuses; another copy or an old Windows end it silently.
void ShowRefusal(MainWindow& window, const run::Refusal& refusal) {
    toolkit::WindowSystem& system = window.App().System();
    const auto text = [&window](texts::TextId id) { return texts::Text(window.CurrentLanguage(), id); };
    switch (refusal.cause) {
    case run::RefusalCause::ThirtyTwoBitProgramOnSixtyFourBitWindows:
        system.ShowMessageBox(nullptr, text(texts::TextId::SixtyFourBitWindows), kMessageCaption,
                              toolkit::MessageIcon::Information);
        return;
    case run::RefusalCause::CurrentFolderNotWritable:
        system.ShowMessageBox(&window, text(texts::TextId::CannotStart), kMessageCaption, toolkit::MessageIcon::None);
        return;
    case run::RefusalCause::AnotherCopyRunning:
    case run::RefusalCause::NotAdministrator:
    case run::RefusalCause::WindowsTooOld:
    case run::RefusalCause::BackupFolderNotWritable:
    case run::RefusalCause::BackupFileUnreadable:
    case run::RefusalCause::BackupFileTooLarge:
    case run::RefusalCause::BackupFileDamaged:
    case run::RefusalCause::BackupFileNotAllowed: return;
    }
}

}  // namespace

void StartUp::Run() {
    toolkit::Application& application = window_.App();
    run::SilentJournal journal;
    const auto whileQueryRuns = [this](const platform::SystemDiskKind& disk) {
        // The query takes a while: the window is prepared and its windows are made meanwhile.
        if (const auto colour = persistence::ReadSavedColour(window_.SystemServices().files))
            window_.SetColour(*colour);
        window_.ShowSystemDisk(disk);
        PrepareWindow();
        window_.PrepareWindows();
    };
    run::StartOutcome outcome = run::StartRun(window_.SystemServices(), window_.Face(journal), whileQueryRuns);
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

}  // namespace quillmere::ui
