#include "ui/restart_windows.h"

#include <cstdint>

namespace quillmere::ui {

void RestartWindows(platform::ShellServices& shell) {
    constexpr std::uint32_t kRestart = platform::shutdown::kReboot | platform::shutdown::kForceIfHung;
    constexpr std::uint32_t kPlannedReconfiguration = platform::shutdown::kReasonMajorOperatingSystem |
                                                      platform::shutdown::kReasonMinorReconfig |
                                                      platform::shutdown::kReasonFlagPlanned;
    shell.ShutdownWithPrivilege(kRestart, kPlannedReconfiguration);
}

}  // namespace quillmere::ui
