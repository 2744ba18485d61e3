#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "options/option_catalogue.h"
#include "options/option_session.h"
#include "persistence/option_state_file.h"
#include "persistence/registry_backup.h"
#include "platform/system_disk.h"
#include "platform/system_handle.h"
#include "platform/toolkit/button.h"
#include "platform/toolkit/check_box.h"
#include "platform/toolkit/colour_dialog.h"
#include "platform/toolkit/form.h"
#include "platform/toolkit/label.h"
#include "platform/toolkit/link.h"
#include "run/apply_run.h"
#include "run/exit_run.h"
#include "run/start_run.h"
#include "texts/language.h"
#include "texts/text_id.h"
#include "ui/help_topics.h"
#include "ui/status_lines.h"
#include "ui/window_role.h"

namespace quillmere::ui {
class MessageDialog;
}  // namespace quillmere::ui

namespace quillmere::ui {

// The dialogs the main window shows; they are created after it.
struct Dialogs {
    ui::MessageDialog* restartQuestion = nullptr;
    ui::MessageDialog* appliedNotice = nullptr;
    ui::MessageDialog* stateFileNotice = nullptr;
    ui::MessageDialog* damagedFileNotice = nullptr;
};

// The main window: fourteen option boxes, the links, the status lines and two buttons. It
// copies the option session into its controls and the ticks out of them; the logic works
// on the values.
class MainWindow : public toolkit::Form {
public:
    MainWindow(toolkit::Application& application, const run::RunServices& services);

    // Runs once, before the window is first shown: start-up checks, then the probe.
    void RunStartUp();
    void SetDialogs(const Dialogs& dialogs) { dialogs_ = dialogs; }

    // The ticks of the boxes: what the user wants.
    [[nodiscard]] options::OptionSet Ticks() const;
    void ShowTicks(const options::OptionSet& ticks);
    // Ticks, locked boxes and the links' enabled states from the session.
    void ShowSession();
    // Status line 1 names the system disk's kind after the version, from now on.
    void ShowSystemDisk(const platform::SystemDiskKind& disk);

    // The language the window speaks: chosen at start, changed by the system menu's switch.
    [[nodiscard]] texts::Language CurrentLanguage() const { return language_; }
    // The system menu's switch: every caption, the dialogs and the status lines in the other
    // language, which the language file remembers for the next start.
    void SwitchLanguage();

    // "Применить изменения": the ticks into the system, then the notice.
    void Apply();
    // Ctrl+R: the boxes as today's advice has them for this computer; an apply makes them take effect.
    void ShowRecommendedTicks();
    // "Выход из программы": the exit commands, then the end or the restart question.
    void Exit();
    // Closing by the window frame: the exit commands, then the end, never the question.
    void CloseByFrame();
    // "Сохранить состояние опций.": the ticks into the file, unless changes wait for an apply.
    void SaveOptionState();
    // "Загрузить состояние опций. ": the ticks from the file; an apply makes them take effect.
    void LoadOptionState();
    // The system menu's restore command: the newest backup of this computer, once the user
    // confirms it, then the system read again and the restart question.
    void RestoreFromBackup(persistence::WhichBackup which);
    [[nodiscard]] std::optional<persistence::FoundBackup> Backup(persistence::WhichBackup which);
    // The one question before a restart: the message, then "restart now?"; Yes ends the
    // program and restarts Windows.
    void OfferRestart(const std::wstring& message);
    // A special-action link: arms its action for the next apply.
    void ArmSpecialAction(options::SpecialAction action);
    // A middle press on the free surface: the colour of every window.
    void ChooseWindowColour(const toolkit::MouseEvent& event);

    [[nodiscard]] options::OptionSession& Session() { return state_.session; }
    [[nodiscard]] run::RunState& State() { return state_; }
    [[nodiscard]] const run::RunServices& SystemServices() const { return services_; }
    // How the window has the runs carried out: commands started, nothing told, in its language.
    [[nodiscard]] run::RunFace Face(run::RunJournal& journal) const { return {run::Face::Window, journal, language_}; }
    [[nodiscard]] ui::StatusLines StatusLines();

    toolkit::CheckBox& OptionBox(options::OptionId id) { return *optionBoxes_[options::Index(id)]; }
    toolkit::Link& SpecialActionLink(options::SpecialAction action);
    // The control that plays a role.
    [[nodiscard]] toolkit::Control& ControlOf(ui::WindowRole role);
    // What a control is about, for F1: its option or its role; nullopt for null (the window).
    [[nodiscard]] std::optional<ui::HelpSubject> HelpSubjectOf(const toolkit::Control* control);

private:
    // Made first, so that the boxes' windows come first, as in the original design.
    std::vector<std::unique_ptr<toolkit::CheckBox>> optionBoxes_;  // in OptionId order
    // The other controls, made in the order of their table, held by role.
    std::array<std::unique_ptr<toolkit::Control>, ui::kAllWindowRoles.size()> controls_;

public:
    toolkit::ColourDialog colourDialog{*this};

    // Held, never used, until the process ends: the other copies' sign that one runs.
    platform::SystemHandlePtr instanceMutex;

private:
    void LayOut();
    // The box as wide as the catalogue has it, or wider where its caption needs it.
    [[nodiscard]] int OptionBoxWidth(const options::OptionInfo& option);
    // Every text of the window in its language: the captions, the boxes' widths that depend
    // on them, the load link after the save link's text, the default status lines.
    void ShowTexts();
    // The texts, the system menu, the dialogs and the status lines after a switch.
    void ShowLanguage();
    void BindEvents();
    [[nodiscard]] std::vector<toolkit::Form*> AllWindows();
    void ShowStateFileNotice(texts::TextId text);
    // What the last apply left for the exit: SysMain started again, the page file deleted.
    [[nodiscard]] run::ExitOutcome RunExit();

    run::RunServices services_;
    texts::Language language_;
    run::RunState state_;
    options::OptionSession& session_ = state_.session;
    std::wstring statusLine1_;
    std::optional<platform::SystemDiskKind> systemDisk_;
    Dialogs dialogs_;
    persistence::OptionStateFile optionStateFile_{services_.files};
};

// The captions of the system menu's commands, in the order the window adds them: the
// recommended ticks, the language switch ("English / Русский", each language in its own,
// whatever the window speaks), the two restores.
[[nodiscard]] std::vector<std::wstring> SystemMenuCaptions(texts::Language language);

// The message that ends start-up and apply after a failure.
[[nodiscard]] std::wstring ClosingMessage(const std::wstring& failure, texts::Language language);

}  // namespace quillmere::ui
