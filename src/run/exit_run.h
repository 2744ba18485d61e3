#pragma once

#include <string>
#include <vector>

#include "run/start_run.h"

namespace quillmere::run {

struct ExitOutcome {
    bool restartWanted = false;
    std::vector<std::wstring> failedCommands;
};

// The exit: what the applies left for it (SysMain started again, the page file deleted),
// and whether an applied change wants a restart.
[[nodiscard]] ExitOutcome ExitRun(const RunState& state, const RunServices& services, const RunFace& face);

}  // namespace quillmere::run
