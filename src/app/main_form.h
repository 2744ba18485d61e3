#pragma once

#include "app/services.h"
#include "options/app_state.h"
#include "options/option_controls.h"
#include "persistence/option_state_file.h"
#include "platform/toolkit/button.h"
#include "platform/toolkit/check_box.h"
#include "platform/toolkit/colour_dialog.h"
#include "platform/toolkit/form.h"
#include "platform/toolkit/label.h"
#include "platform/toolkit/memo.h"
#include "ui/action_links.h"

namespace quillmere::ui {
class TForm4;
class TForm5;
class TForm6;
}  // namespace quillmere::ui

namespace quillmere::app {

class TForm3;

// The dialogs the main window shows; they are created after it.
struct Dialogs {
    TForm3* restartQuestion = nullptr;
    ui::TForm4* appliedNotice = nullptr;
    ui::TForm5* stateFileNotice = nullptr;
    ui::TForm6* damagedFileNotice = nullptr;
};

// The main window: fourteen option boxes, the links, the status lines and two buttons.
class TForm1 : public toolkit::Form {
public:
    TForm1(toolkit::Application& application, options::AppState& state, Services services);

    // Runs once, before the window is first shown: start-up checks, then the probe.
    void FormCreate();
    void SetDialogs(const Dialogs& dialogs) { dialogs_ = dialogs; }

    // "Применить изменения": writes the ticks into the system, then confirms.
    void Button1Click();
    // "Выход из программы": the exit commands, then the end or the restart question.
    void Button2Click();
    // Closing by the window frame: the exit commands, then the end, never the question.
    void FormClose();

    // Status lines and the hint marker (main_form_status_lines.cpp).
    // Writes the layout's texts back into status lines 1, 2 and 3.
    void RestoreStatusLines();
    void CheckBox1MouseMove();
    void CheckBox1MouseLeave();
    void CheckBox2MouseMove();
    void CheckBox2MouseLeave();
    void CheckBox3MouseMove();
    void CheckBox3MouseLeave();
    void CheckBox4MouseMove();
    void CheckBox4MouseLeave();
    void CheckBox5MouseMove();
    void CheckBox5MouseLeave();
    void CheckBox6MouseMove();
    void CheckBox6MouseLeave();
    void CheckBox7MouseMove();
    void CheckBox7MouseLeave();
    void CheckBox8MouseMove();
    void CheckBox8MouseLeave();
    void CheckBox9MouseMove();
    void CheckBox9MouseLeave();
    void CheckBox10MouseMove();
    void CheckBox10MouseLeave();
    void CheckBox11MouseMove();
    void CheckBox11MouseLeave();
    void CheckBox12MouseMove();
    void CheckBox12MouseLeave();
    void CheckBox13MouseMove();
    void CheckBox13MouseLeave();
    void CheckBox14MouseMove();
    void CheckBox14MouseLeave();
    void Label4MouseMove();
    void Label4MouseLeave();
    void Label5MouseMove();
    void Label5MouseLeave();
    void Label10MouseMove();
    void Label10MouseLeave();
    void Label12MouseMove();
    void Label12MouseLeave();
    void Label1MouseMove();
    void Label1MouseLeave();
    void Label2MouseMove();
    void Label2MouseLeave();
    void Label7MouseMove();
    void Label7MouseLeave();
    void Label8MouseMove();
    void Label8MouseLeave();
    // The window's surface, the buttons and the plain labels: the default texts back.
    void FormMouseMove();
    void Button1MouseMove();
    void Button2MouseMove();
    void Label3MouseMove();
    void Label6MouseMove();
    void Label9MouseMove();

    // Keyboard shortcuts and help (main_form_shortcuts.cpp).
    void FormKeyDown(std::uint16_t& key, toolkit::ShiftState shift);
    void FormKeyPress(wchar_t& key);
    void Button1KeyDown(std::uint16_t& key, toolkit::ShiftState shift);
    void Button1KeyPress(wchar_t& key);
    void Button2KeyDown(std::uint16_t& key, toolkit::ShiftState shift);
    void Button2KeyPress(wchar_t& key);
    void CheckBox1KeyDown(std::uint16_t& key, toolkit::ShiftState shift);
    void CheckBox1KeyPress(wchar_t& key);
    void CheckBox2KeyDown(std::uint16_t& key, toolkit::ShiftState shift);
    void CheckBox2KeyPress(wchar_t& key);
    void CheckBox3KeyDown(std::uint16_t& key, toolkit::ShiftState shift);
    void CheckBox3KeyPress(wchar_t& key);
    void CheckBox4KeyDown(std::uint16_t& key, toolkit::ShiftState shift);
    void CheckBox4KeyPress(wchar_t& key);
    void CheckBox5KeyDown(std::uint16_t& key, toolkit::ShiftState shift);
    void CheckBox5KeyPress(wchar_t& key);
    void CheckBox6KeyDown(std::uint16_t& key, toolkit::ShiftState shift);
    void CheckBox6KeyPress(wchar_t& key);
    void CheckBox7KeyDown(std::uint16_t& key, toolkit::ShiftState shift);
    void CheckBox7KeyPress(wchar_t& key);
    void CheckBox8KeyDown(std::uint16_t& key, toolkit::ShiftState shift);
    void CheckBox8KeyPress(wchar_t& key);
    void CheckBox9KeyDown(std::uint16_t& key, toolkit::ShiftState shift);
    void CheckBox9KeyPress(wchar_t& key);
    void CheckBox10KeyDown(std::uint16_t& key, toolkit::ShiftState shift);
    void CheckBox10KeyPress(wchar_t& key);
    void CheckBox11KeyDown(std::uint16_t& key, toolkit::ShiftState shift);
    void CheckBox11KeyPress(wchar_t& key);
    void CheckBox12KeyDown(std::uint16_t& key, toolkit::ShiftState shift);
    void CheckBox12KeyPress(wchar_t& key);
    void CheckBox13KeyDown(std::uint16_t& key, toolkit::ShiftState shift);
    void CheckBox13KeyPress(wchar_t& key);
    void CheckBox14KeyDown(std::uint16_t& key, toolkit::ShiftState shift);
    void CheckBox14KeyPress(wchar_t& key);

