// The Windows entry point: real services, real windows, then the message loop.

#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <vector>

#include "app/system_services_win32.h"
#include "command_line/command_line_run.h"
#include "platform/dll_search_win32.h"
#include "platform/program_arguments_win32.h"
#include "platform/toolkit/application.h"
#include "platform/toolkit/deferred_form_binding_win32.h"
#include "platform/toolkit/form_binding_win32.h"
#include "ui/program.h"

#if defined(__GLIBCXX__)
// The runtime's default end for an exception nobody caught names its type on the console,
// through a demangler that is a tenth of this program's size; a window program has no
// console, so it ends the same way without the text.
void __gnu_cxx::__verbose_terminate_handler() { std::abort(); }
#endif

namespace {

using namespace quillmere;

// A start with arguments: no window, the process's exit code.
int RunWithoutWindow(const std::vector<std::wstring>& arguments, const run::RunServices& services) {
    try {
        return run::ProcessExitCode(command_line::RunCommandLine(arguments, services));
    } catch (...) {
        // Whatever escaped the run's own reports is still a failure, never another exit code.
        return run::ProcessExitCode(run::ExitCode::Failure);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // First of all: everything loaded from here on comes from the system folder.
    platform::RestrictDllSearchToSystemFolder();
    app::SystemServices system;
    // Arguments ask for a run without the window, for administrators' deployment tools.
    if (const std::vector<std::wstring> arguments = platform::ProgramArguments(); !arguments.empty()) {
        return RunWithoutWindow(arguments, system.Bundle());
    }
    const INITCOMMONCONTROLSEX commonControls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&commonControls);

    toolkit::Application application(system.windows);
    application.SetTitle(toolkit::DefaultApplicationTitle(system.shell.ProgramFilePath()));

    // Declared before the program so that the windows go before the forms they mirror. A
    // form's windows are made when it is first shown: the main window's once start-up has
    // set their fonts, ticks and colour, so that they are made once and in their final
    // state; a dialog's only in the runs that show it.
    std::vector<std::unique_ptr<toolkit::DeferredFormBinding>> bindings;
    auto bind = [&bindings](toolkit::Form& form) {
        bindings.push_back(std::make_unique<toolkit::DeferredFormBinding>(form));
    };
    int exitCode = 0;
    {
        ui::Program program(application, system.Bundle(), bind);
        // A start-up gate that asked for the end leaves the window unshown.
        if (!application.Terminated()) {
            program.MainForm().Show();
            const HWND mainWindow = toolkit::FormBinding::WindowOf(&program.MainForm());
            system.shell.SetOwnerWindow(mainWindow);
            system.shell.SetApplicationWindow(mainWindow);
        }
        exitCode = system.windows.RunMessageLoop();
        // The dialogs' windows first, then the main window that owns them.
        while (!bindings.empty()) bindings.pop_back();
    }
    return exitCode;
}
