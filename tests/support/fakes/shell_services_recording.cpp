/*
 * Stands in for the program's shell services by appending each request, as a kind and a text, to
 * calls_ and answering from values the test set beforehand. Handles it returns for instance
 * mutexes and named locks are RecordedHandle objects that raise a shared tally while they live, so
 * a test can see how many are still open after the code under test returns. Started system tools
 * come back as RecordedTool objects that record every wait and run the test's end hook on the
 * first wait only. Terminating processes removes matching ones in the recorder's own session from
 * its running list, so later calls see them gone.
 */
#include "support/fakes/shell_services_recording.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/help_viewer.h"
#include "platform/process_name_match.h"
#include "platform/text_encoding.h"

namespace quillmere::platform {
namespace {

// Counts itself in the recorder's tally while it lives.
class RecordedHandle final : public SystemHandle {
public:
    // The tally is shared, so it stays valid if the handle outlives the recorder; the destructor
    // undoes the constructor's increment.
    explicit RecordedHandle(std::shared_ptr<int> tally) : tally_(std::move(tally)) { ++*tally_; }
    ~RecordedHandle() override { --*tally_; }
    // Copying is deleted so one increment is never undone twice.
    RecordedHandle(const RecordedHandle&) = delete;
    RecordedHandle& operator=(const RecordedHandle&) = delete;

private:
    std::shared_ptr<int> tally_;
};

}  // namespace

// Names each kind for test failure messages.
std::ostream& operator<<(std::ostream& out, ShellCallKind kind) {
    switch (kind) {
    case ShellCallKind::HiddenCommand: return out << "HiddenCommand";
    case ShellCallKind::WaitForCommand: return out << "WaitForCommand";
    case ShellCallKind::SystemTool: return out << "SystemTool";
    case ShellCallKind::WaitForTool: return out << "WaitForTool";
    case ShellCallKind::OpenHelpTopic: return out << "OpenHelpTopic";
    case ShellCallKind::OpenUrl: return out << "OpenUrl";
    case ShellCallKind::StartSystemProgram: return out << "StartSystemProgram";
    case ShellCallKind::ShowPropertySheet: return out << "ShowPropertySheet";
    case ShellCallKind::TerminateProcesses: return out << "TerminateProcesses";
    case ShellCallKind::ClaimSingleInstance: return out << "ClaimSingleInstance";
    case ShellCallKind::HoldNamedLock: return out << "HoldNamedLock";
    case ShellCallKind::Shutdown: return out << "Shutdown";
    }
    // Reached only for a value outside the named cases, such as one cast from an int; it prints
    // the number.
    return out << "ShellCallKind(" << static_cast<int>(kind) << ")";
}

std::ostream& operator<<(std::ostream& out, const ShellCall& call) {
    // Text is converted to UTF-8 because the stream is narrow.
    return out << "{" << call.kind << ", \"" << ToUtf8(call.text) << "\"}";
}

std::ostream& operator<<(std::ostream& out, const RunningProcess& process) {
    return out << "{\"" << ToUtf8(process.exeFile) << "\", session " << process.sessionId << "}";
}

RecordingShellServices::RecordingShellServices()
    : openInstanceHandles_(std::make_shared<int>(0)), heldLocks_(std::make_shared<int>(0)) {}

void RecordingShellServices::SetWindowsDirectory(std::wstring directory) { windowsDirectory_ = std::move(directory); }
void RecordingShellServices::SetProgramFilePath(std::wstring path) { programFilePath_ = std::move(path); }
void RecordingShellServices::SetRunningUnderWow64(bool underWow64) { underWow64_ = underWow64; }
void RecordingShellServices::SetInstanceClaimed(bool claimed) { instanceClaimed_ = claimed; }
void RecordingShellServices::SetRunningAsAdministrator(bool administrator) { administrator_ = administrator; }
void RecordingShellServices::SetAwaitedCommandAnswer(std::wstring command, AwaitedCommand answer) {
    // Matched by exact text; a later answer for the same command replaces the earlier one.
    awaitedAnswers_[std::move(command)] = answer;
}
void RecordingShellServices::SetOwnSessionId(std::uint32_t sessionId) { ownSessionId_ = sessionId; }
void RecordingShellServices::AddRunningProcess(std::wstring exeFile, std::uint32_t sessionId) {
    // Appended as given, duplicates kept, so several processes with one name can be listed.
    running_.push_back(RunningProcess{std::move(exeFile), sessionId});
}
void RecordingShellServices::SetTerminateAnswer(bool answer) { terminateAnswer_ = answer; }
void RecordingShellServices::SetShutdownAnswer(bool answer) { shutdownAnswer_ = answer; }
void RecordingShellServices::SetNamedLockAvailable(bool available) { namedLockAvailable_ = available; }
void RecordingShellServices::SetCommandToEndHook(std::function<bool(std::wstring_view)> hook) {
    commandToEndHook_ = std::move(hook);
}

// Texts in call order; empty when no call of that kind was made.
std::vector<std::wstring> RecordingShellServices::TextsOf(ShellCallKind kind) const {
    std::vector<std::wstring> texts;
    for (const ShellCall& call : calls_) {
        if (call.kind == kind) texts.push_back(call.text);
    }
    return texts;
}

void RecordingShellServices::Record(ShellCallKind kind, std::wstring text) {
    calls_.push_back(ShellCall{kind, std::move(text)});
}

void RecordingShellServices::RunHiddenCommand(std::wstring_view command) {
    Record(ShellCallKind::HiddenCommand, std::wstring(command));
}

namespace {

// A limit of 1500 ms gives "1500 ms".
std::wstring Milliseconds(std::chrono::milliseconds limit) { return std::to_wstring(limit.count()) + L" ms"; }

}  // namespace

AwaitedCommand RecordingShellServices::RunHiddenCommandAwaited(std::wstring_view command,
                                                               std::chrono::milliseconds limit) {
    // Recorded as two calls, command then wait, so TextsOf(HiddenCommand) lists awaited commands
    // as well.
    Record(ShellCallKind::HiddenCommand, std::wstring(command));
    Record(ShellCallKind::WaitForCommand, Milliseconds(limit));
    const auto answer = awaitedAnswers_.find(std::wstring(command));
    // A command with no set answer reports CommandOutcome::Ended with 0.
    return answer == awaitedAnswers_.end() ? AwaitedCommand{CommandOutcome::Ended, 0} : answer->second;
}

namespace {

// The recorded tool "runs" when it is first awaited: the hook leaves its output then and
// tells whether it ended.
class RecordedTool final : public RunningCommand {
public:
    RecordedTool(std::function<void(std::chrono::milliseconds)> noteWait, std::function<bool(std::wstring_view)> hook,
                 std::wstring text)
        : noteWait_(std::move(noteWait)), hook_(std::move(hook)), text_(std::move(text)) {}
    // Each wait is recorded; the hook runs only on the first, swapped out for nullptr so later
    // waits repeat its answer; with no hook the tool counts as ended.
    bool WaitForEnd(std::chrono::milliseconds limit) override {
        noteWait_(limit);
        if (hook_) ended_ = std::exchange(hook_, nullptr)(text_);
        return ended_;
    }

private:
    std::function<void(std::chrono::milliseconds)> noteWait_;
    std::function<bool(std::wstring_view)> hook_;
    std::wstring text_;
    bool ended_ = true;
};

}  // namespace

std::unique_ptr<RunningCommand> RecordingShellServices::StartSystemToolWithOutput(std::wstring_view toolName,
                                                                                  std::wstring_view arguments,
                                                                                  std::wstring_view outputPath) {
    // Tool "tool", arguments "-a" and output "out.txt" give: tool -a > "out.txt".
    std::wstring text = std::wstring(toolName) + L" " + std::wstring(arguments) + L" > \"" + std::wstring(outputPath) +
                        L"\"";
    Record(ShellCallKind::SystemTool, text);
    // The recorder outlives what it hands out.
    const auto noteWait = [this](std::chrono::milliseconds limit) {
        Record(ShellCallKind::WaitForTool, Milliseconds(limit));
    };
    // The hook is copied now, so setting a new hook later does not change tools already started.
    return std::make_unique<RecordedTool>(noteWait, commandToEndHook_, std::move(text));
}

void RecordingShellServices::OpenHelpTopic(std::wstring_view helpFile, std::wstring_view page) {
    // Records the text HelpTopic builds from the file and page, so tests compare against that
    // form.
    Record(ShellCallKind::OpenHelpTopic, HelpTopic(helpFile, page));
}

void RecordingShellServices::OpenUrl(std::wstring_view url) { Record(ShellCallKind::OpenUrl, std::wstring(url)); }

void RecordingShellServices::StartSystemProgram(std::wstring_view fileName) {
    Record(ShellCallKind::StartSystemProgram, std::wstring(fileName));
}

void RecordingShellServices::ShowPropertySheet(std::wstring_view path) {
    Record(ShellCallKind::ShowPropertySheet, std::wstring(path));
}

bool RecordingShellServices::TerminateOwnSessionProcessesByName(std::wstring_view imageName) {
    Record(ShellCallKind::TerminateProcesses, std::wstring(imageName));
    // Only processes in the recorder's own session whose image name matches are removed; those in
    // other sessions stay listed.
    const auto ended = std::remove_if(running_.begin(), running_.end(), [&](const RunningProcess& process) {
        return process.sessionId == ownSessionId_ && ImageNameMatches(process.exeFile, imageName);
    });
    const bool anyEnded = ended != running_.end();
    running_.erase(ended, running_.end());
    // A set answer wins even when nothing matched; unset, the result says whether any process was
    // removed.
    return terminateAnswer_.value_or(anyEnded);
}

// A mutex handle is handed out whether or not the claim succeeds, so the tally counts it until the
// caller drops it.
InstanceClaim RecordingShellServices::ClaimSingleInstance(std::wstring_view mutexName) {
    Record(ShellCallKind::ClaimSingleInstance, std::wstring(mutexName));
    InstanceClaim claim;
    claim.claimed = instanceClaimed_;
    claim.mutex = std::make_unique<RecordedHandle>(openInstanceHandles_);
    return claim;
}

SystemHandlePtr RecordingShellServices::HoldNamedLock(std::wstring_view name, std::chrono::milliseconds limit) {
    Record(ShellCallKind::HoldNamedLock, std::wstring(name) + L", " + Milliseconds(limit));
    // An unavailable lock gives nullptr and leaves the tally unchanged; the limit is only
    // recorded.
    if (!namedLockAvailable_) return nullptr;
    return std::make_unique<RecordedHandle>(heldLocks_);
}

// Every file counts as present unless SetSystemFileAbsent listed it; matching ignores the case of
// ASCII letters only.
bool RecordingShellServices::SystemFileExists(std::wstring_view relativePath) {
    return std::find_if(absentSystemFiles_.begin(), absentSystemFiles_.end(), [&](const std::wstring& absent) {
               return UpperAsciiLetters(absent) == UpperAsciiLetters(relativePath);
           }) == absentSystemFiles_.end();
}

void RecordingShellServices::SetSystemFileAbsent(std::wstring relativePath) {
    absentSystemFiles_.push_back(std::move(relativePath));
}

std::wstring RecordingShellServices::WindowsDirectory() { return windowsDirectory_; }

bool RecordingShellServices::ShutdownWithPrivilege(std::uint32_t flags, std::uint32_t reason) {
    // 48 chars hold the longest text, 35 with the terminator; flags 5 and reason 0x40000 give
    // "flags 0x5 reason 0x00040000", only the reason being zero-padded.
    char text[48] = {};
    std::snprintf(text, sizeof text, "flags 0x%X reason 0x%08X", static_cast<unsigned>(flags),
                  static_cast<unsigned>(reason));
    Record(ShellCallKind::Shutdown, FromUtf8(text));
    return shutdownAnswer_;
}

bool RecordingShellServices::RunningUnderWow64() { return underWow64_; }

bool RecordingShellServices::RunningAsAdministrator() { return administrator_; }

std::wstring RecordingShellServices::ProgramFilePath() { return programFilePath_; }

}  // namespace quillmere::platform
