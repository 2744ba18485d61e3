// Measures the start-up of window programs side by side:
//   bench_driver.exe <runs> <warm-up runs> <name>=<program> [<name>=<program> ...]
// Each run starts a program in its own folder, waits until a visible top-level window of
// that process titled "Quillmere" answers a message, reads the process's peak working set
// and ends it. The programs take turns, so a drift of the machine hits them alike. Prints,
// per program, "startup_ms <name> <median> <min> <max>" and "peak_working_set <name> <median
// bytes>".
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr wchar_t kWindowTitle[] = L"Quillmere";
constexpr DWORD kAnswerTimeoutMs = 10000;
constexpr double kGiveUpAfterMs = 60000;
// The page-ins and first paint right after the window shows belong to the start-up's peak.
constexpr DWORD kSettleMs = 300;

struct Program {
    std::wstring name;
    std::wstring path;
};

struct Sample {
    double startupMs = 0;
    double peakWorkingSet = 0;
};

double Milliseconds(LONGLONG ticks) {
    LARGE_INTEGER frequency{};
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(ticks) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

LONGLONG Now() {
    LARGE_INTEGER counter{};
    ::QueryPerformanceCounter(&counter);
    return counter.QuadPart;
}

struct WindowSearch {
    DWORD processId;
    HWND found;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<WindowSearch*>(parameter);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner != search->processId || !::IsWindowVisible(window)) return TRUE;
    wchar_t title[64] = {};
    ::GetWindowTextW(window, title, static_cast<int>(std::size(title)));
    if (std::wstring(title) != kWindowTitle) return TRUE;
    search->found = window;
    return FALSE;
}

HWND ShownWindowOf(DWORD processId) {
    WindowSearch search{processId, nullptr};
    ::EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::wstring FolderOf(const std::wstring& path) { return path.substr(0, path.find_last_of(L'\\')); }

std::optional<Sample> MeasureOnce(const Program& program) {
    std::wstring commandLine = L"\"" + program.path + L"\"";
    const std::wstring folder = FolderOf(program.path);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};

    const LONGLONG started = Now();
    if (!::CreateProcessW(program.path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                          &startup, &info)) {
        std::fwprintf(stderr, L"bench_driver: cannot start %ls (error %lu)\n", program.path.c_str(), ::GetLastError());
        return std::nullopt;
    }
    std::optional<Sample> sample;
    for (;;) {
        const HWND window = ShownWindowOf(info.dwProcessId);
        DWORD_PTR answer = 0;
        if (window != nullptr &&
            ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, kAnswerTimeoutMs, &answer) != 0) {
            sample = Sample{Milliseconds(Now() - started), 0};
            break;
        }
        if (::WaitForSingleObject(info.hProcess, 0) == WAIT_OBJECT_0) {
            std::fwprintf(stderr, L"bench_driver: %ls ended before its window showed\n", program.name.c_str());
            break;
        }
        if (Milliseconds(Now() - started) > kGiveUpAfterMs) {
            std::fwprintf(stderr, L"bench_driver: %ls showed no window\n", program.name.c_str());
            break;
        }
        ::Sleep(1);
    }
    if (sample) {
        ::Sleep(kSettleMs);
        PROCESS_MEMORY_COUNTERS memory{};
        memory.cb = sizeof(memory);
        if (::GetProcessMemoryInfo(info.hProcess, &memory, sizeof(memory))) {
            sample->peakWorkingSet = static_cast<double>(memory.PeakWorkingSetSize);
        }
    }
    ::TerminateProcess(info.hProcess, 0);
    ::WaitForSingleObject(info.hProcess, INFINITE);
    ::CloseHandle(info.hThread);
    ::CloseHandle(info.hProcess);
    return sample;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 4) {
        std::fwprintf(stderr, L"usage: bench_driver <runs> <warm-up runs> <name>=<program> ...\n");
        return 2;
    }
    const int runs = _wtoi(argv[1]);
    const int warmUps = _wtoi(argv[2]);
    std::vector<Program> programs;
    for (int i = 3; i < argc; ++i) {
        const std::wstring argument = argv[i];
        const std::size_t equals = argument.find(L'=');
        if (equals == std::wstring::npos) return 2;
        programs.push_back({argument.substr(0, equals), argument.substr(equals + 1)});
    }

    std::vector<std::vector<Sample>> samples(programs.size());
    for (int run = 0; run < warmUps + runs; ++run) {
        for (std::size_t p = 0; p < programs.size(); ++p) {
            const std::optional<Sample> sample = MeasureOnce(programs[p]);
            if (!sample) return 1;
            if (run >= warmUps) samples[p].push_back(*sample);
        }
    }

    for (std::size_t p = 0; p < programs.size(); ++p) {
        std::vector<double> times;
        std::vector<double> peaks;
        for (const Sample& sample : samples[p]) {
            times.push_back(sample.startupMs);
            peaks.push_back(sample.peakWorkingSet);
        }
        const auto [fastest, slowest] = std::minmax_element(times.begin(), times.end());
        std::wprintf(L"startup_ms %ls %.1f %.1f %.1f\n", programs[p].name.c_str(), Median(times), *fastest, *slowest);
        std::wprintf(L"peak_working_set %ls %.0f\n", programs[p].name.c_str(), Median(peaks));
    }
    return 0;
}
