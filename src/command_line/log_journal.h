#pragma once

#include "command_line/run_log.h"
#include "run/run_services.h"

namespace quillmere::command_line {

// The command line's journal: every step of the run's plans and every finding as a log line.
class LogJournal final : public run::RunJournal {
public:
    explicit LogJournal(RunLog& log) : log_(log) {}

    void ValueWritten(const options::ValueStep& step, bool removed) override;
    void CommandRan(const options::CommandStep& step, const std::optional<platform::AwaitedCommand>& end) override;
    void KeyDeleted(const platform::KeyPath& key) override;
    void ValueRestored(const options::ValueStep& step) override;
    void MadeKeyRemoved(const platform::KeyPath& key) override;
    void WindowsFound(const run::WindowsEdition& edition) override;
    void TrimAnswered(const std::optional<std::wstring>& answer) override;
    void BackupWritten(std::wstring_view path) override;

private:
    RunLog& log_;
};

// How the log tells a command's end: "exit code 0", "still running after 20 s", "not started".
[[nodiscard]] std::wstring CommandEndText(const platform::AwaitedCommand& end, std::chrono::milliseconds limit);

}  // namespace quillmere::command_line
