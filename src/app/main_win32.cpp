// The Windows entry point: real services, real windows, then the message loop.

#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <vector>

#include "app/program.h"
#include "app/command_line/command_line_main_win32.h"
#include "platform/local_machine_win32.h"
#include "platform/power_source_win32.h"
#include "platform/dll_search_win32.h"
#include "platform/file_system_win32.h"
#include "platform/program_arguments_win32.h"
#include "platform/registry_store_win32.h"
#include "platform/shell_services_win32.h"
#include "platform/system_disk_win32.h"
#include "platform/toolkit/application.h"
#include "platform/toolkit/deferred_form_binding_win32.h"
#include "platform/toolkit/form_binding_win32.h"
#include "platform/toolkit/window_system_win32.h"

#if defined(__GLIBCXX__)
// The runtime's default end for an exception nobody caught names its type on the console,
// through a demangler that is a tenth of this program's size; a window program has no
// console, so it ends the same way without the text.
void __gnu_cxx::__verbose_terminate_handler() { std::abort(); }
#endif

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    using namespace quillmere;

    // First of all: everything loaded from here on comes from the system folder.
    platform::RestrictDllSearchToSystemFolder();
    // Arguments ask for a run without the window, for administrators' deployment tools.
    if (const std::vector<std::wstring> arguments = platform::ProgramArguments(); !arguments.empty()) {
        return app::RunFromCommandLine(arguments);
    }
    const INITCOMMONCONTROLSEX commonControls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&commonControls);

    platform::Win32RegistryStore registry;
    platform::Win32ShellServices shell;
    platform::Win32FileSystem files;
    platform::Win32SystemDisk disk;
    platform::Win32LocalMachine machine;
    platform::Win32PowerSource power;
    toolkit::Win32WindowSystem windows;
    toolkit::Application application(windows);
    application.SetTitle(toolkit::DefaultApplicationTitle(shell.ProgramFilePath()));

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
        app::Program program(application, {registry, shell, files, disk, machine, power}, bind);
        // A start-up gate that asked for the end leaves the window unshown.
        if (!application.Terminated()) {
            program.MainForm().Show();
            const HWND mainWindow = toolkit::FormBinding::WindowOf(&program.MainForm());
            shell.SetOwnerWindow(mainWindow);
            shell.SetApplicationWindow(mainWindow);
        }
        exitCode = windows.RunMessageLoop();
        // The dialogs' windows first, then the main window that owns them.
        while (!bindings.empty()) bindings.pop_back();
    }
    return exitCode;
}
