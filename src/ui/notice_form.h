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
    void FormCreate(const toolkit::Form& mainForm);

    toolkit::Label Label1{*this, L"Label1"};
    toolkit::Button Button1{*this, L"Button1"};
};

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
