#pragma once

#include "options/app_state.h"
#include "platform/shell_services.h"
#include "platform/toolkit/label.h"

namespace quillmere::app {

// Starts what the last apply left for the exit: SysMain again, the page file's deletion.
void StartExitCommands(const options::AppState& state, const toolkit::Label& pageFileLink,
                       platform::ShellServices& shell);

// True when an applied change wants a restart and so the exit asks about it.
bool RestartQuestionWanted(const options::AppState& state);

}  // namespace quillmere::app
