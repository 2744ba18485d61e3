#include "ui/program.h"

#include "platform/app_error.h"
#include "platform/toolkit/application.h"
#include "texts/product.h"
#include "ui/restart_windows.h"

namespace quillmere::ui {
namespace {

std::unique_ptr<ui::MessageDialog> CreateDialog(MainWindow& mainWindow, ui::MessageKind kind,
                                                const Program::BindForm& bind) {
    auto dialog = std::make_unique<ui::MessageDialog>(mainWindow.App(), kind, mainWindow, mainWindow.CurrentLanguage());
    if (bind) bind(*dialog);
    return dialog;
}

}  // namespace

Program::Program(toolkit::Application& application, const run::RunServices& services, const BindForm& bind) {
    mainWindow_ = std::make_unique<MainWindow>(application, services);
    application.SetMainForm(*mainWindow_);
    // A failure the program cannot go on after: its message and the closing sentence.
    application.SetFatalErrorReport([&application, window = mainWindow_.get()](const FatalError& error) {
        application.System().ShowMessageBox(application.MainForm(),
                                            ClosingMessage(error.Message(), window->CurrentLanguage()),
                                            texts::kProductName, toolkit::MessageIcon::None);
    });
    if (bind) bind(*mainWindow_);
    mainWindow_->RunStartUp();

    restartQuestion_ = CreateDialog(*mainWindow_, ui::MessageKind::RestartQuestion, bind);
    restartQuestion_->restartWindows = [&shell = services.shell] { RestartWindows(shell); };
    appliedNotice_ = CreateDialog(*mainWindow_, ui::MessageKind::ChangesApplied, bind);
    stateFileNotice_ = CreateDialog(*mainWindow_, ui::MessageKind::StateFileOutcome, bind);
    damagedFileNotice_ = CreateDialog(*mainWindow_, ui::MessageKind::DamagedStateFile, bind);
    mainWindow_->SetDialogs(
        {restartQuestion_.get(), appliedNotice_.get(), stateFileNotice_.get(), damagedFileNotice_.get()});
}

}  // namespace quillmere::ui
