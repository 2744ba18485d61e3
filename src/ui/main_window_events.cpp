#include "ui/main_window.h"

#include <functional>

#include "options/option_session.h"
#include "ui/action_links.h"
#include "ui/keyboard_shortcuts.h"
#include "ui/registry_jump.h"
#include "ui/status_lines.h"

namespace quillmere::ui {
namespace {

using options::OptionId;
using ui::WindowRole;

struct LinkEvents {
    WindowRole link;
    std::function<void(MainWindow&)> click;
};

void OpenWebSiteFrom(MainWindow& window) { ui::OpenAuthorWebSite(window.SystemServices().shell); }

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

    // The window sees no key before the focused control does, so every control that can
    // hold the focus carries the shortcuts, and the window carries them for itself.
    const auto keyDown = [this](std::uint16_t& key, toolkit::ShiftState shift) {
        ui::HandleShortcutKeyDown(key, shift, HelpSubjectOf(ControlUnderPointer()), *this, services_.shell,
                                  services_.files, language_);
    };
    const auto keyPress = [this](wchar_t& key) {
        if (key == toolkit::keys::kCtrlR) return ShowRecommendedTicks();
        if (const auto ticks = ui::TicksAfterShortcut(key, Ticks(), session_.facts)) ShowTicks(*ticks);
    };
    const auto restoreStatusLines = [this](const toolkit::MouseEvent&) { ui::RestoreStatusLines(StatusLines()); };
    // The focus moved by the user shows the hint of the control it reaches, as the pointer
    // does; the pointer's own hints take over when it moves, until the focus moves again.
    const auto endHints = [this] { ui::EndHint(StatusLines()); };

    for (const options::OptionInfo& option : options::OptionCatalogue()) {
        const OptionId id = option.id;
        toolkit::CheckBox& box = OptionBox(id);
        // A box held on (Trim while the system has it on) is ticked again whenever its tick
        // goes, by a click, the space bar or code.
        box.onClick = [this, id] {
            if (options::TickHeldOn(session_.facts, id)) OptionBox(id).SetChecked(true);
        };
        box.onMouseMove = [this, id](const toolkit::MouseEvent&) {
            ui::ShowOptionHint(StatusLines(), id, OptionBox(id), session_.facts, state_.advice);
        };
        box.onMouseLeave = endHints;
        box.onFocus = [this, id] {
            ui::EndHint(StatusLines());
            ui::ShowOptionHint(StatusLines(), id, OptionBox(id), session_.facts, state_.advice);
        };
        box.onMouseDown = [this, id](const toolkit::MouseEvent& event) {
            ui::OnOptionBoxMouseDown(id, event.button, services_.registry, services_.shell);
        };
        box.onKeyDown = keyDown;
        box.onKeyPress = keyPress;
    }

    const LinkEvents links[] = {
        {WindowRole::DefragmenterLink,
         [](MainWindow& window) { ui::StartDefragmenter(window.SystemServices().shell); }},
        {WindowRole::DrivePropertiesLink,
         [](MainWindow& window) { ui::ShowSystemDriveProperties(window.SystemServices().shell); }},
        {WindowRole::PageFileLink,
         [](MainWindow& window) { window.ArmSpecialAction(options::SpecialAction::RemovePageFile); }},
        {WindowRole::AhciLink,
         [](MainWindow& window) { window.ArmSpecialAction(options::SpecialAction::EnableAhciMode); }},
        {WindowRole::VersionLine, OpenWebSiteFrom},
        {WindowRole::DescriptionLine, OpenWebSiteFrom},
        {WindowRole::SaveLink, [](MainWindow& window) { window.SaveOptionState(); }},
        {WindowRole::LoadLink, [](MainWindow& window) { window.LoadOptionState(); }},
    };
    for (const LinkEvents& events : links) {
        const WindowRole role = events.link;
        toolkit::Control& link = ControlOf(role);
        link.onMouseMove = [this, &link, role](const toolkit::MouseEvent&) {
            ui::ShowLinkHint(StatusLines(), link, role, state_.advice);
        };
        link.onMouseLeave = [this, role] { ui::EndLinkHint(StatusLines(), role); };
        link.onClick = [this, click = events.click] { click(*this); };
        link.onFocus = [this, &link, role] {
            ui::EndHint(StatusLines());
            ui::ShowLinkHint(StatusLines(), link, role, state_.advice);
        };
        link.onKeyDown = keyDown;
        link.onKeyPress = keyPress;
    }

    for (toolkit::Control* plain : std::initializer_list<toolkit::Control*>{
             &applyButton, &exitButton, &manualStepsHeading, &shortcutLegend, &specialActionsHeading}) {
        plain->onMouseMove = restoreStatusLines;
    }
    for (toolkit::Button* button : {&applyButton, &exitButton}) {
        button->onKeyDown = keyDown;
        button->onKeyPress = keyPress;
        button->onFocus = endHints;
    }
    applyButton.onClick = [this] { Apply(); };
    exitButton.onClick = [this] { Exit(); };

    onMouseMove = restoreStatusLines;
    onMouseDown = [this](const toolkit::MouseEvent& event) { ChooseWindowColour(event); };
    onKeyDown = keyDown;
    onKeyPress = keyPress;
    onHelp = [this](toolkit::Control* about, toolkit::ShiftState shift) {
        ui::HandleHelpRequest(HelpSubjectOf(about), shift, *this, services_.shell, services_.files, language_);
    };
    onClose = [this] { CloseByFrame(); };
}

}  // namespace quillmere::ui
