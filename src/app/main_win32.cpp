// The Windows entry point: real services, real windows, then the message loop.

#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <vector>

#include "app/program.h"
#include "platform/dll_search_win32.h"
#include "platform/file_system_win32.h"
#include "platform/registry_store_win32.h"
#include "platform/shell_services_win32.h"
#include "platform/toolkit/application.h"
#include "platform/toolkit/form_binding_win32.h"
#include "platform/toolkit/window_system_win32.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    using namespace quillmere;

    // First of all: everything loaded from here on comes from the system folder.
    platform::RestrictDllSearchToSystemFolder();
    const INITCOMMONCONTROLSEX commonControls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&commonControls);

    platform::Win32RegistryStore registry;
    platform::Win32ShellServices shell;
    platform::Win32FileSystem files;
    toolkit::Win32WindowSystem windows;
    toolkit::Application application(windows);
    application.SetTitle(toolkit::DefaultApplicationTitle(shell.ProgramFilePath()));

    // Declared before the program so that the windows go before the forms they mirror.
    std::vector<std::unique_ptr<toolkit::FormBinding>> bindings;
    auto bind = [&](toolkit::Form& form) {
        bindings.push_back(std::make_unique<toolkit::FormBinding>(form));
        if (bindings.size() == 1) {
            shell.SetOwnerWindow(bindings.front()->Window());
            shell.SetApplicationWindow(bindings.front()->Window());
        }
    };
    int exitCode = 0;
    {
        app::Program program(application, {registry, shell, files}, bind);
        // A start-up gate that asked for the end leaves the window unshown.
        if (!application.Terminated()) program.MainForm().Show();
        exitCode = windows.RunMessageLoop();
        bindings.clear();
    }
    return exitCode;
}
