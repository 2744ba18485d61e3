#include <optional>
#include <string>
#include <variant>

#include "app/command_line/command_line_run.h"
#include "app/command_line/log_journal.h"
#include "options/option_catalogue.h"
#include "persistence/option_state_file.h"
#include "platform/app_error.h"
#include "run/apply_run.h"
#include "run/start_run.h"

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

run::ExitCode Failed(RunLog& log, const std::wstring& message) {
    log.Write(L"Failure: " + message);
    return run::ExitCode::Failure;
}

}  // namespace

CommandLineResult ApplyStateFile(std::wstring_view stateFile, const run::RunServices& services, RunLog& log) {
    // Checked before anything touches the system: a bad file changes nothing.
    const std::optional<std::wstring> stateText = ReadStateText(stateFile, services.files, log);
    if (!stateText) return {run::ExitCode::BadArguments, {}};

    LogJournal journal(log);
    const run::RunFace face{run::Face::CommandLine, journal};
    run::StartOutcome started = run::StartRun(services, face);
    if (const auto* refusal = std::get_if<run::Refusal>(&started)) {
        log.Write(refusal->reason);
        return {refusal->code, {}};
    }
    if (const auto* failure = std::get_if<run::RunFailure>(&started)) return {Failed(log, failure->message), {}};
    run::RunState& state = std::get<run::StartedRun>(started).state;

    // As the load link sets the boxes: the probe's ticks, each replaced where the reader may.
    const options::OptionSet found = state.session.applied;
    const options::OptionSet wanted = persistence::TicksFromState(*stateText, found, state.session.facts);
    LogTicks(log, state.session.facts, found, wanted);

    const run::ApplyOutcome applied = run::ApplyRun(state, wanted, services, face);
    if (const auto* refused = std::get_if<run::BackupRefused>(&applied)) return {Failed(log, refused->message), {}};
    if (const auto* failed = std::get_if<run::ApplyFailed>(&applied)) {
        return {Failed(log, run::FailureText(*failed)), {}};
    }
    const run::ExitOutcome exit = run::ExitRun(state, services, face);
    CommandLineResult result{exit.restartWanted ? run::ExitCode::DoneRestartNeeded : run::ExitCode::Done,
                             std::get<run::Applied>(applied).failedCommands};
    result.failedCommands.insert(result.failedCommands.end(), exit.failedCommands.begin(), exit.failedCommands.end());
    // A setting that did not take is a failure, whatever else went through.
    if (!result.failedCommands.empty()) result.code = run::ExitCode::Failure;
    return result;
}

}  // namespace quillmere::app
