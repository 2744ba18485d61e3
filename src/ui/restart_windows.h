#pragma once

#include "platform/shell_services.h"

namespace quillmere::ui {

// Restarts Windows as its own Restart does: programs are asked to close and may save; only
// hung ones are ended. The reason recorded is a planned reconfiguration.
void RestartWindows(platform::ShellServices& shell);

}  // namespace quillmere::ui
