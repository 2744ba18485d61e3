#include "command_log.h"

#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <fstream>
#include <sstream>

namespace quillmere::e2e {
namespace {

std::wstring FromUtf8(const std::string& text) {
    if (text.empty()) return {};
    const int size = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size);
    return out;
}

std::wstring ToolName(const std::wstring& path) {
    std::wstring name = path.substr(path.find_last_of(L"\\/") + 1);
    if (name.size() > 4 && _wcsicmp(name.c_str() + name.size() - 4, L".exe") == 0) name.resize(name.size() - 4);
    for (wchar_t& c : name) c = static_cast<wchar_t>(::towlower(c));
    return name;
}

// The arguments after the program's own token, which may be quoted.
std::wstring Arguments(const std::wstring& commandLine) {
    std::size_t i = 0;
    while (i < commandLine.size() && commandLine[i] == L' ') ++i;
    if (i < commandLine.size() && commandLine[i] == L'"') {
        i = commandLine.find(L'"', i + 1);
        i = i == std::wstring::npos ? commandLine.size() : i + 1;
    } else {
        while (i < commandLine.size() && commandLine[i] != L' ') ++i;
    }
    while (i < commandLine.size() && commandLine[i] == L' ') ++i;
    std::wstring rest = commandLine.substr(i);
    while (!rest.empty() && (rest.back() == L' ' || rest.back() == L'\r')) rest.pop_back();
    return rest;
}

}  // namespace

std::vector<LoggedCommand> CommandLog::Entries() const {
    std::vector<LoggedCommand> entries;
    std::ifstream in(file_, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        const std::wstring text = FromUtf8(line);
        const std::size_t first = text.find(L'\t');
        const std::size_t second = first == std::wstring::npos ? first : text.find(L'\t', first + 1);
        if (second == std::wstring::npos) continue;
        const unsigned long long startedAt = std::wcstoull(text.c_str(), nullptr, 10);
        const std::wstring path = text.substr(first + 1, second - first - 1);
        const std::wstring commandLine = text.substr(second + 1);
        const std::wstring arguments = Arguments(commandLine);
        entries.push_back(
            {startedAt, path, arguments.empty() ? ToolName(path) : ToolName(path) + L" " + arguments, commandLine});
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const LoggedCommand& a, const LoggedCommand& b) { return a.startedAt < b.startedAt; });
    return entries;
}

std::vector<std::wstring> CommandLog::Commands() const {
    std::vector<std::wstring> commands;
    for (const LoggedCommand& entry : Entries()) commands.push_back(entry.command);
    return commands;
}

void CommandLog::Clear() const {
    std::error_code ignored;
    std::filesystem::remove(file_, ignored);
}

}  // namespace quillmere::e2e
