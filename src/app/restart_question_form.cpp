#include "app/restart_question_form.h"

#include "app/restart_windows.h"
#include "platform/toolkit/application.h"

namespace quillmere::app {
namespace {

constexpr toolkit::Size kClientSize{310, 75};

}  // namespace

TForm3::TForm3(toolkit::Application& application, platform::ShellServices& shell)
    : Form(application, L"Form3"), shell_(shell) {
    SetCaption(L"Quillmere");
    SetClientSize(kClientSize);
    SetBorderStyle(toolkit::BorderStyle::Dialog);
    SetBorderIcons({.systemMenu = false, .minimize = false, .maximize = false});
    SetPosition(toolkit::FormPosition::MainFormCenter);
    SetFont(toolkit::Font{L"Tahoma", -12, toolkit::colours::kBlack});

    Label1.SetAutoSize(false);
    Label1.SetFont(toolkit::Font{L"Arial", -12, toolkit::colours::kBlack});
    Label1.SetBounds({9, 15, 193, 25});
    Label1.SetCaption(L"Выполнить перезагрузку сейчас ?");

    Button1.SetCaption(L"Да");
    Button1.SetBounds({76, 40, 77, 23});
    Button1.SetTabOrder(0);
    Button2.SetCaption(L"Нет");
    Button2.SetBounds({157, 40, 77, 23});
    Button2.SetTabOrder(1);

    Button1.onClick = [this] { Button1Click(); };
    Button2.onClick = [this] { Button2Click(); };
}

void TForm3::FormCreate(toolkit::Form& mainForm) {
    SetColour(mainForm.GetColour());
    Label1.SetFontSizeInPoints(10);
    Button1.SetFontSizeInPoints(10);
    Button2.SetFontSizeInPoints(10);
    Label1.SetBounds({0, Label1.Top(), ClientSize().width, Label1.Height()});
    Label1.SetCentred(true);
}

}  // namespace quillmere::app

namespace quillmere::app {

void TForm3::Button1Click() {
    App().Terminate();
    RestartWindows(shell_);
}

void TForm3::Button2Click() { App().Terminate(); }

}  // namespace quillmere::app
