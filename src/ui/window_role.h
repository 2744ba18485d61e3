#pragma once

#include <array>

namespace quillmere::ui {

// The main window's controls besides the option boxes (which go by their OptionId), named by
// what each is for: the key of their rows in the table of the window's controls
// (window_controls.h), which holds their places, texts, hints, help pages and actions.
enum class WindowRole {
    VersionLine,      // status line 1, a link to the author's web site
    DescriptionLine,  // status line 2, the same link
    ShortcutLegend,   // status line 3
    HintMarker,
    ManualStepsHeading,
    DefragmenterLink,     // turn off scheduled defragmentation
    DrivePropertiesLink,  // turn off content indexing
    SpecialActionsHeading,
    PageFileLink,  // arms the page file's removal
    AhciLink,      // arms the switch to AHCI
    SaveLink,
    LoadLink,
    ApplyButton,
    ExitButton,
};

inline constexpr std::array<WindowRole, 14> kAllWindowRoles = {
    WindowRole::VersionLine,
    WindowRole::DescriptionLine,
    WindowRole::ShortcutLegend,
    WindowRole::HintMarker,
    WindowRole::ManualStepsHeading,
    WindowRole::DefragmenterLink,
    WindowRole::DrivePropertiesLink,
    WindowRole::SpecialActionsHeading,
    WindowRole::PageFileLink,
    WindowRole::AhciLink,
    WindowRole::SaveLink,
    WindowRole::LoadLink,
    WindowRole::ApplyButton,
    WindowRole::ExitButton,
};

}  // namespace quillmere::ui
