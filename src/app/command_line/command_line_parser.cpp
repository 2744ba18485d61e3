#include "app/command_line/command_line_parser.h"

#include <optional>
#include <string_view>

#include "platform/text_case.h"

namespace quillmere::app {
namespace {

bool IsSwitch(std::wstring_view argument) {
    return !argument.empty() && (argument.front() == L'/' || argument.front() == L'-');
}

constexpr std::wstring_view kRecommended = L"recommended";

CommandLine Bad(std::wstring problem) { return {RunMode::BadArguments, {}, false, {}, std::move(problem)}; }

std::wstring Quoted(std::wstring_view text) { return L"«" + std::wstring(text) + L"»"; }

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::wstring>& arguments) {
    if (arguments.empty()) return {};

    std::optional<RunMode> mode;
    std::wstring file;
    std::optional<std::wstring> logFile;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::wstring& argument = arguments[i];
        if (!IsSwitch(argument)) return Bad(L"Лишний аргумент " + Quoted(argument) + L".");
        const std::wstring name = LowerCaseText(std::wstring_view(argument).substr(1));

        // The file after a switch, when there is one.
        const auto takeFile = [&]() -> std::optional<std::wstring> {
            if (i + 1 >= arguments.size() || arguments[i + 1].empty() || IsSwitch(arguments[i + 1])) {
                return std::nullopt;
            }
            return arguments[++i];
        };

        if (name == L"apply" || name == L"restore" || name == L"?") {
            if (mode) return Bad(L"Можно указать только одно из: /apply, /restore, /?.");
            mode = name == L"apply" ? RunMode::Apply : name == L"restore" ? RunMode::Restore : RunMode::Usage;
            if (*mode == RunMode::Usage) continue;
            const auto given = takeFile();
            if (!given) {
                return Bad(*mode == RunMode::Apply ? L"После /apply укажите файл состояния опций."
                                                   : L"После /restore укажите файл резервной копии.");
            }
            file = *given;
        } else if (name == L"log") {
            if (logFile) return Bad(L"Ключ /log указан дважды.");
            logFile = takeFile();
            if (!logFile) return Bad(L"После /log укажите файл журнала.");
        } else {
            return Bad(L"Неизвестный ключ " + Quoted(argument) + L".");
        }
    }

    if (!mode) return Bad(L"Укажите /apply или /restore.");
    if (*mode == RunMode::Usage && logFile) return Bad(L"Ключ /log применяется только с /apply и /restore.");
    // A file of that name is given as .\recommended.
    const bool recommended = *mode == RunMode::Apply && LowerCaseText(file) == kRecommended;
    return {*mode, recommended ? std::wstring() : file, recommended, logFile.value_or(std::wstring()), {}};
}

}  // namespace quillmere::app
