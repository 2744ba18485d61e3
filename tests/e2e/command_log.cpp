#include "command_log.h"

#include <windows.h>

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
        const std::size_t tab = text.find(L'\t');
        if (tab == std::wstring::npos) continue;
        const std::wstring path = text.substr(0, tab);
        const std::wstring arguments = Arguments(text.substr(tab + 1));
        entries.push_back({path, arguments.empty() ? ToolName(path) : ToolName(path) + L" " + arguments});
    }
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
