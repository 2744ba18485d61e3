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

    // Keyboard shortcuts and help (main_form_shortcuts.cpp).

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
