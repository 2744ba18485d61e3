#include "ui/help_topics.h"

#include "options/option_catalogue.h"
#include "platform/file_path.h"
#include "platform/toolkit/application.h"
#include "platform/toolkit/window_system.h"
#include "texts/texts.h"
#include "texts/product.h"

namespace quillmere::ui {
namespace {

std::wstring_view ManualLinkPage(options::ManualLink link) {
    return options::Link(link).helpPage;
}

std::wstring_view WindowRolePage(WindowRole role) {
    switch (role) {
    case WindowRole::VersionLine:  // the version and the system disk
    case WindowRole::DescriptionLine:
    case WindowRole::HintMarker:
        return L"main_window.htm";
    case WindowRole::ShortcutLegend:
        return L"keyboard_mouse.htm";
    case WindowRole::ManualStepsHeading:
        return L"manual_actions.htm";
    case WindowRole::DefragmenterLink:
        return ManualLinkPage(options::ManualLink::ScheduledDefragmentation);
    case WindowRole::DrivePropertiesLink:
        return ManualLinkPage(options::ManualLink::ContentIndexing);
    case WindowRole::SpecialActionsHeading:
        return L"special_actions.htm";
    case WindowRole::PageFileLink:
        return options::Action(options::SpecialAction::RemovePageFile).helpPage;
    case WindowRole::AhciLink:
        return options::Action(options::SpecialAction::EnableAhciMode).helpPage;
    case WindowRole::SaveLink:
    case WindowRole::LoadLink:
        return L"save_load.htm";
    case WindowRole::ApplyButton:
    case WindowRole::ExitButton:
        return L"apply.htm";
    }
    return kHelpStartPage;
}

}  // namespace

std::wstring_view HelpPageOf(const HelpSubject& subject) {
    if (const auto* option = std::get_if<options::OptionId>(&subject)) return options::Option(*option).helpPage;
    return WindowRolePage(std::get<WindowRole>(subject));
}

std::wstring_view HelpPageFor(const std::optional<HelpSubject>& subject) {
    return subject ? HelpPageOf(*subject) : kHelpStartPage;
}

std::optional<std::wstring> HelpFilePath(std::wstring_view programFilePath, texts::Language language) {
    if (!platform::IsFullPath(programFilePath)) return std::nullopt;
    return platform::PathBeside(programFilePath,
                                language == texts::Language::English ? kEnglishHelpFileName : kHelpFileName);
}

void OpenHelpAt(std::wstring_view page, toolkit::Form& owner, platform::ShellServices& shell,
                platform::FileSystem& files, texts::Language language) {
    const auto path = HelpFilePath(shell.ProgramFilePath(), language);
    if (!path) return;
    if (!files.FileExists(*path)) {
        owner.App().System().ShowMessageBox(&owner, texts::Text(language, texts::TextId::HelpFileMissing), texts::kProductName,
                                            toolkit::MessageIcon::Information);
        return;
    }
    shell.OpenHelpTopic(*path, page);
}

}  // namespace quillmere::ui
