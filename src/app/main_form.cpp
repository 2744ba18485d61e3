#include "app/main_form.h"

#include "app/exit_flow.h"
#include "app/restart_question_form.h"
#include "app/startup.h"
#include "app/version_line.h"
#include "options/apply_engine.h"
#include "options/change_tracking.h"
#include "options/option_catalogue.h"
#include "ui/notice_form.h"
#include "platform/toolkit/application.h"

namespace quillmere::app {
namespace {

using toolkit::Colour;
using toolkit::Font;
using toolkit::Rect;

constexpr toolkit::Size kClientSize{447, 552};
constexpr int kDesignFontHeight = -12;

Font ArialFont(Colour colour) { return Font{L"Arial", kDesignFontHeight, colour}; }
Font TahomaFont(Colour colour) { return Font{L"Tahoma", kDesignFontHeight, colour}; }

struct BoxLayout {
    toolkit::CheckBox TForm1::*box;
    options::OptionId option;
    Rect bounds;
};

struct LabelLayout {
    toolkit::Label TForm1::*label;
    int left;
    int top;
    const wchar_t* caption;
    Colour colour;
    bool link;
};

}  // namespace

TForm1::TForm1(toolkit::Application& application, options::AppState& state, Services services)
    : Form(application, L"Form1"), state_(state), services_(services) {
    LayOut();
    options::BindChangeTracking(OptionControlsView(), state_);
    Button1.onClick = [this] { Button1Click(); };
    BindStatusLines();
    BindShortcuts();
    BindRegistryJump();
    BindActionLinks();
    BindWindowColour();
    BindStateFile();
}

void TForm1::LayOut() {
    SetCaption(L"Quillmere");
    SetClientSize(kClientSize);
    SetColour(toolkit::colours::kWhite);
    SetFont(TahomaFont(toolkit::colours::kBlack));
    SetBorderStyle(toolkit::BorderStyle::Single);
    SetBorderIcons({.systemMenu = true, .minimize = true, .maximize = false});
    SetPosition(toolkit::FormPosition::ScreenCenter);

    using options::OptionId;
    const BoxLayout boxes[] = {
        {&TForm1::CheckBox3, OptionId::EnableTrim, {21, 9, 123, 16}},
        {&TForm1::CheckBox1, OptionId::DisableSuperfetch, {21, 27, 166, 21}},
        {&TForm1::CheckBox2, OptionId::DisablePrefetcher, {21, 50, 165, 16}},
        {&TForm1::CheckBox4, OptionId::KeepKernelInMemory, {21, 70, 243, 16}},
        {&TForm1::CheckBox7, OptionId::EnlargeFileCache, {21, 92, 295, 16}},
        {&TForm1::CheckBox13, OptionId::RaiseNtfsMemoryLimit, {21, 112, 348, 16}},
        {&TForm1::CheckBox9, OptionId::DisableBootDefrag, {21, 133, 409, 16}},
        {&TForm1::CheckBox8, OptionId::DisableLayoutIni, {21, 154, 260, 16}},
        {&TForm1::CheckBox11, OptionId::DisableShortNames, {21, 175, 314, 16}},
        {&TForm1::CheckBox6, OptionId::DisableSearchIndexing, {21, 195, 312, 19}},
        {&TForm1::CheckBox10, OptionId::DisableHibernation, {21, 217, 220, 16}},
        {&TForm1::CheckBox5, OptionId::DisableSystemRestore, {21, 238, 263, 16}},
        {&TForm1::CheckBox12, OptionId::DisableDefragService, {21, 259, 254, 16}},
        {&TForm1::CheckBox14, OptionId::KeepPageFileAtShutdown, {21, 279, 278, 19}},
    };
    for (const auto& layout : boxes) {
        toolkit::CheckBox& box = this->*layout.box;
        box.SetFont(ArialFont(toolkit::colours::kBlack));
        box.SetCaption(std::wstring(options::Option(layout.option).caption));
        box.SetBounds(layout.bounds);
    }

    using toolkit::colours::kBlack;
    using toolkit::colours::kNavy;
    const std::wstring versionLine = VersionLine();
    const LabelLayout labels[] = {
        {&TForm1::Label3, 21, 303, L"Действия вручную:", kNavy, false},
        {&TForm1::Label4, 21, 323, L"Отключите дефрагментацию диска по расписанию", kBlack, true},
        {&TForm1::Label5, 21, 344, L"Отключите индексирование содержимого файлов на диске", kBlack, true},
        {&TForm1::Label9, 21, 366, L"Особые действия:", kNavy, false},
        {&TForm1::Label10, 21, 387, L"Полностью отключить и удалить файл подкачки", kBlack, true},
        {&TForm1::Label12, 21, 408, L"Включить режим AHCI в операционной системе", kBlack, true},
        // The version line sits between the special actions and the description line.
        {&TForm1::Label1, 21, 431, versionLine.c_str(), kNavy, true},
        {&TForm1::Label2, 21, 453, L"Программа для быстрой настройки системы под SSD.", kNavy, true},
        {&TForm1::Label6, 21, 506, L"Ctrl+A - выделить всё.Ctrl+Z - сбросить всё.F1 - справка.", kNavy, false},
        {&TForm1::Label7, 21, 527, L"Сохранить состояние опций.", kBlack, true},
        {&TForm1::Label8, 191, 527, L"Загрузить состояние опций. ", kBlack, true},
    };
    for (const auto& layout : labels) {
        toolkit::Label& label = this->*layout.label;
        label.SetFont(ArialFont(layout.colour));
        label.SetLeft(layout.left);
        label.SetTop(layout.top);
        label.SetCaption(layout.caption);
        if (layout.link) label.SetCursor(toolkit::Cursor::Hand);
    }

    // The hint marker: hidden until the pointer is over an option or a link.
    Label11.SetFont(TahomaFont(kNavy));
    Label11.SetBounds({376, 464, 0, 0});
    Label11.Hide();

    Button1.SetFont(ArialFont(kBlack));
    Button1.SetCaption(L"Применить изменения");
    Button1.SetBounds({21, 477, 147, 23});
    Button2.SetFont(ArialFont(kBlack));
    Button2.SetCaption(L"Выход из программы");
    Button2.SetBounds({172, 477, 147, 23});
    Button3.SetFont(ArialFont(kBlack));
    Button3.SetBounds({368, 442, 71, 16});
    Button3.Hide();

    const std::pair<toolkit::Memo TForm1::*, Rect> memos[] = {
        {&TForm1::Memo1, {85, 7, 355, 60}},
        {&TForm1::Memo2, {254, 72, 185, 59}},
        {&TForm1::Memo3, {254, 137, 185, 136}},
    };
    for (const auto& [memo, bounds] : memos) {
        (this->*memo).SetFont(TahomaFont(kBlack));
        (this->*memo).SetBounds(bounds);
        (this->*memo).Hide();
    }

    toolkit::Control* const tabOrder[] = {
        &CheckBox1, &CheckBox2, &CheckBox3, &CheckBox4, &CheckBox9, &CheckBox10, &Button1, &Button2,
        &CheckBox6, &CheckBox7, &CheckBox8, &CheckBox5, &CheckBox11, &CheckBox12, &CheckBox13, &CheckBox14,
        &Button3,
    };
    int order = 0;
    for (toolkit::Control* control : tabOrder) control->SetTabOrder(order++);

    Button2.onClick = [this] { Button2Click(); };
    onClose = [this] { FormClose(); };
}

options::OptionControls TForm1::OptionControlsView() {
    options::OptionControls view;
    toolkit::CheckBox* const boxes[] = {&CheckBox1, &CheckBox2,  &CheckBox3,  &CheckBox4,  &CheckBox5,
                                        &CheckBox6, &CheckBox7,  &CheckBox8,  &CheckBox9,  &CheckBox10,
                                        &CheckBox11, &CheckBox12, &CheckBox13, &CheckBox14};
    for (std::size_t i = 0; i < view.boxes.size(); ++i) view.boxes[i] = boxes[i];
    view.defragLink = &Label4;
    view.pageFileLink = &Label10;
    view.ahciLink = &Label12;
    view.hintMarker = &Label11;
    view.trimOutput = &Memo1;
    view.controllerNames = &Memo3;
    return view;
}

void TForm1::FormCreate() { StartUp(*this).Run(); }

void TForm1::Button1Click() {
    options::ApplyContext context{services_.registry, OptionControlsView(), state_, services_.shell, services_.files};
    const options::ApplyOutcome outcome = options::ApplyChanges(context);
    if (outcome.failed) {
        App().System().ShowMessageBox(this, ClosingMessage(outcome.failureMessage), L"Quillmere",
                                      toolkit::MessageIcon::None);
        App().Terminate();
        return;
    }
    if (outcome.showNotice) ui::ShowNotice(*this, *dialogs_.appliedNotice);
}

void TForm1::Button2Click() {
    StartExitCommands(state_, Label10, services_.shell);
    dialogs_.restartQuestion->SetPosition(toolkit::FormPosition::MainFormCenter);
    if (RestartQuestionWanted(state_)) {
        dialogs_.restartQuestion->Show();
    } else {
        App().Terminate();
    }
    SetEnabled(false);
}

void TForm1::FormClose() {
    StartExitCommands(state_, Label10, services_.shell);
    App().Terminate();
}

}  // namespace quillmere::app
