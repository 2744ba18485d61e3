#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "options/advice.h"
#include "options/option_session.h"
#include "persistence/registry_backup.h"
#include "platform/system_handle.h"
#include "run/run_services.h"
#include "run/start_gates.h"

namespace quillmere::run {

// What a started run keeps between its steps.
struct RunState {
    WindowsEdition edition;
    std::wstring windowsDirectory;
    platform::SystemDiskKind disk;
    // What today's advice says depends on this Windows, this disk and a battery.
    options::AdviceContext advice;
    options::OptionSession session;
    // What the program may change, as it was before start-up's first write; every apply's
    // backup holds the data from then.
    persistence::RegistrySnapshot snapshot;
};

struct StartedRun {
    platform::SystemHandlePtr instanceMutex;  // held for the life of the run
    RunState state;
};

// A failure the run cannot go on after, with its message.
struct RunFailure {
    std::wstring message;
};

using StartOutcome = std::variant<StartedRun, Refusal, RunFailure>;

// Start-up: the gates; the Trim query started, the system disk asked about and
// `whileQueryRuns` called with its answer meanwhile (the window makes its windows there);
// the snapshot of what the program may change; the probe with start-up's repairs; the
// session the probe found.
[[nodiscard]] StartOutcome StartRun(const RunServices& services, const RunFace& face,
                                    const std::function<void(const platform::SystemDiskKind&)>& whileQueryRuns = {});

// The system read again, without start-up's repairs, after a restore wrote it: the session
// shows the truth and nothing armed remains armed.
void ReadSystemAgain(RunState& state, const RunServices& services);

}  // namespace quillmere::run
