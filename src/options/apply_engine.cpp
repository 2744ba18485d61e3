#include "options/apply_engine.h"

#include <exception>
#include <string_view>

#include "options/registry_paths.h"
#include "platform/app_error.h"
#include "platform/registry.h"
#include "platform/text_encoding.h"

namespace quillmere::options {
namespace {

using platform::TRegistry;

constexpr wchar_t kAhciBaseVersion[] = L"6.1";

void OpenForWriting(TRegistry& registry, std::wstring_view path) {
    registry.SetRootKey(platform::RegistryRoot::LocalMachine);
    registry.SetAccess(platform::registry_access::kAllAccess64);
    registry.OpenKey(path, true);
}

void WriteInteger(TRegistry& registry, std::wstring_view path, std::wstring_view name, std::int32_t value) {
    OpenForWriting(registry, path);
    registry.WriteInteger(name, value);
    registry.CloseKey();
}

void WriteString(TRegistry& registry, std::wstring_view path, std::wstring_view name, std::wstring_view text) {
    OpenForWriting(registry, path);
    registry.WriteString(name, text);
    registry.CloseKey();
}

// Step 1: a box whose registry value is missing counts as changed when it is ticked,
// so that its value gets written.
void MarkValuesToCreate(const OptionControls& controls, AppState& state) {
    auto markWhenTicked = [&state](const toolkit::CheckBox& box, std::int32_t AppState::*present) {
        if (state.*present == 0 && box.Checked()) {
            state.userChangedOptions = 1;
            state.*present = 1;
        }
    };
    markWhenTicked(controls.Box(OptionId::DisableLayoutIni), &AppState::autoLayoutValuePresent);
    if (controls.Box(OptionId::DisableSystemRestore).Enabled()) {
        markWhenTicked(controls.Box(OptionId::DisableSystemRestore), &AppState::systemRestoreValuePresent);
    }
    markWhenTicked(controls.Box(OptionId::DisableBootDefrag), &AppState::bootOptimizeValuePresent);
}

void SwitchTrimAndHibernation(const ApplyContext& context) {
    AppState& state = context.state;
    const OptionControls& controls = context.controls;
    if (state.trimEnabled == 0 && controls.Box(OptionId::EnableTrim).Checked()) {
        context.shell.RunHiddenCommand(L"/c fsutil behavior set disabledeletenotify 0");
        state.trimEnabled = 1;
        state.trimChanged = 1;
        state.userChangedOptions = 1;
    }
    context.shell.RunHiddenCommand(controls.Box(OptionId::DisableHibernation).Checked() ? L"/c powercfg /h off"
                                                                                        : L"/c powercfg /h on");
}

// Step 5; a failing registry write raises and leaves the later rows undone.
void WriteOptions(const ApplyContext& context, TRegistry& registry, const std::wstring& layoutFilePath) {
    AppState& state = context.state;
    const OptionControls& controls = context.controls;
    platform::ShellServices& shell = context.shell;
    auto box = [&controls](OptionId id) -> toolkit::CheckBox& { return controls.Box(id); };
    auto ticked = [&controls](OptionId id) { return controls.Box(id).Checked(); };

    // 5a: page-file removal; the page file itself goes at exit.
    if (state.pageFileState == PageFileState::PageFilePresent && !controls.pageFileLink->Enabled()) {
        shell.RunHiddenCommand(
            L"/c wmic computersystem where name=\"%computername%\" set AutomaticManagedPagefile=False");
        WriteInteger(registry, paths::kMemoryManagementKey, L"ClearPageFileAtShutdown", 0);
        box(OptionId::KeepPageFileAtShutdown).SetChecked(true);
        box(OptionId::KeepPageFileAtShutdown).SetEnabled(false);
        state.pageFileState = PageFileState::RemovalPending;
    }

    // 5b, 5c: AHCI, once.
    const bool ahciArmed = !controls.ahciLink->Enabled();
    if (ahciArmed && state.ahciState == AhciState::CanEnable && state.windowsVersion == kAhciBaseVersion) {
        EnableMsahciDriver(context.registry);
        state.ahciState = AhciState::NotApplicable;
    }
    if (ahciArmed && state.ahciState == AhciState::CanEnable &&
        CompareOrdinalUtf16(state.windowsVersion, kAhciBaseVersion) > 0) {
        EnableStorahciDriver(context.registry);
        state.ahciState = AhciState::NotApplicable;
    }

    if (box(OptionId::DisableSearchIndexing).Enabled()) {
        WriteInteger(registry, paths::kSearchServiceKey, L"Start", ticked(OptionId::DisableSearchIndexing) ? 4 : 2);
    }

    if (state.autoLayoutValuePresent == 1) {
        if (ticked(OptionId::DisableLayoutIni)) {
            // A missing layout file is what we want anyway.
            static_cast<void>(context.files.RemoveFile(layoutFilePath));
            OpenForWriting(registry, paths::kOptimalLayoutKey);
            registry.WriteInteger(L"EnableAutoLayout", 0);
            static_cast<void>(registry.DeleteValue(L"LayoutFilePath"));
            registry.CloseKey();
        } else {
            WriteInteger(registry, paths::kOptimalLayoutKey, L"EnableAutoLayout", 1);
        }
    }

    if (state.bootOptimizeValuePresent == 1) {
        WriteString(registry, paths::kBootOptimizeKey, L"Enable", ticked(OptionId::DisableBootDefrag) ? L"N" : L"Y");
    }

    WriteInteger(registry, paths::kMemoryManagementKey, L"LargeSystemCache",
                 ticked(OptionId::EnlargeFileCache) ? 1 : 0);
    WriteInteger(registry, paths::kMemoryManagementKey, L"DisablePagingExecutive",
                 ticked(OptionId::KeepKernelInMemory) ? 1 : 0);

    if (ticked(OptionId::DisableSuperfetch)) {
        shell.RunHiddenCommand(L"/c sc stop SysMain");
        WriteInteger(registry, paths::kPrefetchParametersKey, L"EnableSuperfetch", 0);
        shell.RunHiddenCommand(L"/c sc config SysMain start= disabled");
        state.restartSysMainOnExit = 0;
    } else {
        shell.RunHiddenCommand(L"/c sc config SysMain start= auto");
        WriteInteger(registry, paths::kPrefetchParametersKey, L"EnableSuperfetch", 3);
        state.restartSysMainOnExit = 1;
    }

    WriteInteger(registry, paths::kPrefetchParametersKey, L"EnablePrefetcher",
                 ticked(OptionId::DisablePrefetcher) ? 0 : 3);

    if (state.serverEdition == 0 && state.systemRestoreValuePresent == 1) {
        WriteInteger(registry, paths::kSystemRestorePolicyKey, L"DisableSR",
                     ticked(OptionId::DisableSystemRestore) ? 1 : 0);
    }

    WriteInteger(registry, paths::kFileSystemKey, L"NtfsDisable8dot3NameCreation",
                 ticked(OptionId::DisableShortNames) ? 1 : 2);
    WriteInteger(registry, paths::kFileSystemKey, L"NtfsMemoryUsage", ticked(OptionId::RaiseNtfsMemoryLimit) ? 2 : 0);

    if (box(OptionId::DisableDefragService).Enabled()) {
        if (ticked(OptionId::DisableDefragService)) {
            shell.RunHiddenCommand(L"/c sc stop defragsvc");
            shell.RunHiddenCommand(L"/c sc config defragsvc start= disabled");
            controls.defragLink->SetEnabled(false);
        } else {
            shell.RunHiddenCommand(L"/c sc config defragsvc start= demand");
            controls.defragLink->SetEnabled(true);
        }
    }

    if (box(OptionId::KeepPageFileAtShutdown).Enabled()) {
        WriteInteger(registry, paths::kMemoryManagementKey, L"ClearPageFileAtShutdown",
                     ticked(OptionId::KeepPageFileAtShutdown) ? 0 : 1);
    }
}

bool AnyChangeRecorded(const AppState& state) {
    for (const auto field : kChangeFields) {
        if (state.*field != 0) return true;
    }
    return false;
}

}  // namespace

ApplyOutcome ApplyChanges(ApplyContext& context) {
    AppState& state = context.state;
    MarkValuesToCreate(context.controls, state);
    const std::wstring layoutFilePath =
        context.shell.WindowsDirectory().substr(0, 1) + L":\\Windows\\Prefetch\\Layout.ini";

    {
        TRegistry registry(context.registry);
        SwitchTrimAndHibernation(context);
        try {
            WriteOptions(context, registry, layoutFilePath);
        } catch (const AppError& error) {
            return ApplyOutcome{true, error.Message(), false};
        } catch (const std::exception& error) {
            return ApplyOutcome{true, FromUtf8(error.what()), false};
        }
    }

    state.restartAdvised = AnyChangeRecorded(state) ? 1 : 0;
    return ApplyOutcome{false, {}, state.userChangedOptions == 1};
}

void EnableMsahciDriver(platform::RegistryStore& store) {
    TRegistry registry(store);
    WriteInteger(registry, paths::kMsahciServiceKey, L"Start", 0);
}

void EnableStorahciDriver(platform::RegistryStore& store) {
    TRegistry registry(store);
    WriteInteger(registry, paths::kStorahciServiceKey, L"ErrorControl", 0);
    WriteInteger(registry, paths::kStorahciStartOverrideKey, L"0", 0);
}

}  // namespace quillmere::options
