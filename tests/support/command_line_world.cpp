#include "support/command_line_world.h"

#include "platform/text_encoding.h"
#include "platform/text_file.h"
#include "support/windows7_machine.h"

namespace quillmere::testing {

CommandLineWorld::CommandLineWorld() {
    SeedWindows7Machine(registry, files);
    shell.SetProgramFilePath(kProgramFile);
    files.AddDirectory(L"C:\\Quillmere");
    files.SetCurrentDirectory(L"C:\\Work");
    shell.SetCommandToEndHook([this](std::wstring_view) {
        files.AddTextFile(L"C:\\Quillmere\\trim.txt", "DisableDeleteNotify = 0\r\n");
        return true;
    });
}

void CommandLineWorld::WriteStateFile(std::string_view text) { files.AddTextFile(kStateFile, text); }

run::ExitCode CommandLineWorld::Run(const std::vector<std::wstring>& arguments) {
    return command_line::RunCommandLine(arguments,
                                        {loggedRegistry, shell, files, machine, disk, power, console, windows});
}

run::ExitCode CommandLineWorld::Apply() { return Run({L"/apply", kStateFile}); }

std::vector<std::wstring> CommandLineWorld::LogLines(std::wstring_view path) const {
    const auto bytes = files.FileBytes(path);
    if (!bytes) return {};
    std::vector<std::wstring> lines;
    for (const std::wstring& line : platform::SplitLines(FromUtf8(std::string(bytes->begin(), bytes->end())))) {
        const std::wstring_view stamp = kLogTimeStamp;
        lines.push_back(line.starts_with(stamp) ? line.substr(stamp.size()) : L"(no time stamp) " + line);
    }
    return lines;
}

bool CommandLineWorld::SystemUntouched() const {
    for (const platform::ShellCall& call : shell.Calls()) {
        if (call.kind == platform::ShellCallKind::HiddenCommand || call.kind == platform::ShellCallKind::SystemTool) {
            return false;
        }
    }
    return loggedRegistry.Notes().empty();
}

std::vector<std::wstring> CommandLineWorld::HiddenCommands() const {
    return shell.TextsOf(platform::ShellCallKind::HiddenCommand);
}

}  // namespace quillmere::testing
