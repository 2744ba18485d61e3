#pragma once

#include "platform/toolkit/button.h"
#include "platform/toolkit/form.h"
#include "platform/toolkit/label.h"

namespace quillmere::app {

// "Restart now?" after an exit whose applied changes want a restart.
class TForm3 : public toolkit::Form {
public:
    explicit TForm3(toolkit::Application& application);

    // Takes the main window's colour and centres the question across the window.
    void FormCreate(const toolkit::Form& mainForm);

    toolkit::Label Label1{*this, L"Label1"};
    toolkit::Button Button1{*this, L"Button1"};
    toolkit::Button Button2{*this, L"Button2"};
};

}  // namespace quillmere::app
