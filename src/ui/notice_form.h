#pragma once

#include <string>

#include "platform/toolkit/button.h"
#include "platform/toolkit/form.h"
#include "platform/toolkit/label.h"

namespace quillmere::ui {

// A small notice that waits for a click or the space bar: one centred line of text.
class NoticeForm : public toolkit::Form {
public:
    NoticeForm(toolkit::Application& application, std::wstring name, std::wstring text,
               std::wstring buttonCaption);

    // Takes the main window's colour and centres the text across the whole window.
    void FormCreate(toolkit::Form& mainForm);

    // Hides the notice and gives the main window back to the user.
    void Button1Click();
    // The space bar acknowledges; every other key is ignored.
    void FormKeyPress(wchar_t& key);

    toolkit::Label Label1{*this, L"Label1"};
    toolkit::Button Button1{*this, L"Button1"};

private:
    toolkit::Form* mainForm_ = nullptr;
};

// Shows a notice without waiting, centred on the main window, which stays disabled
// until the notice is acknowledged.
void ShowNotice(toolkit::Form& mainForm, NoticeForm& notice);

// Changes applied.
class TForm4 : public NoticeForm {
public:
    explicit TForm4(toolkit::Application& application);
};

// The outcome of saving or loading the option state; callers set the text.
class TForm5 : public NoticeForm {
public:
    explicit TForm5(toolkit::Application& application);
};

// The option state file is damaged.
class TForm6 : public NoticeForm {
public:
    explicit TForm6(toolkit::Application& application);
};

}  // namespace quillmere::ui
