#include "ui/help_topics.h"

#include "options/option_catalogue.h"
#include "platform/file_path.h"
#include "platform/toolkit/application.h"
#include "platform/toolkit/window_system.h"
#include "texts/product.h"
#include "texts/texts.h"
#include "ui/window_controls.h"

namespace quillmere::ui {

std::wstring_view HelpPageOf(const HelpSubject& subject) {
    if (const auto* option = std::get_if<options::OptionId>(&subject)) return options::Option(*option).helpPage;
    return HelpPageOf(WindowControlOf(std::get<WindowRole>(subject)));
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
        owner.App().System().ShowMessageBox(&owner, texts::Text(language, texts::TextId::HelpFileMissing),
                                            texts::kProductName, toolkit::MessageIcon::Information);
        return;
    }
    shell.OpenHelpTopic(*path, page);
}

}  // namespace quillmere::ui
