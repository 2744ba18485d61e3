/*
 * Turns each event of an apply or restore run into one line of the RunLog it holds by reference.
 * It covers registry writes and deletions with their data before and after, commands with how they
 * ended, undo steps, the Windows version found and the trim query's answer. Names and data go
 * through RegistryTargetText and RegistryDataText, so every line names a value the same way. The
 * journal keeps no state of its own beyond that reference.
 */
#include "command_line/log_journal.h"

#include "command_line/registry_data_text.h"
#include "platform/decimal_text.h"

namespace quillmere::command_line {
namespace {

std::wstring ValueName(const options::ValueStep& step) { return RegistryTargetText(step.key, step.name); }

}  // namespace

// Only the command's outcome picks the text; for a command still running, the limit it was given
// is shown instead of an exit code.
std::wstring CommandEndText(const platform::AwaitedCommand& end, std::chrono::milliseconds limit) {
    switch (end.outcome) {
    case platform::CommandOutcome::Ended: return L"exit code " + DecimalText(end.exitCode);
    case platform::CommandOutcome::StillRunning:
        // duration_cast truncates to whole seconds, so a limit of 20500 ms prints as "still
        // running after 20 s".
        return L"still running after " +
               DecimalText(
                   static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::seconds>(limit).count())) +
               L" s";
    case platform::CommandOutcome::NotStarted: return L"not started";
    }
    // Reached only for an outcome outside the three cases, which then gets an empty text.
    return {};
}

void LogJournal::ValueWritten(const options::ValueStep& step, bool removed) {
    // A step with no data after it is a deletion step; it gets a line only when removed is true,
    // and that line ends in "-> deleted".
    if (!step.after) {
        // A value that was not there is not logged as removed.
        if (removed)
            log_.Write(L"Registry " + ValueName(step) + L": " + RegistryDataText(step.before) + L" -> deleted");
        return;
    }
    // A write whose data matches the old data is still logged, tagged "(unchanged)", so every
    // write step of the plan shows in the log.
    log_.Write(L"Registry " + ValueName(step) + L": " + RegistryDataText(step.before) + L" -> " +
               RegistryDataText(step.after) + (step.ChangesData() ? L"" : L" (unchanged)"));
}

void LogJournal::CommandRan(const options::CommandStep& step, const std::optional<platform::AwaitedCommand>& end) {
    // No end means the command was started and not awaited, logged as "started"; the quoted text
    // puts cmd.exe before the step's command.
    log_.Write(L"Command " + InQuotes(L"cmd.exe " + step.command) + L": " +
               (end ? CommandEndText(*end, options::kCommandTimeLimit) : std::wstring(L"started")));
}

void LogJournal::ValueRestored(const options::ValueStep& step) {
    // Shows the data the value was put back to; a step whose before is empty shows "(none)".
    log_.Write(L"Undone: registry " + ValueName(step) + L" back to " + RegistryDataText(step.before));
}

void LogJournal::KeyDeleted(const platform::KeyPath& key) {
    log_.Write(L"Registry " + RegistryTargetText(key, {}) + L": key deleted");
}

void LogJournal::MadeKeyRemoved(const platform::KeyPath& key) {
    log_.Write(L"Undone: registry " + RegistryTargetText(key, {}) + L": key deleted");
}

void LogJournal::WindowsFound(const run::WindowsEdition& edition) {
    log_.Write(L"Windows version " + InQuotes(edition.version) + (edition.server ? L", server edition." : L"."));
}

void LogJournal::TrimAnswered(const std::optional<std::wstring>& answer) {
    log_.Write(answer ? L"Trim query answer: " + InQuotes(*answer) : std::wstring(L"Trim query: no answer"));
}

void LogJournal::BackupWritten(std::wstring_view path) { log_.BackupWritten(path); }

}  // namespace quillmere::command_line
