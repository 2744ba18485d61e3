/*
 * Reads the log the command stubs append to, one UTF-8 line per started tool: the start time, the
 * tool's path and its command line, separated by tabs. Entries turns each line into a
 * LoggedCommand. It converts the time into FILETIME units, cuts the tool's name down to lower case
 * without ".exe", and takes the arguments that follow the program's own token. Then it sorts the
 * commands by start time. Commands keeps only the "tool arguments" text, and Clear deletes the
 * file.
 */
#include "command_log.h"

#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <fstream>
#include <sstream>
#include <string_view>

namespace quillmere::e2e {
namespace {

// Without MB_ERR_INVALID_CHARS, invalid bytes are replaced instead of emptying the result.
std::wstring FromUtf8(const std::string& text) {
    if (text.empty()) return {};
    const int size = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size);
    return out;
}

std::wstring ToolName(const std::wstring& path) {
    // With no separator, find_last_of gives npos and npos + 1 wraps to 0, so the whole path is the
    // name. For example, "C:\Windows\System32\SC.EXE" becomes "sc".
    std::wstring name = path.substr(path.find_last_of(L"\\/") + 1);
    // The size must be over 4, so a bare ".exe" stays as it is. The suffix is compared without
    // regard to case.
    if (name.size() > 4 && _wcsicmp(name.c_str() + name.size() - 4, L".exe") == 0) name.resize(name.size() - 4);
    for (wchar_t& c : name) c = static_cast<wchar_t>(::towlower(c));
    return name;
}

// The arguments after the program's own token, which may be quoted.
std::wstring Arguments(const std::wstring& commandLine) {
    std::size_t i = 0;
    while (i < commandLine.size() && commandLine[i] == L' ') ++i;
    // A quoted token runs to its closing quote, or to the end if it has none. An unquoted one runs
    // to the next space.
    if (i < commandLine.size() && commandLine[i] == L'"') {
        i = commandLine.find(L'"', i + 1);
        i = i == std::wstring::npos ? commandLine.size() : i + 1;
    } else {
        while (i < commandLine.size() && commandLine[i] != L' ') ++i;
    }
    while (i < commandLine.size() && commandLine[i] == L' ') ++i;
    // getline splits only on LF, so a CRLF line keeps its CR, and the CR is trimmed here with
    // trailing spaces. For example, "\"C:\\t\\sc.exe\" stop SysMain\r" gives "stop SysMain".
    std::wstring rest = commandLine.substr(i);
    while (!rest.empty() && (rest.back() == L' ' || rest.back() == L'\r')) rest.pop_back();
    return rest;
}

// "2026-12-18 03:50:01.1234567", as the stub writes the start, back into 100 ns units since
// 1601; 0 for "unknown" or anything else.
unsigned long long StartTime(const std::wstring& text) {
    constexpr std::wstring_view kPattern = L"dddd-dd-dd dd:dd:dd.ddddddd";
    // Any other length or layout, such as "unknown", yields 0.
    if (text.size() != kPattern.size()) return 0;
    for (std::size_t i = 0; i < kPattern.size(); ++i) {
        if (kPattern[i] == L'd' ? !::iswdigit(text[i]) : text[i] != kPattern[i]) return 0;
    }
    const auto number = [&](std::size_t at, std::size_t digits) {
        unsigned long long value = 0;
        for (std::size_t i = at; i < at + digits; ++i) value = value * 10 + static_cast<unsigned>(text[i] - L'0');
        return value;
    };
    SYSTEMTIME parts{};
    parts.wYear = static_cast<WORD>(number(0, 4));
    parts.wMonth = static_cast<WORD>(number(5, 2));
    parts.wDay = static_cast<WORD>(number(8, 2));
    parts.wHour = static_cast<WORD>(number(11, 2));
    parts.wMinute = static_cast<WORD>(number(14, 2));
    parts.wSecond = static_cast<WORD>(number(17, 2));
    FILETIME time{};
    // Parts out of range, such as month 13, make the conversion fail, and that yields 0.
    if (!::SystemTimeToFileTime(&parts, &time)) return 0;
    const unsigned long long whole = (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    // The seven fraction digits are already 100 ns units, so they are added after the conversion
    // and the milliseconds stay 0.
    return whole + number(20, 7);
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
        // Lines with fewer than two tabs are skipped.
        if (second == std::wstring::npos) continue;
        const unsigned long long startedAt = StartTime(text.substr(0, first));
        const std::wstring path = text.substr(first + 1, second - first - 1);
        const std::wstring commandLine = text.substr(second + 1);
        const std::wstring arguments = Arguments(commandLine);
        // The arguments are appended only if there are any, giving "sc stop SysMain" or just "sc".
        entries.push_back(
            {startedAt, path, arguments.empty() ? ToolName(path) : ToolName(path) + L" " + arguments, commandLine});
    }
    // The sort is stable, so entries with equal start times, or unknown times of 0, keep their
    // order in the file.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const LoggedCommand& a, const LoggedCommand& b) { return a.startedAt < b.startedAt; });
    return entries;
}

// The file is read again on every call.
std::vector<std::wstring> CommandLog::Commands() const {
    std::vector<std::wstring> commands;
    for (const LoggedCommand& entry : Entries()) commands.push_back(entry.command);
    return commands;
}

void CommandLog::Clear() const {
    std::error_code ignored;
    // The error_code overload means a missing file throws no exception.
    std::filesystem::remove(file_, ignored);
}

}  // namespace quillmere::e2e
