#include "support/windows7_machine.h"

#include <string>

#include "options/registry_paths.h"
#include "platform/registry_values.h"

namespace quillmere::testing {

void SeedWindows7Machine(platform::MemoryRegistryStore& registry, platform::MemoryFileSystem& files) {
    namespace paths = options::paths;
    namespace values = platform::registry_values;
    const auto set = [&registry](const std::wstring& path, const wchar_t* name, platform::RegistryValue value) {
        registry.SetValue(platform::RegistryRoot::LocalMachine, path, name, std::move(value));
    };
    set(paths::kCurrentVersionKey, L"CurrentVersion", values::String(L"6.1"));
    set(paths::kCurrentVersionKey, L"InstallationType", values::String(L"Client"));
    set(paths::kPrefetchParametersKey, L"EnableSuperfetch", values::Dword(3));
    set(paths::kPrefetchParametersKey, L"EnablePrefetcher", values::Dword(3));
    set(paths::kMemoryManagementKey, L"DisablePagingExecutive", values::Dword(0));
    set(paths::kMemoryManagementKey, L"LargeSystemCache", values::Dword(0));
    set(paths::kMemoryManagementKey, L"ClearPageFileAtShutdown", values::Dword(0));
    set(paths::kMemoryManagementKey, L"PagingFiles", values::MultiString({L"?:\\pagefile.sys"}));
    set(paths::kFileSystemKey, L"NtfsDisable8dot3NameCreation", values::Dword(2));
    set(paths::kSysMainServiceKey, L"Start", values::Dword(2));
    set(paths::kSearchServiceKey, L"Start", values::Dword(2));
    set(paths::kSearchServiceKey, L"DelayedAutoStart", values::Dword(1));
    set(paths::kDefragServiceKey, L"Start", values::Dword(3));
    set(paths::kBootOptimizeKey, L"Enable", values::String(L"Y"));
    const std::wstring classKey = paths::kStorageControllerClassKey;
    set(classKey + L"\\0000", L"InfSection", values::String(L"pciide_Inst"));
    set(classKey + L"\\0001", L"InfSection", values::String(L"atapi_Inst"));
    set(classKey + L"\\0002", L"InfSection", values::String(L"atapi_Inst"));
    registry.CreateKey(platform::RegistryRoot::LocalMachine, classKey + L"\\Properties");
    files.AddFile(L"C:\\hiberfil.sys");
}

}  // namespace quillmere::testing
