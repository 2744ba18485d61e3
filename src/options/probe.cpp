#include "options/probe.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "options/registry_paths.h"
#include "options/trim_answer.h"
#include "platform/app_error.h"
#include "platform/text_file.h"

namespace quillmere::options {
namespace {

using platform::TRegistry;

constexpr std::wstring_view kTrimFileName = L"trim.txt";
constexpr wchar_t kTrimQueryLockName[] = L"Quillmere.TrimQuery";

constexpr std::array<std::wstring_view, 10> kStandardIdeSections = {
    L"atapi_Inst",  L"atapi_Inst_Server", L"pciide_Inst", L"atapi_inst", L"atapi_inst_server",
    L"pciide_inst", L"Atapi_Inst",        L"Atapi_Inst_Server", L"Pciide_Inst", L"PciIde_Inst",
};

struct DefaultValue {
    const wchar_t* key;
    const wchar_t* name;
    std::int32_t value;
};

constexpr DefaultValue kDefaults[] = {
    {paths::kPrefetchParametersKey, L"EnableSuperfetch", 3},
    {paths::kPrefetchParametersKey, L"EnablePrefetcher", 3},
    {paths::kMemoryManagementKey, L"DisablePagingExecutive", 0},
    {paths::kMemoryManagementKey, L"LargeSystemCache", 0},
    {paths::kFileSystemKey, L"NtfsMemoryUsage", 0},
    {paths::kFileSystemKey, L"NtfsDisable8dot3NameCreation", 2},
    {paths::kMemoryManagementKey, L"ClearPageFileAtShutdown", 0},
};

void PrepareKeyAccess(TRegistry& registry) {
    registry.SetRootKey(platform::RegistryRoot::LocalMachine);
    registry.SetAccess(platform::registry_access::kAllAccess64);
}

void OpenForWriting(TRegistry& registry, std::wstring_view path) {
    PrepareKeyAccess(registry);
    registry.OpenKey(path, true);
}

void OpenExisting(TRegistry& registry, std::wstring_view path) {
    PrepareKeyAccess(registry);
    registry.OpenKey(path, false);
}

void OpenReadOnly(TRegistry& registry, std::wstring_view path) {
    PrepareKeyAccess(registry);
    registry.OpenKeyReadOnly(path);
}

std::int32_t ReadIntegerOf(TRegistry& registry, std::wstring_view path, std::wstring_view name) {
    OpenReadOnly(registry, path);
    const std::int32_t value = registry.ReadInteger(name);
    registry.CloseKey();
    return value;
}

std::wstring FolderOf(const std::wstring& filePath) {
    const auto slash = filePath.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : filePath.substr(0, slash);
}

std::wstring DriveLetterOf(const std::wstring& windowsDirectory) {
    return windowsDirectory.substr(0, 1);
}

bool IsStandardIdeSection(std::wstring_view section) {
    for (const std::wstring_view standard : kStandardIdeSections) {
        if (section == standard) return true;
    }
    return false;
}

// False when the query left no output: the probe then ends without reading anything else.
bool ProbeTrim(ProbeContext& context) {
    const std::wstring trimPath = FolderOf(context.shell.ProgramFilePath()) + L"\\" + std::wstring(kTrimFileName);
    // Every copy of the program started at the same moment queries into this one file; each
    // must read its own answer before another overwrites or deletes it.
    const platform::SystemHandlePtr queryLock = context.shell.HoldNamedLock(kTrimQueryLockName);
    // The console runs in the system folder, so the output file is named by its full path.
    context.shell.RunCommandToEnd(L"fsutil behavior query DisableDeleteNotify > \"" + trimPath + L"\"");
    if (!context.files.FileExists(trimPath)) return false;

    const auto bytes = context.files.ReadFile(trimPath);
    if (!bytes) throw AppError(L"Не удаётся прочитать файл \"" + trimPath + L"\"");
    context.controls.trimOutput->SetLines(platform::SplitTextLines(*bytes));
    // A leftover output file does no harm; the next start overwrites it.
    static_cast<void>(context.files.RemoveFile(trimPath));

    const auto& lines = context.controls.trimOutput->Lines();
    const std::wstring firstLine = lines.empty() ? std::wstring() : lines.front();
    if (ReportsTrimOn(firstLine)) {
        context.controls.Box(OptionId::EnableTrim).SetChecked(true);
        context.state.trimEnabled = 1;
    } else {
        context.state.trimEnabled = 0;
    }
    return true;
}

void ProbeHibernationFile(ProbeContext& context) {
    const std::wstring pattern = DriveLetterOf(context.shell.WindowsDirectory()) + L":\\hiberfil.sys";
    const auto found = context.files.FindFile(pattern);
    const bool hibernationFilePresent = found && *found == L"hiberfil.sys";
    context.controls.Box(OptionId::DisableHibernation).SetChecked(!hibernationFilePresent);
}

void ProbeStorageControllers(ProbeContext& context) {
    TRegistry& registry = context.registry;
    AppState& state = context.state;
    toolkit::Memo& names = *context.controls.controllerNames;
    toolkit::Label& ahciLink = *context.controls.ahciLink;

    names.Clear();
    OpenExisting(registry, paths::kStorageControllerClassKey);
    names.SetLines(registry.GetKeyNames());
    registry.CloseKey();

    for (const std::wstring& name : names.Lines()) {
        OpenReadOnly(registry, std::wstring(paths::kStorageControllerClassKey) + L"\\" + name);
        if (registry.ValueExists(L"InfSection")) {
            if (!IsStandardIdeSection(registry.ReadString(L"InfSection"))) {
                state.ahciState = AhciState::OtherDriverInUse;
            }
        }
        registry.CloseKey();
    }

    if (state.ahciState == AhciState::CanEnable) ahciLink.SetEnabled(true);
    if (state.ahciState == AhciState::OtherDriverInUse) ahciLink.SetEnabled(false);
    const auto& list = names.Lines();
    if (list.empty() || list.front() == L"Properties" || list.front() == L"Configuration") {
        state.ahciState = AhciState::NotApplicable;
        ahciLink.SetEnabled(false);
    }
}

void ProbePageFile(ProbeContext& context) {
    TRegistry& registry = context.registry;
    OpenReadOnly(registry, paths::kMemoryManagementAbsoluteKey);
    const std::vector<std::wstring> pagingFiles = registry.ReadStringList(L"PagingFiles");
    // Without the value, or with no entry in it, no page file is configured: the same
    // as an empty first entry, not a reason to close the program.
    if (pagingFiles.empty() || pagingFiles.front().empty()) {
        context.controls.pageFileLink->SetEnabled(false);
        context.state.pageFileState = PageFileState::NoPageFile;
    }
    registry.CloseKey();
}

void WriteMissingDefaults(TRegistry& registry) {
    for (const DefaultValue& row : kDefaults) {
        OpenForWriting(registry, row.key);
        if (!registry.ValueExists(row.name)) registry.WriteInteger(row.name, row.value);
        registry.CloseKey();
    }
}

void ApplyNoPageFile(ProbeContext& context) {
    if (context.state.pageFileState != PageFileState::NoPageFile) return;
    OpenForWriting(context.registry, paths::kMemoryManagementKey);
    context.registry.WriteInteger(L"ClearPageFileAtShutdown", 0);
    context.registry.CloseKey();
    context.controls.Box(OptionId::KeepPageFileAtShutdown).SetEnabled(false);
}

void ProbeServiceKeys(ProbeContext& context) {
    TRegistry& registry = context.registry;
    OpenForWriting(registry, paths::kDefragServiceKey);
    if (!registry.ValueExists(L"Start")) context.defragServiceUsable = 0;
    registry.CloseKey();
    OpenForWriting(registry, paths::kSearchServiceKey);
    if (!registry.ValueExists(L"Start")) context.searchServiceUsable = 0;
    registry.CloseKey();
    OpenForWriting(registry, paths::kSearchServiceKey);
    if (!registry.ValueExists(L"DelayedAutoStart")) context.searchServiceUsable = 0;
    registry.CloseKey();
}

void TickAndDisable(toolkit::CheckBox& box) {
    box.SetChecked(true);
    box.SetEnabled(false);
}

void ReadOptions(ProbeContext& context) {
    TRegistry& registry = context.registry;
    AppState& state = context.state;
    const OptionControls& controls = context.controls;
    auto box = [&controls](OptionId id) -> toolkit::CheckBox& { return controls.Box(id); };

    OpenForWriting(registry, paths::kOptimalLayoutKey);
    box(OptionId::DisableLayoutIni).SetChecked(false);
    state.autoLayoutValuePresent = 0;
    if (registry.ValueExists(L"EnableAutoLayout")) {
        state.autoLayoutValuePresent = 1;
        box(OptionId::DisableLayoutIni).SetChecked(registry.ReadInteger(L"EnableAutoLayout") == 0);
    }
    registry.CloseKey();

    if (context.searchServiceUsable == 1) {
        const std::int32_t start = ReadIntegerOf(registry, paths::kSearchServiceKey, L"Start");
        box(OptionId::DisableSearchIndexing).SetChecked(start == 4);
    } else {
        TickAndDisable(box(OptionId::DisableSearchIndexing));
    }

    OpenForWriting(registry, paths::kBootOptimizeKey);
    box(OptionId::DisableBootDefrag).SetChecked(false);
    state.bootOptimizeValuePresent = 0;
    if (registry.ValueExists(L"Enable")) {
        state.bootOptimizeValuePresent = 1;
        box(OptionId::DisableBootDefrag).SetChecked(registry.ReadString(L"Enable") == L"N");
    }
    registry.CloseKey();

    box(OptionId::EnlargeFileCache)
        .SetChecked(ReadIntegerOf(registry, paths::kMemoryManagementKey, L"LargeSystemCache") == 1);
    box(OptionId::KeepKernelInMemory)
        .SetChecked(ReadIntegerOf(registry, paths::kMemoryManagementKey, L"DisablePagingExecutive") == 1);

    const std::int32_t superfetch = ReadIntegerOf(registry, paths::kPrefetchParametersKey, L"EnableSuperfetch");
    box(OptionId::DisableSuperfetch).SetChecked(superfetch == 0);
    if (superfetch == 0) {
        // Superfetch switched off keeps its service off too.
        OpenForWriting(registry, paths::kSysMainServiceKey);
        registry.WriteInteger(L"Start", 4);
        registry.CloseKey();
        context.shell.RunHiddenCommand(L"/c sc stop SysMain");
    }
    box(OptionId::DisablePrefetcher)
        .SetChecked(ReadIntegerOf(registry, paths::kPrefetchParametersKey, L"EnablePrefetcher") == 0);

    if (state.serverEdition == 0) {
        OpenForWriting(registry, paths::kSystemRestorePolicyKey);
        box(OptionId::DisableSystemRestore).SetChecked(false);
        state.systemRestoreValuePresent = 0;
        if (registry.ValueExists(L"DisableSR")) {
            state.systemRestoreValuePresent = 1;
            box(OptionId::DisableSystemRestore).SetChecked(registry.ReadInteger(L"DisableSR") == 1);
        }
        registry.CloseKey();
    } else {
        TickAndDisable(box(OptionId::DisableSystemRestore));
    }

    box(OptionId::DisableShortNames)
        .SetChecked(ReadIntegerOf(registry, paths::kFileSystemKey, L"NtfsDisable8dot3NameCreation") == 1);
    box(OptionId::RaiseNtfsMemoryLimit)
        .SetChecked(ReadIntegerOf(registry, paths::kFileSystemKey, L"NtfsMemoryUsage") == 2);

    if (context.defragServiceUsable == 1) {
        OpenReadOnly(registry, paths::kDefragServiceKey);
        const std::int32_t start = registry.ReadInteger(L"Start");
        box(OptionId::DisableDefragService).SetChecked(start == 4);
        if (start == 4) {
            context.controls.defragLink->SetEnabled(false);
            context.shell.RunHiddenCommand(L"/c sc stop defragsvc");
        }
        registry.CloseKey();
    } else {
        TickAndDisable(box(OptionId::DisableDefragService));
        context.controls.defragLink->SetEnabled(false);
    }

    box(OptionId::KeepPageFileAtShutdown)
        .SetChecked(ReadIntegerOf(registry, paths::kMemoryManagementKey, L"ClearPageFileAtShutdown") == 0);
}

}  // namespace

ProbeEnd RunProbe(ProbeContext& context) {
    if (!ProbeTrim(context)) return ProbeEnd::NoTrimOutput;
    ProbeHibernationFile(context);
    ProbeStorageControllers(context);
    ProbePageFile(context);
    WriteMissingDefaults(context.registry);
    ApplyNoPageFile(context);
    ProbeServiceKeys(context);
    ReadOptions(context);
    return ProbeEnd::Completed;
}

}  // namespace quillmere::options
