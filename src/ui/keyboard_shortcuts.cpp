#include "ui/keyboard_shortcuts.h"

#include "platform/toolkit/events.h"

namespace quillmere::ui {
namespace {

using options::OptionId;
using options::OptionSet;

// "C:\..." or "\\server\...": a path that names its drive and does not depend on the
// current directory.
bool IsFullPath(std::wstring_view path) {
    const auto separator = [](wchar_t c) { return c == L'\\' || c == L'/'; };
    if (path.size() >= 3 && path[1] == L':' && separator(path[2])) return true;
    return path.size() >= 2 && separator(path[0]) && separator(path[1]);
}

}  // namespace

OptionSet SelectAllOptions() {
    OptionSet ticks;
    for (const OptionId id : options::kAllOptions) ticks.Set(id, true);
    return ticks;
}

OptionSet ResetAllOptions(const OptionSet& ticks, const options::SystemFacts& facts) {
    OptionSet result;
    for (const OptionId id : options::kAllOptions) {
        const bool keep = facts.locked.Contains(id) || (id == OptionId::EnableTrim && facts.trimEnabled);
        result.Set(id, keep && ticks.Contains(id));
    }
    return result;
}

std::optional<OptionSet> TicksAfterShortcut(wchar_t key, const OptionSet& ticks, const options::SystemFacts& facts) {
    if (key == toolkit::keys::kCtrlA) return SelectAllOptions();
    if (key == toolkit::keys::kCtrlZ) return ResetAllOptions(ticks, facts);
    return std::nullopt;
}

bool SpaceKeepsTrimTicked(wchar_t key, const options::SystemFacts& facts) {
    return key == toolkit::keys::kSpace && facts.trimEnabled;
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
