#include "ui/keyboard_shortcuts.h"

#include "options/option_session.h"
#include "platform/toolkit/events.h"

namespace quillmere::ui {
namespace {

using options::OptionId;
using options::OptionSet;

}  // namespace

OptionSet SelectAllOptions() {
    OptionSet ticks;
    for (const OptionId id : options::kAllOptions) ticks.Set(id, true);
    return ticks;
}

OptionSet ResetAllOptions(const OptionSet& ticks, const options::SystemFacts& facts) {
    OptionSet result;
    for (const OptionId id : options::kAllOptions) {
        const bool keep = facts.locked.Contains(id) || options::TickHeldOn(facts, id);
        result.Set(id, keep && ticks.Contains(id));
    }
    return result;
}

std::optional<OptionSet> TicksAfterShortcut(wchar_t key, const OptionSet& ticks, const options::SystemFacts& facts) {
    if (key == toolkit::keys::kCtrlA) return SelectAllOptions();
    if (key == toolkit::keys::kCtrlZ) return ResetAllOptions(ticks, facts);
    return std::nullopt;
}

void HandleHelpRequest(const std::optional<HelpSubject>& focused, toolkit::ShiftState shift, toolkit::Form& window,
                       platform::ShellServices& shell, platform::FileSystem& files, texts::Language language) {
    if (shift.shift) return;
    OpenHelpAt(HelpPageFor(focused), window, shell, files, language);
}

void HandleShortcutKeyDown(std::uint16_t& key, toolkit::ShiftState shift,
                           const std::optional<HelpSubject>& underPointer, toolkit::Form& window,
                           platform::ShellServices& shell, platform::FileSystem& files, texts::Language language) {
    if (key != toolkit::keys::kF1 || !shift.shift) return;
    key = 0;
    OpenHelpAt(HelpPageFor(underPointer), window, shell, files, language);
}

}  // namespace quillmere::ui
