#pragma once

// Registry keys behind the options, under HKEY_LOCAL_MACHINE, each spelled one way: from
// the root, without a leading backslash.
namespace quillmere::options::paths {

inline constexpr wchar_t kCurrentVersionKey[] = L"Software\\Microsoft\\Windows NT\\CurrentVersion";
inline constexpr wchar_t kMemoryManagementKey[] =
    L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management";
inline constexpr wchar_t kPrefetchParametersKey[] =
    L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management\\PrefetchParameters";
inline constexpr wchar_t kFileSystemKey[] = L"SYSTEM\\CurrentControlSet\\Control\\FileSystem";
inline constexpr wchar_t kPowerKey[] = L"SYSTEM\\CurrentControlSet\\Control\\Power";
inline constexpr wchar_t kSysMainServiceKey[] = L"SYSTEM\\CurrentControlSet\\services\\SysMain";
inline constexpr wchar_t kSearchServiceKey[] = L"SYSTEM\\CurrentControlSet\\services\\WSearch";
inline constexpr wchar_t kDefragServiceKey[] = L"SYSTEM\\CurrentControlSet\\services\\defragsvc";
inline constexpr wchar_t kSystemRestorePolicyKey[] = L"SOFTWARE\\Policies\\Microsoft\\Windows NT\\SystemRestore";
inline constexpr wchar_t kOptimalLayoutKey[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\OptimalLayout";
inline constexpr wchar_t kBootOptimizeKey[] = L"SOFTWARE\\Microsoft\\Dfrg\\BootOptimizeFunction";
inline constexpr wchar_t kStorageControllerClassKey[] =
    L"SYSTEM\\ControlSet001\\Control\\Class\\{4D36E96A-E325-11CE-BFC1-08002BE10318}";
inline constexpr wchar_t kMsahciServiceKey[] = L"SYSTEM\\CurrentControlSet\\services\\msahci";
inline constexpr wchar_t kStorahciServiceKey[] = L"SYSTEM\\CurrentControlSet\\Services\\storahci";
inline constexpr wchar_t kStorahciStartOverrideKey[] = L"SYSTEM\\CurrentControlSet\\Services\\storahci\\StartOverride";

}  // namespace quillmere::options::paths
