// Measures one "Применить изменения" with every enabled option box changed, without the
// console commands it starts (they are recorded, not run):
//   apply_bench.exe <runs> <warm-up runs>
// 1. On the in-memory Windows 7 machine of the tests (ProgramWorld): the keys the apply
//    opens and the values it writes or deletes, and its time on fakes. Each run starts a
//    fresh program, so every run is the first apply after start-up.
// 2. In the Wine prefix it runs in: the program with its real windows over the real
//    registry, the time of the click's handler and of the repaint it leaves queued. One
//    program applies again and again; each run flips every box back, so the applies take
//    turns between two sets of ticks.
// Prints "apply_counts <opens> <writes> <commands>", "apply_memory_ms <median> <min> <max>",
// "apply_real_first_ms <handler> <until repainted>" (the run's first apply, which also makes
// the notice's windows), "apply_real_ms <median> <min> <max>" and
// "apply_real_repainted_ms <median> <min> <max>".
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_system_win32.h"
#include "platform/registry_store_win32.h"
#include "platform/toolkit/application.h"
#include "platform/toolkit/deferred_form_binding_win32.h"
#include "platform/toolkit/window_system_win32.h"
#include "support/fakes/console_output_memory.h"
#include "support/fakes/local_machine_fixed.h"
#include "support/fakes/power_source_fixed.h"
#include "support/fakes/shell_services_recording.h"
#include "support/fakes/system_disk_fixed.h"
#include "support/program_world.h"
#include "ui/message_dialog.h"
#include "ui/program.h"

namespace {

using namespace quillmere;
using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Summary {
    double median = 0;
    double fastest = 0;
    double slowest = 0;
};

Summary Summarise(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    const double median = values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    return {median, values.front(), values.back()};
}

void Print(const char* name, const Summary& summary) {
    std::printf("%s %.3f %.3f %.3f\n", name, summary.median, summary.fastest, summary.slowest);
}

void ChangeEveryBox(ui::MainWindow& form) {
    for (const options::OptionId id : options::kAllOptions) form.OptionBox(id).UserClick();
}

// The messages the apply left behind: repaints of the changed controls, the notice showing.
void DrainMessages() {
    MSG message{};
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

void MeasureOnFakes(int runs, int warmUps) {
    std::vector<double> times;
    for (int run = 0; run < warmUps + runs; ++run) {
        testing::ProgramWorld world;
        ui::Program& program = world.Start();
        ChangeEveryBox(program.MainForm());
        world.registry.ResetCounters();
        // Some of those changes go against today's advice: the window asks, the user goes on.
        world.windows.yesNoAnswers.push_back(true);

        const Clock::time_point started = Clock::now();
        program.MainForm().ControlOf(ui::WindowRole::ApplyButton).UserClick();
        const double elapsed = MillisecondsSince(started);
        if (!program.AppliedNotice().Visible()) {
            std::fprintf(stderr, "apply_bench: the apply on the fakes did not happen\n");
            std::exit(1);
        }

        if (run == 0) {
            const platform::MemoryRegistryStore::Counts counts = world.registry.Counters();
            std::printf("apply_counts %zu %zu %zu\n", counts.opens, counts.writes, world.HiddenCommands().size());
        }
        if (run >= warmUps) times.push_back(elapsed);
    }
    Print("apply_memory_ms", Summarise(times));
}

std::wstring ModulePath() {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    return std::wstring(path, length);
}

std::wstring WindowsFolder() {
    wchar_t path[MAX_PATH] = {};
    const UINT length = ::GetWindowsDirectoryW(path, MAX_PATH);
    return std::wstring(path, length);
}

// The real windows, but the question before a change against today's advice is answered
// "Да" at once: the measure is the apply's, not a user's.
class WindowSystemAnsweringYes final : public toolkit::Win32WindowSystem {
public:
    bool AskYesNo(toolkit::Form* /*owner*/, std::wstring_view /*text*/, std::wstring_view /*caption*/) override {
        return true;
    }
};

void MeasureInPrefix(int runs, int warmUps) {
    platform::Win32RegistryStore registry;
    platform::Win32FileSystem files;
    platform::FixedSystemDisk disk;
    platform::FixedPowerSource power;
    platform::FixedLocalMachine machine;
    // The bench measures the window; nothing is written to a console.
    platform::MemoryConsoleOutput console{false};
    platform::RecordingShellServices shell;
    shell.SetWindowsDirectory(WindowsFolder());
    shell.SetProgramFilePath(ModulePath());
    const std::wstring programPath = shell.ProgramFilePath();
    const std::wstring trimPath = programPath.substr(0, programPath.find_last_of(L'\\')) + L"\\trim.txt";
    shell.SetCommandToEndHook([&](std::wstring_view) {
        const std::string answer = "DisableDeleteNotify = 0\r\n";
        files.WriteFile(trimPath, std::vector<std::uint8_t>(answer.begin(), answer.end()));
        return true;
    });

    WindowSystemAnsweringYes windows;
    toolkit::Application application(windows);
    application.SetTitle(toolkit::DefaultApplicationTitle(programPath));
    // Bound as the program binds them: each form's windows are made when it is first shown.
    std::vector<std::unique_ptr<toolkit::DeferredFormBinding>> bindings;
    auto bind = [&bindings](toolkit::Form& form) {
        bindings.push_back(std::make_unique<toolkit::DeferredFormBinding>(form));
    };

    std::vector<double> handlerTimes;
    std::vector<double> repaintedTimes;
    {
        ui::Program program(application, {registry, shell, files, machine, disk, power, console, windows}, bind);
        if (application.Terminated()) {
            std::fprintf(stderr, "apply_bench: the program did not start in this prefix\n");
            std::exit(1);
        }
        ui::MainWindow& form = program.MainForm();
        form.Show();
        DrainMessages();
        for (int run = 0; run < warmUps + runs; ++run) {
            ChangeEveryBox(form);
            DrainMessages();

            const Clock::time_point started = Clock::now();
            form.ControlOf(ui::WindowRole::ApplyButton).UserClick();
            const double handler = MillisecondsSince(started);
            DrainMessages();
            const double repainted = MillisecondsSince(started);

            if (application.Terminated() || !program.AppliedNotice().Visible()) {
                std::fprintf(stderr, "apply_bench: the apply failed\n");
                std::exit(1);
            }
            // The first apply of a run also makes the notice's windows.
            if (run == 0) std::printf("apply_real_first_ms %.3f %.3f\n", handler, repainted);
            if (run >= warmUps) {
                handlerTimes.push_back(handler);
                repaintedTimes.push_back(repainted);
            }
            program.AppliedNotice().OnAcknowledge();
            DrainMessages();
        }
        while (!bindings.empty()) bindings.pop_back();
    }
    Print("apply_real_ms", Summarise(handlerTimes));
    Print("apply_real_repainted_ms", Summarise(repaintedTimes));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: apply_bench <runs> <warm-up runs>\n");
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    const int warmUps = std::max(0, std::atoi(argv[2]));
    MeasureOnFakes(runs, warmUps);
    MeasureInPrefix(runs, warmUps);
    return 0;
}
