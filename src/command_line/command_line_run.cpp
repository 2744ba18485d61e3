#include "command_line/command_line_run.h"

#include "command_line/command_line_parser.h"
#include "command_line/usage_text.h"
#include "persistence/language_file.h"
#include "platform/decimal_text.h"
#include "platform/text_case.h"
#include "run/backup_of_apply.h"
#include "texts/language_choice.h"
#include "texts/product.h"
#include "texts/texts.h"

namespace quillmere::command_line {
namespace {

constexpr const wchar_t* kMessageCaption = texts::kProductName;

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

void ShowUsage(const run::RunServices& services, const std::wstring& programFileName, texts::Language language) {
    const std::wstring usage = UsageText(programFileName, language);
    if (services.console.Available()) {
        services.console.Write(usage);
    } else {
        services.windows.ShowMessageBox(nullptr, usage, kMessageCaption, toolkit::MessageIcon::Information);
    }
}

// A path made full against the current folder, its separators and letters folded, for
// telling whether two paths name the same file.
std::wstring Comparable(std::wstring_view path, std::wstring_view currentDirectory) {
    std::wstring full(path);
    for (wchar_t& c : full) {
        if (c == L'/') c = L'\\';
    }
    const bool absolute = full.starts_with(L"\\") || (full.size() >= 2 && full[1] == L':');
    if (!absolute) full = std::wstring(currentDirectory) + L"\\" + full;
    return LowerCaseText(full);
}

// The log may not go where the run reads or writes its own files: into the state file or
// the backup file it was given, or among the backups.
std::optional<std::wstring> LogFileProblem(const CommandLine& commandLine, const run::RunServices& system,
                                           texts::Language language) {
    if (commandLine.logFile.empty()) return std::nullopt;
    const std::wstring currentDirectory = system.files.CurrentDirectory();
    const std::wstring log = Comparable(commandLine.logFile, currentDirectory);
    const std::wstring backups = Comparable(run::BackupFolder(system.shell), currentDirectory) + L"\\";
    if (log == Comparable(commandLine.file, currentDirectory) || log.starts_with(backups)) {
        return texts::Text(language, texts::TextId::LogFileForbidden, {commandLine.logFile});
    }
    return std::nullopt;
}

// What a run that went through did, for the result line.
const wchar_t* DoneText(RunMode mode) { return mode == RunMode::Restore ? L"restored" : L"applied"; }

}  // namespace

run::ExitCode RunCommandLine(const std::vector<std::wstring>& arguments, const run::RunServices& system) {
    const std::wstring programFile = system.shell.ProgramFilePath();
    const texts::Language language = texts::StartLanguage(AskedLanguage(arguments),
                                                          persistence::ReadChosenLanguage(system.files, programFile),
                                                          system.machine.DisplayLanguage());
    const CommandLine commandLine = ParseCommandLine(arguments, language);
    if (commandLine.mode == RunMode::Usage) {
        ShowUsage(system, ProgramFileName(programFile), language);
        return run::ExitCode::Done;
    }

    const std::optional<std::wstring> logProblem = LogFileProblem(commandLine, system, language);
    RunLog log(system.machine, system.files, system.console,
               commandLine.logFile.empty() || logProblem ? DefaultLogPath(programFile) : commandLine.logFile);
    log.Write(texts::VersionLine() + L", " + ProgramFileName(programFile) + L" " + ArgumentsText(arguments));
    run::ExitCode code = run::ExitCode::BadArguments;
    if (logProblem) {
        log.Write(*logProblem + L" " + UsageHint(ProgramFileName(programFile), language));
        LogResult(log, {code, {}}, DoneText(commandLine.mode));
        return code;
    }
    CommandLineResult result{code, {}};
    switch (commandLine.mode) {
    case RunMode::Apply:
        if (commandLine.recommended) {
            log.Write(L"Applying the ticks recommended for this computer.");
            result = ApplyRecommended(system, language, log);
            break;
        }
        log.Write(L"Applying the state file " + InQuotes(commandLine.file) + L".");
        result = ApplyStateFile(commandLine.file, system, language, log);
        break;
    case RunMode::Restore:
        log.Write(L"Restoring the registry backup " + InQuotes(commandLine.file) + L".");
        result.code = RestoreBackupFile(commandLine.file, system, language, log);
        break;
    case RunMode::Window:
    case RunMode::Usage:
    case RunMode::BadArguments:
        const std::wstring problem = commandLine.problem.empty()
                                         ? std::wstring(texts::Text(language, texts::TextId::ArgumentNoMode))
                                         : commandLine.problem;
        log.Write(problem + L" " + UsageHint(ProgramFileName(programFile), language));
        result.code = run::ExitCode::BadArguments;
        break;
    }
    LogResult(log, result, DoneText(commandLine.mode));
    return result.code;
}

void LogResult(RunLog& log, const CommandLineResult& result, std::wstring_view done) {
    std::wstring failed;
    for (const std::wstring& command : result.failedCommands) {
        failed += (failed.empty() ? L" (commands that failed or did not finish: " : L", ") +
                  InQuotes(L"cmd.exe " + command);
    }
    if (!failed.empty()) failed += L")";
    log.Write(L"Result: " + run::ResultText(result.code, done) + failed + L"; exit code " +
              DecimalText(static_cast<std::uint32_t>(result.code)) + L".");
}

}  // namespace quillmere::command_line