    // Registry jump (main_form_registry_jump.cpp).
    // A right press on an option box opens the registry editor at the option's key.
    void CheckBox1MouseDown(const toolkit::MouseEvent& event);
    void CheckBox2MouseDown(const toolkit::MouseEvent& event);
    void CheckBox4MouseDown(const toolkit::MouseEvent& event);
    void CheckBox5MouseDown(const toolkit::MouseEvent& event);
    void CheckBox6MouseDown(const toolkit::MouseEvent& event);
    void CheckBox7MouseDown(const toolkit::MouseEvent& event);
    void CheckBox8MouseDown(const toolkit::MouseEvent& event);
    void CheckBox9MouseDown(const toolkit::MouseEvent& event);
    void CheckBox11MouseDown(const toolkit::MouseEvent& event);
    void CheckBox12MouseDown(const toolkit::MouseEvent& event);
    void CheckBox13MouseDown(const toolkit::MouseEvent& event);
    void CheckBox14MouseDown(const toolkit::MouseEvent& event);

    // Action links (main_form_action_links.cpp).
    // The version and description lines open the author's web site through Button3.
    void Label1Click();
    void Label2Click();
    // The disk defragmenter.
    void Label4Click();
    // The system drive's property sheet.
    void Label5Click();
    // Button3's action: the author's web site in the default browser.
    ui::BrowseUrlAction BrowseURL1;

    // Window colour (main_form_window_colour.cpp).
    // A middle press on the free surface lets the user choose the colour of every window.
    void FormMouseDown(const toolkit::MouseEvent& event);
    toolkit::ColourDialog ColorDialog1{*this};

    // Saving and loading the ticks (main_form_state_file.cpp).
    // "Сохранить состояние опций.": the ticks into the file, unless changes wait for Apply.
    void Label7Click();
    // "Загрузить состояние опций. ": the ticks from the file; Apply makes them take effect.
    void Label8Click();

    options::OptionControls OptionControlsView();
    options::AppState& State() { return state_; }
    Services& SystemServices() { return services_; }

    toolkit::CheckBox CheckBox1{*this, L"CheckBox1"};
    toolkit::CheckBox CheckBox2{*this, L"CheckBox2"};
    toolkit::CheckBox CheckBox3{*this, L"CheckBox3"};
    toolkit::CheckBox CheckBox4{*this, L"CheckBox4"};
    toolkit::CheckBox CheckBox5{*this, L"CheckBox5"};
    toolkit::CheckBox CheckBox6{*this, L"CheckBox6"};
    toolkit::CheckBox CheckBox7{*this, L"CheckBox7"};
    toolkit::CheckBox CheckBox8{*this, L"CheckBox8"};
    toolkit::CheckBox CheckBox9{*this, L"CheckBox9"};
    toolkit::CheckBox CheckBox10{*this, L"CheckBox10"};
    toolkit::CheckBox CheckBox11{*this, L"CheckBox11"};
    toolkit::CheckBox CheckBox12{*this, L"CheckBox12"};
    toolkit::CheckBox CheckBox13{*this, L"CheckBox13"};
    toolkit::CheckBox CheckBox14{*this, L"CheckBox14"};
    toolkit::Label Label1{*this, L"Label1"};
    toolkit::Label Label2{*this, L"Label2"};
    toolkit::Label Label3{*this, L"Label3"};
    toolkit::Label Label4{*this, L"Label4"};
    toolkit::Label Label5{*this, L"Label5"};
    toolkit::Label Label6{*this, L"Label6"};
    toolkit::Label Label7{*this, L"Label7"};
    toolkit::Label Label8{*this, L"Label8"};
    toolkit::Label Label9{*this, L"Label9"};
    toolkit::Label Label10{*this, L"Label10"};
    toolkit::Label Label11{*this, L"Label11"};
    toolkit::Label Label12{*this, L"Label12"};
    toolkit::Button Button1{*this, L"Button1"};
    toolkit::Button Button2{*this, L"Button2"};
    toolkit::Button Button3{*this, L"Button3"};
    toolkit::Memo Memo1{*this, L"Memo1"};
    toolkit::Memo Memo2{*this, L"Memo2"};
    toolkit::Memo Memo3{*this, L"Memo3"};

private:
    void LayOut();
    // Each group of handlers binds itself to the controls in its own file.
    void BindStatusLines();
    void BindShortcuts();
    void BindRegistryJump();
    void BindActionLinks();
    void BindWindowColour();
    void BindStateFile();

    options::AppState& state_;
    Services services_;
    Dialogs dialogs_;
    persistence::OptionStateFile optionStateFile_{services_.files};
};

}  // namespace quillmere::app
