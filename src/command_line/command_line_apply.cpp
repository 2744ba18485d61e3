#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "command_line/command_line_run.h"
#include "command_line/log_journal.h"
#include "command_line/plan_outcome_log.h"
#include "command_line/refusal_text.h"
#include "options/option_catalogue.h"
#include "options/session_advice.h"
#include "persistence/option_state_file.h"
#include "platform/app_error.h"
#include "run/apply_run.h"
#include "run/exit_run.h"
#include "run/start_run.h"
#include "texts/texts.h"

namespace quillmere::command_line {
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

std::wstring Caption(OptionId id, texts::Language language) {
    return std::wstring(options::SubjectCaption(id, language));
}

const wchar_t* TickText(bool ticked) { return ticked ? L"ticked" : L"unticked"; }

// The ticks the apply gets, top to bottom as the window shows them.
void LogTicks(RunLog& log, const options::SystemFacts& facts, const options::OptionSet& found,
              const options::OptionSet& wanted, texts::Language language) {
    for (const OptionId id : options::ScreenOrder()) {
        std::wstring line = L"Option " + InQuotes(Caption(id, language)) + L": " + TickText(wanted.Contains(id));
        if (facts.locked.Contains(id)) {
            line += L" (locked)";
        } else if (found.Contains(id) != wanted.Contains(id)) {
            line += std::wstring(L", was ") + TickText(found.Contains(id));
        }
        log.Write(line);
    }
}

const wchar_t* DiskName(options::DiskKind disk) {
    switch (disk) {
    case options::DiskKind::Ssd: return L"SSD";
    case options::DiskKind::Hdd: return L"HDD";
    case options::DiskKind::Unknown: return L"a disk of unknown kind";
    }
    return L"";
}

// Each change today's advice speaks against on this PC; the apply goes on, as the file asks.
void LogHarmfulChanges(RunLog& log, const run::RunState& state, const options::OptionSet& wanted,
                       texts::Language language) {
    for (const options::HarmfulChange& change : options::HarmfulChanges(state.session, wanted, state.advice)) {
        const bool box = std::holds_alternative<OptionId>(change.subject);
        const std::wstring what = box ? (change.ticks ? L"ticking " : L"unticking ") : L"carrying out ";
        log.Write(L"Warning: " + what + InQuotes(options::SubjectCaption(change.subject, language)) +
                  L" is not recommended for " + std::wstring(options::ReleaseName(state.advice.windows)) + L" with " +
                  DiskName(state.advice.disk) + L": " + std::wstring(texts::Text(language, change.reason)));
    }
}

run::ExitCode Failed(RunLog& log, const std::wstring& message) {
    log.Write(L"Failure: " + message);
    return run::ExitCode::Failure;
}

// Where the ticks of an apply come from: the state file's text, or today's advice.
using WantedTicks = std::function<options::OptionSet(const run::RunState& state)>;

CommandLineResult ApplyTicks(const WantedTicks& wantedTicks, bool warnAboutHarm, const run::RunServices& services,
                             texts::Language language, RunLog& log) {
    LogJournal journal(log);
    const run::RunFace face{run::Face::CommandLine, journal, language};
    run::StartOutcome started = run::StartRun(services, face);
    if (const auto* refusal = std::get_if<run::Refusal>(&started)) {
        log.Write(RefusalText(*refusal, language));
        return {run::ExitCodeOf(refusal->cause), {}};
    }
    if (const auto* failure = std::get_if<run::RunFailure>(&started)) return {Failed(log, failure->message), {}};
    run::RunState& state = std::get<run::StartedRun>(started).state;

    const options::OptionSet found = state.session.applied;
    const options::OptionSet wanted = wantedTicks(state);
    LogTicks(log, state.session.facts, found, wanted, language);
    if (warnAboutHarm) LogHarmfulChanges(log, state, wanted, language);

    const run::ApplyOutcome applied = run::ApplyRun(state, wanted, services, face);
    if (const auto* refused = std::get_if<run::BackupRefused>(&applied)) return {Failed(log, refused->message), {}};
    if (const auto* failed = std::get_if<run::ApplyFailed>(&applied)) {
        LogPlanOutcome(log, failed->plan, failed->outcome, language);
        return {run::ExitCode::Failure, {}};
    }
    const run::ExitOutcome exit = run::ExitRun(state, services, face);
    CommandLineResult result{exit.restartWanted ? run::ExitCode::DoneRestartNeeded : run::ExitCode::Done,
                             std::get<run::Applied>(applied).failedCommands};
    result.failedCommands.insert(result.failedCommands.end(), exit.failedCommands.begin(), exit.failedCommands.end());
    // A setting that did not take is a failure, whatever else went through.
    if (!result.failedCommands.empty()) result.code = run::ExitCode::Failure;
    return result;
}

}  // namespace

CommandLineResult ApplyStateFile(std::wstring_view stateFile, const run::RunServices& services,
                                 texts::Language language, RunLog& log) {
    // Checked before anything touches the system: a bad file changes nothing.
    const std::optional<std::wstring> stateText = ReadStateText(stateFile, services.files, log);
    if (!stateText) return {run::ExitCode::BadArguments, {}};
    // As the load link sets the boxes: the probe's ticks, each replaced where the reader may.
    return ApplyTicks(
        [&stateText](const run::RunState& state) {
            return persistence::TicksFromState(*stateText, state.session.applied, state.session.facts);
        },
        true, services, language, log);
}

CommandLineResult ApplyRecommended(const run::RunServices& services, texts::Language language, RunLog& log) {
    return ApplyTicks([](const run::RunState& state) { return options::RecommendedTicks(state.session, state.advice); },
                      false, services, language, log);
}

}  // namespace quillmere::command_line
