#include "ui/keyboard_shortcuts.h"

#include "platform/toolkit/events.h"

namespace quillmere::ui {
namespace {

using options::OptionId;

// Ticked or unticked whatever their enabled state.
constexpr OptionId kSelectedAlways[] = {
    OptionId::DisableSuperfetch, OptionId::DisablePrefetcher, OptionId::EnableTrim,
    OptionId::KeepKernelInMemory, OptionId::EnlargeFileCache, OptionId::DisableLayoutIni,
    OptionId::DisableBootDefrag, OptionId::DisableHibernation, OptionId::DisableShortNames,
    OptionId::RaiseNtfsMemoryLimit,
};
// The four boxes the probe and the apply engine may disable, in the order Ctrl+A ticks them.
constexpr OptionId kSelectedWhenEnabled[] = {
    OptionId::DisableSearchIndexing, OptionId::DisableDefragService, OptionId::DisableSystemRestore,
    OptionId::KeepPageFileAtShutdown,
};
constexpr OptionId kResetAlways[] = {
    OptionId::DisableSuperfetch, OptionId::DisablePrefetcher, OptionId::KeepKernelInMemory,
    OptionId::EnlargeFileCache, OptionId::DisableLayoutIni, OptionId::DisableBootDefrag,
    OptionId::DisableHibernation, OptionId::DisableShortNames, OptionId::RaiseNtfsMemoryLimit,
};

void SetIfEnabled(toolkit::CheckBox& box, bool checked) {
    if (box.Enabled()) box.SetChecked(checked);
}

// "C:\..." or "\\server\...": a path that names its drive and does not depend on the
// current directory.
bool IsFullPath(std::wstring_view path) {
    const auto separator = [](wchar_t c) { return c == L'\\' || c == L'/'; };
    if (path.size() >= 3 && path[1] == L':' && separator(path[2])) return true;
    return path.size() >= 2 && separator(path[0]) && separator(path[1]);
}

}  // namespace

void SelectAllOptions(const options::OptionControls& controls) {
    for (const OptionId id : kSelectedAlways) controls.Box(id).SetChecked(true);
    for (const OptionId id : kSelectedWhenEnabled) SetIfEnabled(controls.Box(id), true);
}

void ResetAllOptions(const options::OptionControls& controls, const options::AppState& state) {
    for (const OptionId id : kResetAlways) controls.Box(id).SetChecked(false);
    SetIfEnabled(controls.Box(OptionId::DisableSearchIndexing), false);
    SetIfEnabled(controls.Box(OptionId::DisableDefragService), false);
    // The program never turns Trim off, so its box is left ticked while Trim is on.
    if (state.trimEnabled == 0) controls.Box(OptionId::EnableTrim).SetChecked(false);
    SetIfEnabled(controls.Box(OptionId::DisableSystemRestore), false);
    SetIfEnabled(controls.Box(OptionId::KeepPageFileAtShutdown), false);
}

void HandleShortcutKeyPress(wchar_t key, const options::OptionControls& controls, const options::AppState& state) {
    if (key == toolkit::keys::kCtrlA) {
        SelectAllOptions(controls);
    } else if (key == toolkit::keys::kCtrlZ) {
        ResetAllOptions(controls, state);
    }
}

void HandleTrimBoxKeyPress(wchar_t key, const options::OptionControls& controls, const options::AppState& state) {
    HandleShortcutKeyPress(key, controls, state);
    if (key == toolkit::keys::kSpace && state.trimEnabled != 0) {
        controls.Box(OptionId::EnableTrim).SetChecked(false);
    }
}

std::optional<std::wstring> HelpFilePath(std::wstring_view programFilePath) {
    if (!IsFullPath(programFilePath)) return std::nullopt;
    const auto separator = programFilePath.find_last_of(L"\\/");
    std::wstring path(programFilePath.substr(0, separator + 1));
    path += kHelpFileName;
    return path;
}

void HandleShortcutKeyDown(std::uint16_t key, platform::ShellServices& shell) {
    if (key != toolkit::keys::kF1) return;
    // A bare name would be looked for in the current directory, where anyone may have
    // put a file of that name.
    if (const auto path = HelpFilePath(shell.ProgramFilePath())) shell.OpenDocument(*path);
}

}  // namespace quillmere::ui
