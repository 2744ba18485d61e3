#include "command_line/command_line_parser.h"

#include <optional>
#include <string_view>

#include "platform/text_case.h"
#include "texts/texts.h"

namespace quillmere::command_line {
namespace {

bool IsSwitch(std::wstring_view argument) {
    return !argument.empty() && (argument.front() == L'/' || argument.front() == L'-');
}

using texts::TextId;

constexpr std::wstring_view kRecommended = L"recommended";

bool IsLanguageSwitch(std::wstring_view argument) {
    return IsSwitch(argument) && LowerCaseText(argument.substr(1)) == L"lang";
}

}  // namespace

std::optional<texts::Language> AskedLanguage(const std::vector<std::wstring>& arguments) {
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
        if (!IsLanguageSwitch(arguments[i])) continue;
        if (const auto language = texts::LanguageOfCode(arguments[i + 1])) return language;
    }
    return std::nullopt;
}

CommandLine ParseCommandLine(const std::vector<std::wstring>& arguments, texts::Language language) {
    if (arguments.empty()) return {};

    const std::optional<texts::Language> asked = AskedLanguage(arguments);
    const auto Bad = [&asked, language](TextId problem, std::wstring_view detail = {}) {
        return CommandLine{RunMode::BadArguments, {}, false, {}, texts::Text(language, problem, {detail}), asked};
    };
    std::optional<RunMode> mode;
    std::wstring file;
    std::optional<std::wstring> logFile;
    bool languageGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::wstring& argument = arguments[i];
        if (!IsSwitch(argument)) return Bad(TextId::ArgumentUnexpected, argument);
        const std::wstring name = LowerCaseText(std::wstring_view(argument).substr(1));

        // The file after a switch, when there is one.
        const auto takeFile = [&]() -> std::optional<std::wstring> {
            if (i + 1 >= arguments.size() || arguments[i + 1].empty() || IsSwitch(arguments[i + 1])) {
                return std::nullopt;
            }
            return arguments[++i];
        };

        if (name == L"apply" || name == L"restore" || name == L"?") {
            if (mode) return Bad(TextId::ArgumentOneMode);
            mode = name == L"apply" ? RunMode::Apply : name == L"restore" ? RunMode::Restore : RunMode::Usage;
            if (*mode == RunMode::Usage) continue;
            const auto given = takeFile();
            if (!given) {
                return Bad(*mode == RunMode::Apply ? TextId::ArgumentApplyNeedsFile : TextId::ArgumentRestoreNeedsFile);
            }
            file = *given;
        } else if (name == L"log") {
            if (logFile) return Bad(TextId::ArgumentLogTwice);
            logFile = takeFile();
            if (!logFile) return Bad(TextId::ArgumentLogNeedsFile);
        } else if (name == L"lang") {
            if (languageGiven) return Bad(TextId::ArgumentLangTwice);
            languageGiven = true;
            const auto code = takeFile();
            if (!code || !texts::LanguageOfCode(*code)) return Bad(TextId::ArgumentLangNeedsName);
        } else {
            return Bad(TextId::ArgumentUnknown, argument);
        }
    }

    if (!mode) return Bad(TextId::ArgumentNoMode);
    if (*mode == RunMode::Usage && logFile) return Bad(TextId::ArgumentLogWithoutRun);
    // A file of that name is given as .\recommended.
    const bool recommended = *mode == RunMode::Apply && LowerCaseText(file) == kRecommended;
    return {*mode, recommended ? std::wstring() : file, recommended, logFile.value_or(std::wstring()), {}, asked};
}

}  // namespace quillmere::command_line
