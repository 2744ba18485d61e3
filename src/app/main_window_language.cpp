#include "app/main_window.h"

#include "app/version_line.h"
#include "texts/language_choice.h"
#include "texts/texts.h"
#include "ui/message_dialog.h"
#include "ui/status_lines.h"
#include "ui/system_disk_line.h"

namespace quillmere::app {
namespace {

using texts::Language;
using texts::TextId;

// The system menu's commands that change with the language, in the order BindEvents adds
// them; the language switch, second, names both languages each in its own.
constexpr std::size_t kLanguageSwitchCommand = 1;
constexpr TextId kMenuTexts[] = {TextId::MenuRecommended, TextId::LanguageName, TextId::MenuRestoreLast,
                                 TextId::MenuRestoreOriginal};

}  // namespace

std::wstring LanguageSwitchCaption() {
    return std::wstring(texts::Text(Language::English, TextId::LanguageName)) + L" / " +
           std::wstring(texts::Text(Language::Russian, TextId::LanguageName));
}

void MainWindow::SwitchLanguage() {
    language_ = texts::OtherLanguage(language_);
    // A choice that cannot be remembered still holds for this run.
    static_cast<void>(texts::SaveChosenLanguage(services_.files, services_.shell.ProgramFilePath(), language_));
    ShowLanguage();
}

void MainWindow::ShowLanguage() {
    const auto text = [this](TextId id) { return std::wstring(texts::Text(language_, id)); };
    for (const options::OptionInfo& option : options::OptionCatalogue()) {
        toolkit::CheckBox& box = OptionBox(option.id);
        box.SetCaption(text(option.caption));
        box.SetWidth(OptionBoxWidth(option));
    }
    manualStepsHeading.SetCaption(text(TextId::ManualStepsHeading));
    defragmenterLink.SetCaption(text(options::ManualLinks()[0].caption));
    drivePropertiesLink.SetCaption(text(options::ManualLinks()[1].caption));
    specialActionsHeading.SetCaption(text(TextId::SpecialActionsHeading));
    pageFileLink.SetCaption(text(options::Action(options::SpecialAction::RemovePageFile).caption));
    ahciLink.SetCaption(text(options::Action(options::SpecialAction::EnableAhciMode).caption));
    saveLink.SetCaption(text(TextId::SaveLink));
    // The load link follows the save link, one pixel after the end of its text.
    loadLink.SetCaption(text(TextId::LoadLink));
    loadLink.SetLeft(saveLink.Left() + saveLink.Width() + 1);
    applyButton.SetCaption(text(TextId::ApplyButton));
    exitButton.SetCaption(text(TextId::ExitButton));

    for (std::size_t index = 0; index < std::size(kMenuTexts); ++index) {
        SetSystemMenuCommandCaption(index, index == kLanguageSwitchCommand ? LanguageSwitchCaption()
                                                                           : text(kMenuTexts[index]));
    }
    for (ui::MessageDialog* dialog : {dialogs_.restartQuestion, dialogs_.appliedNotice, dialogs_.stateFileNotice,
                                      dialogs_.damagedFileNotice}) {
        if (dialog != nullptr) dialog->ShowLanguage(language_);
    }
    if (systemDisk_) statusLine1_ = ui::SystemDiskLine(VersionLine(), *systemDisk_, language_);
    hintMarker.Hide();
    ui::RestoreStatusLines(StatusLines());
}

}  // namespace quillmere::app
