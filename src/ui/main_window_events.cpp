#include <cstdint>
#include <variant>

#include "options/option_session.h"
#include "ui/action_links.h"
#include "ui/keyboard_shortcuts.h"
#include "ui/main_window.h"
#include "ui/registry_jump.h"
#include "ui/status_lines.h"
#include "ui/window_controls.h"

namespace quillmere::ui {
namespace {

using options::OptionId;

// Shift+F1 over whatever is under the pointer.
void OnShortcutKeyDown(MainWindow& window, std::uint16_t& key, toolkit::ShiftState shift) {
    const run::RunServices& services = window.SystemServices();
    ui::HandleShortcutKeyDown(key, shift, window.HelpSubjectOf(window.ControlUnderPointer()), window, services.shell,
                              services.files, window.CurrentLanguage());
}

// Ctrl+R, Ctrl+A and Ctrl+Z.
void OnShortcutKeyPress(MainWindow& window, wchar_t& key) {
    if (key == toolkit::keys::kCtrlR) return window.ShowRecommendedTicks();
    if (const auto ticks = ui::TicksAfterShortcut(key, window.Ticks(), window.Session().facts)) {
        window.ShowTicks(*ticks);
    }
}

// The window sees no key before the focused control does, so every control that can hold
// the focus carries the shortcuts, as the window does for itself.
template <typename Target>
void CarryShortcuts(Target& target, MainWindow& window) {
    target.onKeyDown = [&window](std::uint16_t& key, toolkit::ShiftState shift) {
        OnShortcutKeyDown(window, key, shift);
    };
    target.onKeyPress = [&window](wchar_t& key) { OnShortcutKeyPress(window, key); };
}

void OnControlClick(MainWindow& window, const WindowControl& row) {
    platform::ShellServices& shell = window.SystemServices().shell;
    switch (row.action) {
    case ControlAction::None: return;
    case ControlAction::OpenAuthorWebSite: return ui::OpenAuthorWebSite(shell);
    case ControlAction::StartDefragmenter: return ui::StartDefragmenter(shell);
    case ControlAction::ShowSystemDriveProperties: return ui::ShowSystemDriveProperties(shell);
    case ControlAction::ArmSpecialAction: return window.ArmSpecialAction(std::get<options::SpecialAction>(row.entry));
    case ControlAction::SaveOptionState: return window.SaveOptionState();
    case ControlAction::LoadOptionState: return window.LoadOptionState();
    case ControlAction::Apply: return window.Apply();
    case ControlAction::Exit: return window.Exit();
    }
}

void BindOptionBox(MainWindow& window, OptionId id) {
    toolkit::CheckBox& box = window.OptionBox(id);
    const auto showHint = [&window, &box, id] {
        ui::ShowOptionHint(window.StatusLines(), id, box, window.Session().facts, window.State().advice);
    };
    // A box held on (Trim while the system has it on) is ticked again whenever its tick
    // goes, by a click, the space bar or code.
    box.onClick = [&window, &box, id] {
        if (options::TickHeldOn(window.Session().facts, id)) box.SetChecked(true);
    };
    box.onMouseMove = [showHint](const toolkit::MouseEvent&) { showHint(); };
    box.onMouseLeave = [&window] { ui::EndHint(window.StatusLines()); };
    // The focus moved by the user shows the hint of the control it reaches, as the pointer
    // does; the pointer's own hints take over when it moves, until the focus moves again.
    box.onFocus = [&window, showHint] {
        ui::EndHint(window.StatusLines());
        showHint();
    };
    box.onMouseDown = [&window, id](const toolkit::MouseEvent& event) {
        const run::RunServices& services = window.SystemServices();
        ui::OnOptionBoxMouseDown(id, event.button, services.registry, services.shell);
    };
    CarryShortcuts(box, window);
}

void BindControl(MainWindow& window, const WindowControl& row) {
    toolkit::Control& control = window.ControlOf(row.role);
    const WindowRole role = row.role;
    const auto showHint = [&window, &control, role] {
        ui::ShowLinkHint(window.StatusLines(), control, role, window.State().advice);
    };
    switch (row.hint.kind) {
    case HintKind::None: break;
    case HintKind::RestoresStatusLines:
        control.onMouseMove = [&window](const toolkit::MouseEvent&) { ui::RestoreStatusLines(window.StatusLines()); };
        break;
    case HintKind::ActionLink:
    case HintKind::Line3Only:
        control.onMouseMove = [showHint](const toolkit::MouseEvent&) { showHint(); };
        control.onMouseLeave = [&window, role] { ui::EndLinkHint(window.StatusLines(), role); };
        break;
    }
    if (row.action == ControlAction::None) return;
    control.onClick = [&window, &row] { OnControlClick(window, row); };
    // As over an option box: the focus shows the control's hint, where it has one.
    control.onFocus = [&window, showHint] {
        ui::EndHint(window.StatusLines());
        showHint();
    };
    CarryShortcuts(control, window);
}

}  // namespace

void MainWindow::BindEvents() {
    using persistence::WhichBackup;
    // The restores stay last: the system menu's end is where an undo is looked for.
    const std::vector<std::wstring> captions = SystemMenuCaptions(language_);
    AddSystemMenuCommand({captions[0], [] { return true; }, [this] { ShowRecommendedTicks(); }});
    AddSystemMenuCommand({captions[1], [] { return true; }, [this] { SwitchLanguage(); }});
    AddSystemMenuCommand({captions[2], [this] { return Backup(WhichBackup::Newest).has_value(); },
                          [this] { RestoreFromBackup(WhichBackup::Newest); }});
    AddSystemMenuCommand({captions[3], [this] { return Backup(WhichBackup::Oldest).has_value(); },
                          [this] { RestoreFromBackup(WhichBackup::Oldest); }});

    for (const options::OptionInfo& option : options::OptionCatalogue()) BindOptionBox(*this, option.id);
    for (const ui::WindowControl& row : ui::WindowControls()) BindControl(*this, row);

    onMouseMove = [this](const toolkit::MouseEvent&) { ui::RestoreStatusLines(StatusLines()); };
    onMouseDown = [this](const toolkit::MouseEvent& event) { ChooseWindowColour(event); };
    CarryShortcuts(*this, *this);
    onHelp = [this](toolkit::Control* about, toolkit::ShiftState shift) {
        ui::HandleHelpRequest(HelpSubjectOf(about), shift, *this, services_.shell, services_.files, language_);
    };
    onClose = [this] { CloseByFrame(); };
}

}  // namespace quillmere::ui
