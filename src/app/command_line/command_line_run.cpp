#include "app/command_line/command_line_run.h"

#include "app/command_line/command_line_parser.h"
#include "app/command_line/usage_text.h"
#include "app/version_line.h"
#include "platform/decimal_text.h"

namespace quillmere::app {
namespace {

constexpr wchar_t kMessageCaption[] = L"Quillmere";

// The arguments as they were given, each one in quotation marks where it holds a blank.
std::wstring ArgumentsText(const std::vector<std::wstring>& arguments) {
    std::wstring text;
    for (const std::wstring& argument : arguments) {
        if (!text.empty()) text += L' ';
        const bool quoted = argument.empty() || argument.find_first_of(L" \t") != std::wstring::npos;
        text += quoted ? InQuotes(argument) : argument;
    }
    return text;
}

void ShowUsage(const CommandLineServices& services, const std::wstring& programFileName) {
    const std::wstring usage = UsageText(programFileName);
    if (services.console.Available()) {
        services.console.Write(usage);
    } else {
        services.windows.ShowMessageBox(nullptr, usage, kMessageCaption, toolkit::MessageIcon::Information);
    }
}

// What a run that went through did, for the result line.
const wchar_t* DoneText(RunMode mode) { return mode == RunMode::Restore ? L"restored" : L"applied"; }

}  // namespace

run::ExitCode RunCommandLine(const std::vector<std::wstring>& arguments, const CommandLineServices& services) {
    const run::RunServices& system = services.system;
    const std::wstring programFile = system.shell.ProgramFilePath();
    const CommandLine commandLine = ParseCommandLine(arguments);
    if (commandLine.mode == RunMode::Usage) {
        ShowUsage(services, ProgramFileName(programFile));
        return run::ExitCode::Done;
    }

    RunLog log(system.machine, system.files, services.console,
               commandLine.logFile.empty() ? DefaultLogPath(programFile) : commandLine.logFile);
    log.Write(VersionLine() + L", " + ProgramFileName(programFile) + L" " + ArgumentsText(arguments));
    run::ExitCode code = run::ExitCode::BadArguments;
    switch (commandLine.mode) {
    case RunMode::Apply:
        log.Write(L"Applying the state file " + InQuotes(commandLine.file) + L".");
        code = ApplyStateFile(commandLine.file, system, log);
        break;
    case RunMode::Restore:
        log.Write(L"Restoring the registry backup " + InQuotes(commandLine.file) + L".");
        code = RestoreBackupFile(commandLine.file, system, log);
        break;
    case RunMode::Window:
    case RunMode::Usage:
    case RunMode::BadArguments:
        log.Write((commandLine.problem.empty() ? L"Укажите /apply или /restore." : commandLine.problem) + L" " +
                  UsageHint(ProgramFileName(programFile)));
        code = run::ExitCode::BadArguments;
        break;
    }
    LogResult(log, code, DoneText(commandLine.mode));
    return code;
}

void LogResult(RunLog& log, run::ExitCode code, std::wstring_view done) {
    log.Write(L"Result: " + run::ResultText(code, done) + L"; exit code " +
              DecimalText(static_cast<std::uint32_t>(code)) + L".");
}

}  // namespace quillmere::app
