#pragma once

#include "platform/shell_services.h"
#include "platform/toolkit/button.h"
#include "platform/toolkit/form.h"
#include "platform/toolkit/label.h"

namespace quillmere::app {

// "Restart now?" after an exit whose applied changes want a restart.
class TForm3 : public toolkit::Form {
public:
    TForm3(toolkit::Application& application, platform::ShellServices& shell);

    // Takes the main window's colour and centres the question across the window.
    void FormCreate(toolkit::Form& mainForm);

    // "Да": end the program and restart Windows; other programs may save their work.
    void Button1Click();
    // "Нет": end the program.
    void Button2Click();

    toolkit::Label Label1{*this, L"Label1"};
    toolkit::Button Button1{*this, L"Button1"};
    toolkit::Button Button2{*this, L"Button2"};

private:
    platform::ShellServices& shell_;
};

}  // namespace quillmere::app
