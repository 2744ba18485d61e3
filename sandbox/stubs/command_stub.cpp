// Stands in for the console tools the program starts (sc, fsutil, powercfg, wmic) in the
// sandbox, and in the end-to-end tests also for the registry editor, the help viewer and the
// defragmenter. It appends where it ran from and its whole command line to the file named by
// QUILLMERE_COMMAND_LOG, then prints what Windows 7 prints.
// The program starts most console tools through their own cmd.exe without waiting, so they
// may run in any order; each line carries the creation time of the process that started the
// tool (that cmd.exe, or the program itself for the Trim query), which gives the order in
// which the program started them: in UTC, to the 100 ns of Windows' clock, so that two
// starts in the same millisecond keep their order ("2026-12-18 03:50:01.1234567"; "unknown"
// when it cannot be read).
//   QUILLMERE_COMMAND_LOG   log file (Windows path); nothing is logged without it
//   QUILLMERE_TRIM_ANSWER   what the Trim query prints ("\n" starts a new line)
//   QUILLMERE_TRIM_HANGS    when set, the Trim query never ends (after it is logged)
// Without that variable the Trim query prints the file fsutil-trim-answer.txt beside the stub
// as it stands (a profile's own answer, put there by sandbox/prefix.sh), and without that
// file "DisableDeleteNotify = 0", as Windows 7 does.
#include <windows.h>
#include <tlhelp32.h>

#include <cstdio>
#include <cwchar>
#include <optional>
#include <string>

namespace {

std::wstring Environment(const wchar_t* name) {
    wchar_t buffer[4096];
    const DWORD length = ::GetEnvironmentVariableW(name, buffer, static_cast<DWORD>(std::size(buffer)));
    if (length == 0 || length >= std::size(buffer)) return {};
    return std::wstring(buffer, length);
}

std::string Utf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int size =
        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

std::wstring ModulePath() {
    wchar_t buffer[MAX_PATH * 2];
    const DWORD length = ::GetModuleFileNameW(nullptr, buffer, static_cast<DWORD>(std::size(buffer)));
    return std::wstring(buffer, length);
}

// Several tools may run at once: each line goes out in one append-only write, retried
// while another stub holds the file.
void AppendToLog(const std::wstring& logPath, const std::string& line) {
    for (int attempt = 0; attempt < 200; ++attempt) {
        HANDLE file = ::CreateFileW(logPath.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            DWORD written = 0;
            ::WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
            ::CloseHandle(file);
            return;
        }
        ::Sleep(10);
    }
}

// Creation time of the process that started this one, in 100 ns units; 0 when unknown.
unsigned long long ParentCreationTime() {
    const DWORD self = ::GetCurrentProcessId();
    DWORD parent = 0;
    HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return 0;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = ::Process32FirstW(snapshot, &entry); more; more = ::Process32NextW(snapshot, &entry)) {
        if (entry.th32ProcessID == self) {
            parent = entry.th32ParentProcessID;
            break;
        }
    }
    ::CloseHandle(snapshot);
    HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, parent);
    if (process == nullptr) return 0;
    FILETIME created{}, exited{}, kernel{}, user{};
    const BOOL ok = ::GetProcessTimes(process, &created, &exited, &kernel, &user);
    ::CloseHandle(process);
    if (!ok) return 0;
    return (static_cast<unsigned long long>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
}

// "2026-12-18 03:50:01.1234567": the date and time of a FILETIME, all seven decimals kept.
std::wstring ReadableTime(unsigned long long filetime) {
    if (filetime == 0) return L"unknown";
    FILETIME time{static_cast<DWORD>(filetime & 0xFFFFFFFFu), static_cast<DWORD>(filetime >> 32)};
    SYSTEMTIME parts{};
    if (!::FileTimeToSystemTime(&time, &parts)) return L"unknown";
    wchar_t text[40];
    std::swprintf(text, std::size(text), L"%04u-%02u-%02u %02u:%02u:%02u.%07llu", parts.wYear, parts.wMonth, parts.wDay,
                  parts.wHour, parts.wMinute, parts.wSecond, filetime % 10'000'000ull);
    return text;
}

std::wstring LowerCase(std::wstring text) {
    for (wchar_t& c : text) {
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
    }
    return text;
}

std::wstring FileName(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

std::wstring FolderOf(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

// The whole file, or nothing when it cannot be read.
std::optional<std::string> FileContent(const std::wstring& path) {
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    std::string content;
    char buffer[4096];
    DWORD read = 0;
    while (::ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read > 0) content.append(buffer, read);
    ::CloseHandle(file);
    return content;
}

std::string TrimAnswer(const std::wstring& module) {
    const std::wstring configured = Environment(L"QUILLMERE_TRIM_ANSWER");
    if (configured.empty()) {
        if (auto profileAnswer = FileContent(FolderOf(module) + L"fsutil-trim-answer.txt")) return *profileAnswer;
    }
    std::wstring answer = configured.empty() ? L"DisableDeleteNotify = 0" : configured;
    std::wstring out;
    for (std::size_t i = 0; i < answer.size(); ++i) {
        if (answer[i] == L'\\' && i + 1 < answer.size() && answer[i + 1] == L'n') {
            out += L"\r\n";
            ++i;
        } else {
            out += answer[i];
        }
    }
    if (configured == L"-") return {};  // a query that prints nothing
    return Utf8(out) + "\r\n";
}

bool IsTrimQuery(const std::wstring& module, const std::wstring& commandLine) {
    return LowerCase(FileName(module)) == L"fsutil.exe" &&
           LowerCase(commandLine).find(L"behavior query") != std::wstring::npos;
}

std::string Reply(const std::wstring& module, const std::wstring& commandLine) {
    const std::wstring tool = LowerCase(FileName(module));
    const std::wstring line = LowerCase(commandLine);
    if (IsTrimQuery(module, commandLine)) return TrimAnswer(module);
    if (tool == L"sc.exe") {
        if (line.find(L" config ") != std::wstring::npos) return "[SC] ChangeServiceConfig SUCCESS\r\n";
        return "\r\nSERVICE_NAME: service\r\n        STATE              : 3  STOP_PENDING\r\n";
    }
    if (tool == L"wmic.exe") return "Method execution successful.\r\n";
    return {};
}

}  // namespace

int wmain() {
    const std::wstring module = ModulePath();
    const std::wstring commandLine = ::GetCommandLineW();
    const std::wstring logPath = Environment(L"QUILLMERE_COMMAND_LOG");
    if (!logPath.empty()) {
        const std::wstring started = ReadableTime(ParentCreationTime());
        AppendToLog(logPath, Utf8(started + L"\t" + module + L"\t" + commandLine) + "\n");
    }
    if (IsTrimQuery(module, commandLine) && !Environment(L"QUILLMERE_TRIM_HANGS").empty()) ::Sleep(INFINITE);
    const std::string reply = Reply(module, commandLine);
    std::fwrite(reply.data(), 1, reply.size(), stdout);
    return 0;
}
