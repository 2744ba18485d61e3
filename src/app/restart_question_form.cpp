#include "app/restart_question_form.h"

namespace quillmere::app {
namespace {

constexpr toolkit::Size kClientSize{310, 75};

}  // namespace

TForm3::TForm3(toolkit::Application& application) : Form(application, L"Form3") {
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
}

void TForm3::FormCreate(const toolkit::Form& mainForm) {
    SetColour(mainForm.GetColour());
    Label1.SetFontSizeInPoints(10);
    Button1.SetFontSizeInPoints(10);
    Button2.SetFontSizeInPoints(10);
    Label1.SetBounds({0, Label1.Top(), ClientSize().width, Label1.Height()});
    Label1.SetCentred(true);
}

}  // namespace quillmere::app
