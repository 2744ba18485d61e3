#include "support/program_world.h"

#include "support/windows7_machine.h"

namespace quillmere::testing {

ProgramWorld::ProgramWorld() {
    SeedWindows7Machine(registry, files);
    shell.SetProgramFilePath(L"C:\\Quillmere\\quillmere.exe");
    files.SetCurrentDirectory(L"C:\\Quillmere");
    files.AddFile(L"C:\\Quillmere\\Quillmere.chm");
    application.SetTitle(toolkit::DefaultApplicationTitle(shell.ProgramFilePath()));
    shell.SetCommandToEndHook([this](std::wstring_view) {
        files.AddTextFile(L"C:\\Quillmere\\trim.txt", "DisableDeleteNotify = 0\r\n");
        return true;
    });
}

ui::Program& ProgramWorld::Start() {
    program.emplace(application, Services());
    shell.ClearCalls();
    return *program;
}

std::vector<std::wstring> ProgramWorld::HiddenCommands() const {
    return shell.TextsOf(platform::ShellCallKind::HiddenCommand);
}

}  // namespace quillmere::testing
