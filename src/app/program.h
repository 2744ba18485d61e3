#pragma once

#include <functional>
#include <memory>

#include "app/main_window.h"
#include "app/restart_question_form.h"
#include "app/services.h"
#include "ui/notice_form.h"

namespace quillmere::app {

// The program's forms and state, created in the order start-up needs: the main window
// (whose creation runs the start-up checks and the probe), then the four dialogs, which
// copy the colour the main window got.
class Program {
public:
    // Called with each form right after it is constructed, before its creation handler
    // runs; the Windows entry point attaches the form's binding there, which makes the
    // form's real windows when the form is first shown.
    using BindForm = std::function<void(toolkit::Form&)>;

    Program(toolkit::Application& application, Services services, const BindForm& bind = {});

    MainWindow& MainForm() { return *form1_; }
    TForm3& RestartQuestion() { return *form3_; }
    ui::TForm4& AppliedNotice() { return *form4_; }
    ui::TForm5& StateFileNotice() { return *form5_; }
    ui::TForm6& DamagedFileNotice() { return *form6_; }

private:
    std::unique_ptr<MainWindow> form1_;
    std::unique_ptr<TForm3> form3_;
    std::unique_ptr<ui::TForm4> form4_;
    std::unique_ptr<ui::TForm5> form5_;
    std::unique_ptr<ui::TForm6> form6_;
};

}  // namespace quillmere::app
