#include "support/program_world.h"

#include <utility>

#include "support/windows7_machine.h"

namespace quillmere::testing {

ProgramWorld::ProgramWorld(WorldSetup setup)
    : setup_(std::move(setup)), programFolder_(setup_.programFile.substr(0, setup_.programFile.rfind(L'\\'))) {
    SeedWindows7Machine(registry, files);
    shell.SetProgramFilePath(setup_.programFile);
    files.SetCurrentDirectory(programFolder_);
    if (setup_.helpFile) files.AddFile(programFolder_ + L"\\Quillmere.chm");
    application.SetTitle(toolkit::DefaultApplicationTitle(shell.ProgramFilePath()));
    if (setup_.trimAnswered) {
        shell.SetCommandToEndHook([this](std::wstring_view) {
            files.AddTextFile(programFolder_ + L"\\trim.txt", "DisableDeleteNotify = 0\r\n");
            return true;
        });
    }
}

ui::Program& ProgramWorld::Start() {
    program.emplace(application, Services());
    if (setup_.forgetStartUpCalls) shell.ClearCalls();
    return *program;
}

std::vector<std::wstring> ProgramWorld::HiddenCommands() const {
    return shell.TextsOf(platform::ShellCallKind::HiddenCommand);
}

}  // namespace quillmere::testing
