#include "ui/registry_jump.h"

#include <string>

#include "platform/registry.h"

namespace quillmere::ui {

std::optional<std::wstring_view> RegistryJumpPath(options::OptionId option) {
    const std::wstring_view path = options::Option(option).jumpPath;
    if (path.empty()) return std::nullopt;
    return path;
}

void OpenRegistryEditorAt(std::wstring_view keyPath, platform::RegistryStore& registry,
                          platform::ShellServices& shell) {
    // A running editor would keep its own key and ignore the one stored below. Its end
    // is not awaited.
    (void)shell.TerminateOwnSessionProcessesByName(kRegistryEditorImage);
    platform::RegKey::CreateOrRaise(registry, platform::RegistryRoot::CurrentUser, kRegistryEditorSettingsKey)
        .WriteString(kLastKeyValueName, std::wstring(kLastKeyPrefix) + std::wstring(keyPath));
    shell.StartSystemProgram(kRegistryEditorImage);
}

void OnOptionBoxMouseDown(options::OptionId option, toolkit::MouseButton button, platform::RegistryStore& registry,
                          platform::ShellServices& shell) {
    if (button != toolkit::MouseButton::Right) return;
    if (const auto keyPath = RegistryJumpPath(option)) OpenRegistryEditorAt(*keyPath, registry, shell);
}

}  // namespace quillmere::ui
