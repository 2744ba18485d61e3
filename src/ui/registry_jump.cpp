#include "ui/registry_jump.h"

#include <algorithm>
#include <string>

#include "platform/registry.h"

namespace quillmere::ui {
namespace {

using options::OptionId;

constexpr std::wstring_view kPrefetchParameters =
    L"\\HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management\\PrefetchParameters";
constexpr std::wstring_view kMemoryManagement =
    L"\\HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management";
constexpr std::wstring_view kFileSystem =
    L"\\HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\FileSystem";

// The editor takes the paths as they are; their spelling (the "System" of the page-file
// box, the lower-case "services") is kept as the program has always stored it.
constexpr RegistryJump kJumps[] = {
    {OptionId::DisableSuperfetch, kPrefetchParameters},
    {OptionId::DisablePrefetcher, kPrefetchParameters},
    {OptionId::KeepKernelInMemory, kMemoryManagement},
    {OptionId::DisableSystemRestore,
     L"\\HKEY_LOCAL_MACHINE\\SOFTWARE\\Policies\\Microsoft\\Windows NT\\SystemRestore"},
    {OptionId::DisableSearchIndexing, L"\\HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\services\\WSearch"},
    {OptionId::EnlargeFileCache, kMemoryManagement},
    {OptionId::DisableLayoutIni,
     L"\\HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\OptimalLayout"},
    {OptionId::DisableBootDefrag, L"\\HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Dfrg\\BootOptimizeFunction"},
    {OptionId::DisableShortNames, kFileSystem},
    {OptionId::DisableDefragService, L"\\HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\services\\defragsvc"},
    {OptionId::RaiseNtfsMemoryLimit, kFileSystem},
    {OptionId::KeepPageFileAtShutdown,
     L"\\HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\Session Manager\\Memory Management"},
};

}  // namespace

std::span<const RegistryJump> RegistryJumps() { return kJumps; }

std::optional<std::wstring_view> RegistryJumpPath(OptionId option) {
    const auto found = std::find_if(std::begin(kJumps), std::end(kJumps),
                                    [option](const RegistryJump& jump) { return jump.option == option; });
    if (found == std::end(kJumps)) return std::nullopt;
    return found->keyPath;
}

void OpenRegistryEditorAt(std::wstring_view keyPath, platform::RegistryStore& registry,
                          platform::ShellServices& shell) {
    // A running editor would keep its own key and ignore the one stored below. Its end
    // is not awaited.
    (void)shell.TerminateOwnSessionProcessesByName(kRegistryEditorImage);
    {
        platform::TRegistry settings(registry);
        settings.SetRootKey(platform::RegistryRoot::CurrentUser);
        settings.SetAccess(platform::registry_access::kAllAccess64);
        // A key that cannot be opened or created makes the write below raise.
        settings.OpenKey(kRegistryEditorSettingsKey, true);
        settings.WriteString(kLastKeyValueName, std::wstring(kLastKeyPrefix) + std::wstring(keyPath));
    }
    shell.StartSystemProgram(kRegistryEditorImage);
}

void OnOptionBoxMouseDown(OptionId option, toolkit::MouseButton button, platform::RegistryStore& registry,
                          platform::ShellServices& shell) {
    if (button != toolkit::MouseButton::Right) return;
    if (const auto keyPath = RegistryJumpPath(option)) OpenRegistryEditorAt(*keyPath, registry, shell);
}

}  // namespace quillmere::ui
