#include <optional>

#include "persistence/language_file.h"
#include "texts/language_choice.h"
#include "texts/product.h"
#include "texts/texts.h"
#include "ui/hint_texts.h"
#include "ui/main_window.h"
#include "ui/message_dialog.h"
#include "ui/status_lines.h"
#include "ui/system_disk_line.h"
#include "ui/window_controls.h"

namespace quillmere::ui {
namespace {

using texts::Language;
using texts::TextId;
using ui::WindowRole;

std::wstring LanguageSwitchCaption() {
    return std::wstring(texts::Text(Language::English, TextId::LanguageName)) + L" / " +
           std::wstring(texts::Text(Language::Russian, TextId::LanguageName));
}

}  // namespace

std::vector<std::wstring> SystemMenuCaptions(Language language) {
    const auto text = [language](TextId id) { return std::wstring(texts::Text(language, id)); };
    return {text(TextId::MenuRecommended), LanguageSwitchCaption(), text(TextId::MenuRestoreLast),
            text(TextId::MenuRestoreOriginal)};
}

void MainWindow::SwitchLanguage() {
    language_ = texts::OtherLanguage(language_);
    // A choice that cannot be remembered still holds for this run.
    static_cast<void>(persistence::SaveChosenLanguage(services_.files, services_.shell.ProgramFilePath(), language_));
    ShowLanguage();
}

void MainWindow::ShowTexts() {
    const auto text = [this](TextId id) { return std::wstring(texts::Text(language_, id)); };
    for (const options::OptionInfo& option : options::OptionCatalogue()) {
        toolkit::CheckBox& box = OptionBox(option.id);
        box.SetCaption(text(option.caption));
        box.SetWidth(OptionBoxWidth(option));
    }
    for (const ui::WindowControl& row : ui::WindowControls()) {
        if (const std::optional<TextId> caption = ui::CaptionOf(row)) ControlOf(row.role).SetCaption(text(*caption));
    }
    // Status line 1 is no single text: the version, then the system disk once it is known.
    ControlOf(WindowRole::VersionLine).SetCaption(statusLine1_);
    // The load link follows the save link, one pixel after the end of its text.
    const toolkit::Control& saveLink = ControlOf(WindowRole::SaveLink);
    ControlOf(WindowRole::LoadLink).SetLeft(saveLink.Left() + saveLink.Width() + 1);
}

void MainWindow::ShowLanguage() {
    if (systemDisk_) statusLine1_ = ui::SystemDiskLine(texts::VersionLine(), *systemDisk_, language_);
    ShowTexts();

    const std::vector<std::wstring> menu = SystemMenuCaptions(language_);
    for (std::size_t index = 0; index < menu.size(); ++index) SetSystemMenuCommandCaption(index, menu[index]);
    for (ui::MessageDialog* dialog :
         {dialogs_.restartQuestion, dialogs_.appliedNotice, dialogs_.stateFileNotice, dialogs_.damagedFileNotice}) {
        if (dialog != nullptr) dialog->ShowLanguage(language_);
    }
    ControlOf(WindowRole::HintMarker).Hide();
    ui::RestoreStatusLines(StatusLines());
}

}  // namespace quillmere::ui
