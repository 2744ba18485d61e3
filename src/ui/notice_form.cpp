#include "ui/notice_form.h"

namespace quillmere::ui {
namespace {

constexpr toolkit::Size kClientSize{310, 75};

}  // namespace

NoticeForm::NoticeForm(toolkit::Application& application, std::wstring name, std::wstring text,
                       std::wstring buttonCaption)
    : Form(application, std::move(name)) {
    SetCaption(L"Quillmere");
    SetClientSize(kClientSize);
    SetBorderStyle(toolkit::BorderStyle::Dialog);
    SetBorderIcons({.systemMenu = false, .minimize = false, .maximize = false});
    SetPosition(toolkit::FormPosition::MainFormCenter);
    SetFont(toolkit::Font{L"Tahoma", -12, toolkit::colours::kBlack});

    Label1.SetAutoSize(false);
    Label1.SetFont(toolkit::Font{L"Arial", -12, toolkit::colours::kBlack});
    Label1.SetBounds({0, 24, kClientSize.width, 26});
    Label1.SetCaption(std::move(text));

    Button1.SetFont(toolkit::Font{L"Arial", -12, toolkit::colours::kBlack});
    Button1.SetCaption(std::move(buttonCaption));
    Button1.SetBounds({224, 50, 77, 23});
    Button1.SetTabOrder(0);
    Button1.Hide();

    onClick = [this] { Button1Click(); };
    Label1.onClick = [this] { Button1Click(); };
    Button1.onClick = [this] { Button1Click(); };
    onKeyPress = [this](wchar_t& key) { FormKeyPress(key); };
    Button1.onKeyPress = [this](wchar_t& key) { FormKeyPress(key); };
}

void NoticeForm::FormCreate(toolkit::Form& mainForm) {
    mainForm_ = &mainForm;
    SetColour(mainForm.GetColour());
    Label1.SetFontSizeInPoints(10);
    Button1.SetFontSizeInPoints(10);
    Label1.SetBounds({0, Label1.Top(), ClientSize().width, Label1.Height()});
    Label1.SetCentred(true);
}

void NoticeForm::Button1Click() {
    Hide();
    if (mainForm_ != nullptr) {
        mainForm_->SetEnabled(true);
        mainForm_->Focus();
        mainForm_->Show();
    }
}

void NoticeForm::FormKeyPress(wchar_t& key) {
    if (key == toolkit::keys::kSpace) Button1Click();
}

void ShowNotice(toolkit::Form& mainForm, NoticeForm& notice) {
    mainForm.SetEnabled(false);
    notice.SetPosition(toolkit::FormPosition::MainFormCenter);
    notice.Show();
}

TForm4::TForm4(toolkit::Application& application)
    : NoticeForm(application, L"Form4", L"Изменения успешно применены !", L"ОК") {}

TForm5::TForm5(toolkit::Application& application)
    : NoticeForm(application, L"Form5", L"Состояние опций успешно сохранено.", L"ОК") {}

TForm6::TForm6(toolkit::Application& application)
    : NoticeForm(application, L"Form6", L"Файл сохранения повреждён.", L"OK") {}

}  // namespace quillmere::ui
