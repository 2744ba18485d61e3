#pragma once

#include <functional>
#include <memory>

#include "run/run_services.h"
#include "ui/main_window.h"
#include "ui/message_dialog.h"

namespace quillmere::ui {

// The program's forms and state, created in the order start-up needs: the main window
// (whose creation runs the start-up checks and the probe), then the four dialogs, which
// copy the colour the main window got.
class Program {
public:
    // Called with each form right after it is constructed, before the main window's
    // start-up runs; the Windows entry point attaches the form's binding there, which makes
    // the form's real windows when the form is first shown.
    using BindForm = std::function<void(toolkit::Form&)>;

    Program(toolkit::Application& application, const run::RunServices& services, const BindForm& bind = {});

    MainWindow& MainForm() { return *mainWindow_; }
    ui::MessageDialog& RestartQuestion() { return *restartQuestion_; }
    ui::MessageDialog& AppliedNotice() { return *appliedNotice_; }
    ui::MessageDialog& StateFileNotice() { return *stateFileNotice_; }
    ui::MessageDialog& DamagedFileNotice() { return *damagedFileNotice_; }

private:
    std::unique_ptr<MainWindow> mainWindow_;
    std::unique_ptr<ui::MessageDialog> restartQuestion_;
    std::unique_ptr<ui::MessageDialog> appliedNotice_;
    std::unique_ptr<ui::MessageDialog> stateFileNotice_;
    std::unique_ptr<ui::MessageDialog> damagedFileNotice_;
};

}  // namespace quillmere::ui
