#include "app/backup_before_apply.h"
#include "app/silent_run.h"

#include <exception>
#include <string>

#include "app/awaiting_shell.h"
#include "app/change_logging_registry.h"
#include "options/apply_engine.h"
#include "options/option_catalogue.h"
#include "options/probe.h"
#include "options/startup_repairs.h"
#include "options/trim_query.h"
#include "persistence/option_state_file.h"
#include "platform/app_error.h"
#include "platform/decimal_text.h"
#include "platform/toolkit/application.h"

namespace quillmere::app {
namespace {

using options::OptionId;

// The state file's text, or nullopt when the run must end: the reason is logged.
std::optional<std::wstring> ReadStateText(std::wstring_view stateFile, platform::FileSystem& files, RunLog& log) {
    persistence::LoadOutcome outcome;
    try {
        outcome = persistence::OptionStateFile(files).LoadFrom(stateFile);
    } catch (const AppError& error) {
        log.Write(error.Message());
        return std::nullopt;
    }
    switch (outcome.result) {
    case persistence::LoadResult::NoFile:
        log.Write(L"The state file " + InQuotes(stateFile) + L" does not exist.");
        return std::nullopt;
    case persistence::LoadResult::Damaged:
        log.Write(L"The state file " + InQuotes(stateFile) +
                  L" is damaged: its first line must be 14 characters, each 0 or 1.");
        return std::nullopt;
    case persistence::LoadResult::Loaded:
        log.Write(L"State file " + InQuotes(stateFile) + L": " + outcome.firstLine);
        return outcome.firstLine;
    }
    return std::nullopt;
}

std::wstring Caption(OptionId id) {
    std::wstring caption(options::Option(id).caption);
    while (!caption.empty() && caption.back() == L' ') caption.pop_back();
    return caption;
}

const wchar_t* TickText(bool ticked) { return ticked ? L"ticked" : L"unticked"; }

// The ticks the apply gets, top to bottom as the window shows them.
void LogTicks(RunLog& log, const options::SystemFacts& facts, const options::OptionSet& found,
              const options::OptionSet& wanted) {
    for (const OptionId id : options::ScreenOrder()) {
        std::wstring line = L"Option " + InQuotes(Caption(id)) + L": " + TickText(wanted.Contains(id));
        if (facts.locked.Contains(id)) {
            line += L" (locked)";
        } else if (found.Contains(id) != wanted.Contains(id)) {
            line += std::wstring(L", was ") + TickText(found.Contains(id));
        }
        log.Write(line);
    }
}

void LogTrimAnswer(RunLog& log, const std::optional<std::wstring>& answer) {
    log.Write(answer ? L"Trim query answer: " + InQuotes(*answer) : std::wstring(L"Trim query: no answer"));
}

const wchar_t* ResultText(ExitCode code) {
    switch (code) {
    case ExitCode::Applied: return L"applied, no restart needed";
    case ExitCode::AppliedRestartNeeded: return L"applied, a restart is needed";
    case ExitCode::Failure: return L"failed";
    case ExitCode::BadArguments: return L"nothing changed: bad arguments, state file or backup file";
    case ExitCode::AnotherCopyRunning: return L"nothing changed: another copy is running";
    case ExitCode::UnsupportedWindows: return L"nothing changed: unsupported Windows";
    case ExitCode::NotAdministrator: return L"nothing changed: not running as administrator";
    }
    return L"";
}

}  // namespace

StartGates PassStartGates(const SilentServices& services, RunLog& log) {
    platform::ShellServices& shell = services.shell;
    StartGates gates;
    if (shell.RunningUnderWow64()) {
        log.Write(kSixtyFourBitWindowsMessage);
        gates.refusal = ExitCode::UnsupportedWindows;
        return gates;
    }
    platform::InstanceClaim claim =
        shell.ClaimSingleInstance(InstanceMutexName(toolkit::DefaultApplicationTitle(shell.ProgramFilePath())));
    gates.instanceMutex = std::move(claim.mutex);
    if (!claim.claimed) {
        log.Write(L"Another copy of the program is running.");
        gates.refusal = ExitCode::AnotherCopyRunning;
        return gates;
    }
    gates.edition = ReadWindowsEdition(services.registry);
    if (!WindowsVersionSupported(gates.edition.version)) {
        log.Write(L"Windows version " + InQuotes(gates.edition.version) + L" is below " + kLowestWindowsVersion + L".");
        gates.refusal = ExitCode::UnsupportedWindows;
        return gates;
    }
    if (!shell.RunningAsAdministrator()) {
        log.Write(L"The program is not running as administrator.");
        gates.refusal = ExitCode::NotAdministrator;
        return gates;
    }
    log.Write(L"Windows version " + InQuotes(gates.edition.version) +
              (gates.edition.server ? L", server edition." : L"."));
    return gates;
}

ExitCode ApplyStateFile(std::wstring_view stateFile, const SilentServices& services, RunLog& log) {
    // Checked before anything touches the system: a bad file changes nothing.
    const std::optional<std::wstring> stateText = ReadStateText(stateFile, services.files, log);
    if (!stateText) return ExitCode::BadArguments;

    ChangeLoggingRegistry registry(services.registry, log);
    AwaitingShellServices shell(services.shell, log);
    try {
        const StartGates gates = PassStartGates(services, log);
        if (gates.refusal) return *gates.refusal;

        options::TrimQuery trimQuery(shell, services.files);
        const options::ProbeInputs inputs =
            options::ProbeInputsFor(gates.edition.version, gates.edition.server, shell, trimQuery);
        LogTrimAnswer(log, inputs.trimAnswer);
        // What the program may change, before its first write.
        const persistence::RegistrySnapshot snapshot = TakeBackupSnapshot(services.registry);
        const options::ProbeResult probe = options::ProbeAndRepair(registry, services.files, shell, inputs);

        options::OptionSession session;
        session.facts = probe.facts;
        session.applied = probe.ticks;
        // As the load link sets the boxes: the probe's ticks, each replaced where the reader may.
        const options::OptionSet wanted = persistence::TicksFromState(*stateText, probe.ticks, probe.facts);
        LogTicks(log, probe.facts, probe.ticks, wanted);

        // Nothing changes without a backup of what it changes: one that cannot be written
        // ends the run as a failure.
        log.BackupWritten(WriteBackupBeforeApply(snapshot, session, wanted,
                                                 {services.registry, services.shell, services.files, services.machine}));

        const options::ApplyReport report = options::ApplyChanges(session, wanted, {registry, shell, services.files});
        options::RecordApply(session, report);
        for (const std::wstring_view command : options::ExitCommands(session)) shell.RunHiddenCommand(command);
        return options::RestartQuestionWanted(session) ? ExitCode::AppliedRestartNeeded : ExitCode::Applied;
    } catch (const std::exception& error) {
        log.Write(L"Failure: " + FatalErrorFrom(error).Message());
        return ExitCode::Failure;
    }
}

void LogResult(RunLog& log, ExitCode code) {
    log.Write(std::wstring(L"Result: ") + ResultText(code) + L"; exit code " +
              DecimalText(static_cast<std::uint32_t>(code)) + L".");
}

}  // namespace quillmere::app
