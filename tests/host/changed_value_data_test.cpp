#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "options/option_catalogue.h"
#include "options/registry_paths.h"
#include "persistence/allowed_data.h"
#include "platform/registry_values.h"
#include "support/machine_profiles.h"

namespace quillmere::persistence {
namespace {

using options::ChangedValueData;
using platform::RegistryValue;
using testing::MachineProfile;
namespace paths = options::paths;
namespace type = platform::registry_type;
namespace values = platform::registry_values;

TEST(ChangedValueTable, HasOneRowForEachValueTheProgramChanges) {
    const std::vector<options::ValueRef> changed = options::AllChangedValues();
    std::set<const ChangedValueData*> rows;
    for (const options::ValueRef& value : changed) {
        const ChangedValueData* row = options::DataOfChangedValue(value.key, value.name);
        ASSERT_NE(row, nullptr) << std::string(value.name.begin(), value.name.end());
        rows.insert(row);
    }
    EXPECT_EQ(rows.size(), changed.size());
    EXPECT_EQ(options::ChangedValueTable().size(), changed.size());
    EXPECT_EQ(options::DataOfChangedValue(L"system\\currentcontrolset\\SERVICES\\wsearch", L"START"),
              options::DataOfChangedValue(paths::kSearchServiceKey, L"Start"))
        << "found without case";
    EXPECT_EQ(options::DataOfChangedValue(L"\\" + std::wstring(paths::kSearchServiceKey), L"Start"),
              options::DataOfChangedValue(paths::kSearchServiceKey, L"Start"))
        << "found with a leading backslash";
    EXPECT_EQ(options::DataOfChangedValue(L"SYSTEM\\CurrentControlSet\\services\\Tcpip", L"Start"), nullptr);
}

TEST(ChangedValueTable, NeverRestoresExactlyTheAhciDriversValues) {
    std::vector<const ChangedValueData*> neverRestored;
    for (const ChangedValueData& row : options::ChangedValueTable()) {
        if (row.neverRestored) neverRestored.push_back(&row);
    }
    std::vector<const ChangedValueData*> ahci;
    for (const options::ValueRef& value : options::Action(options::SpecialAction::EnableAhciMode).changes) {
        ahci.push_back(options::DataOfChangedValue(value.key, value.name));
    }
    EXPECT_EQ(neverRestored, ahci);
}

// One value's data, accepted or not.
struct DataCase {
    const char* what;
    std::wstring_view key;
    std::wstring_view name;
    RegistryValue data;
    bool allowed;
};

TEST(AllowedData, EachValueTakesOnlyTheTypeAndDataItCanHold) {
    const DataCase cases[] = {
        // Numbers: four bytes of REG_DWORD, in the value's range.
        {"Superfetch for both", paths::kPrefetchParametersKey, L"EnableSuperfetch", values::Dword(3), true},
        {"Superfetch of 4", paths::kPrefetchParametersKey, L"EnableSuperfetch", values::Dword(4), false},
        {"Prefetcher off", paths::kPrefetchParametersKey, L"EnablePrefetcher", values::Dword(0), true},
        {"Prefetcher as text", paths::kPrefetchParametersKey, L"EnablePrefetcher", values::String(L"3"), false},
        {"Prefetcher of three bytes", paths::kPrefetchParametersKey, L"EnablePrefetcher",
         values::Raw(type::kDword, {3, 0, 0}), false},
        {"Prefetcher of eight bytes", paths::kPrefetchParametersKey, L"EnablePrefetcher",
         values::Raw(type::kDword, {3, 0, 0, 0, 0, 0, 0, 0}), false},
        {"Prefetcher as REG_QWORD", paths::kPrefetchParametersKey, L"EnablePrefetcher", values::Qword(3), false},
        {"Prefetcher as REG_BINARY", paths::kPrefetchParametersKey, L"EnablePrefetcher", values::Binary({3, 0, 0, 0}),
         false},
        {"a service disabled", paths::kSysMainServiceKey, L"Start", values::Dword(4), true},
        {"a service started at boot", paths::kDefragServiceKey, L"Start", values::Dword(0), true},
        {"a service's Start of 5", paths::kSearchServiceKey, L"Start", values::Dword(5), false},
        {"a service's Start of 7", paths::kSearchServiceKey, L"Start", values::Dword(7), false},
        {"a switch on", paths::kMemoryManagementKey, L"ClearPageFileAtShutdown", values::Dword(1), true},
        {"a switch of 2", paths::kMemoryManagementKey, L"LargeSystemCache", values::Dword(2), false},
        {"a switch of -1", paths::kPowerKey, L"HibernateEnabled", values::Dword(0xFFFF'FFFF), false},
        {"Trim off", paths::kFileSystemKey, L"DisableDeleteNotify", values::Dword(1), true},
        {"system restore of 2", paths::kSystemRestorePolicyKey, L"DisableSR", values::Dword(2), false},
        {"short names on the system volume alone", paths::kFileSystemKey, L"NtfsDisable8dot3NameCreation",
         values::Dword(3), true},
        {"short names of 4", paths::kFileSystemKey, L"NtfsDisable8dot3NameCreation", values::Dword(4), false},
        {"NTFS memory raised", paths::kFileSystemKey, L"NtfsMemoryUsage", values::Dword(2), true},
        {"NTFS memory of 3", paths::kFileSystemKey, L"NtfsMemoryUsage", values::Dword(3), false},
        {"the AHCI driver's error control critical", paths::kStorahciServiceKey, L"ErrorControl", values::Dword(3),
         true},
        {"the AHCI driver's error control of 4", paths::kStorahciServiceKey, L"ErrorControl", values::Dword(4), false},
        {"the AHCI driver's start override as text", paths::kStorahciStartOverrideKey, L"0", values::String(L"3"),
         false},
        // Boot-time defragmentation: "Y" or "N".
        {"boot defragmentation on", paths::kBootOptimizeKey, L"Enable", values::String(L"Y"), true},
        {"boot defragmentation off", paths::kBootOptimizeKey, L"Enable", values::String(L"N"), true},
        {"boot defragmentation \"Yes\"", paths::kBootOptimizeKey, L"Enable", values::String(L"Yes"), false},
        {"boot defragmentation \"y\"", paths::kBootOptimizeKey, L"Enable", values::String(L"y"), false},
        {"boot defragmentation as a number", paths::kBootOptimizeKey, L"Enable", values::Dword(1), false},
        {"boot defragmentation as REG_EXPAND_SZ", paths::kBootOptimizeKey, L"Enable", values::ExpandString(L"Y"),
         false},
        {"boot defragmentation without its null", paths::kBootOptimizeKey, L"Enable",
         values::Raw(type::kString, {'Y', 0}), false},
        {"boot defragmentation with a second text", paths::kBootOptimizeKey, L"Enable",
         values::Raw(type::kString, {'Y', 0, 0, 0, 'N', 0, 0, 0}), false},
        // The layout file: under the Windows folder.
        {"the layout file as Windows XP names it", paths::kOptimalLayoutKey, L"LayoutFilePath",
         values::String(L"C:\\WINDOWS\\Prefetch\\Layout.ini"), true},
        {"the layout file through %SystemRoot%", paths::kOptimalLayoutKey, L"LayoutFilePath",
         values::ExpandString(L"%SystemRoot%\\Prefetch\\Layout.ini"), true},
        {"the layout file through %windir%", paths::kOptimalLayoutKey, L"LayoutFilePath",
         values::String(L"%WinDir%\\Prefetch\\Layout.ini"), true},
        {"the layout file on drive D", paths::kOptimalLayoutKey, L"LayoutFilePath",
         values::String(L"d:\\windows\\Prefetch\\Layout.ini"), true},
        {"on a share", paths::kOptimalLayoutKey, L"LayoutFilePath", values::String(L"\\\\evil\\share\\x.ini"), false},
        {"through the device path", paths::kOptimalLayoutKey, L"LayoutFilePath",
         values::String(L"\\\\?\\C:\\Windows\\Prefetch\\Layout.ini"), false},
        {"climbing out", paths::kOptimalLayoutKey, L"LayoutFilePath",
         values::String(L"C:\\Windows\\Prefetch\\..\\..\\Users\\x.ini"), false},
        {"climbing out with trailing dots", paths::kOptimalLayoutKey, L"LayoutFilePath",
         values::String(L"C:\\Windows\\...\\x.ini"), false},
        {"another folder", paths::kOptimalLayoutKey, L"LayoutFilePath", values::String(L"C:\\Temp\\Layout.ini"), false},
        {"a folder whose name begins as Windows'", paths::kOptimalLayoutKey, L"LayoutFilePath",
         values::String(L"C:\\WindowsApps\\Layout.ini"), false},
        {"the Windows folder itself", paths::kOptimalLayoutKey, L"LayoutFilePath", values::String(L"C:\\Windows\\"),
         false},
        {"a second variable", paths::kOptimalLayoutKey, L"LayoutFilePath",
         values::ExpandString(L"%SystemRoot%\\%TEMP%\\x.ini"), false},
        {"a stream", paths::kOptimalLayoutKey, L"LayoutFilePath", values::String(L"C:\\Windows\\Layout.ini:evil"),
         false},
        {"a folder's forward slash", paths::kOptimalLayoutKey, L"LayoutFilePath",
         values::String(L"C:\\Windows\\Prefetch/../../x.ini"), false},
        {"a number", paths::kOptimalLayoutKey, L"LayoutFilePath", values::Dword(0), false},
        // The page files: in drives' roots, with their sizes.
        {"Windows 7's automatic page file", paths::kMemoryManagementKey, L"PagingFiles",
         values::MultiString({L"?:\\pagefile.sys"}), true},
        {"sizes managed by Windows", paths::kMemoryManagementKey, L"PagingFiles",
         values::MultiString({L"C:\\pagefile.sys 0 0"}), true},
        {"two page files of given sizes", paths::kMemoryManagementKey, L"PagingFiles",
         values::MultiString({L"c:\\PAGEFILE.SYS 1024 4096", L"D:\\pagefile.sys 2048"}), true},
        {"no page file, as the program empties the list", paths::kMemoryManagementKey, L"PagingFiles",
         values::MultiString({}), true},
        {"no page file, two nulls", paths::kMemoryManagementKey, L"PagingFiles",
         values::Raw(type::kMultiString, {0, 0, 0, 0}), true},
        {"no page file, no data", paths::kMemoryManagementKey, L"PagingFiles", values::Raw(type::kMultiString, {}),
         true},
        {"the SAM hive", paths::kMemoryManagementKey, L"PagingFiles",
         values::MultiString({L"C:\\Windows\\System32\\config\\SAM 16 16"}), false},
        {"a page file in a folder", paths::kMemoryManagementKey, L"PagingFiles",
         values::MultiString({L"C:\\Temp\\pagefile.sys"}), false},
        {"on a share", paths::kMemoryManagementKey, L"PagingFiles",
         values::MultiString({L"\\\\evil\\share\\pagefile.sys"}), false},
        {"three sizes", paths::kMemoryManagementKey, L"PagingFiles", values::MultiString({L"C:\\pagefile.sys 1 2 3"}),
         false},
        {"a size that is no number", paths::kMemoryManagementKey, L"PagingFiles",
         values::MultiString({L"C:\\pagefile.sys 1k"}), false},
        {"a size of eleven digits", paths::kMemoryManagementKey, L"PagingFiles",
         values::MultiString({L"C:\\pagefile.sys 12345678901"}), false},
        {"two blanks", paths::kMemoryManagementKey, L"PagingFiles", values::MultiString({L"C:\\pagefile.sys  16"}),
         false},
        {"a longer name", paths::kMemoryManagementKey, L"PagingFiles", values::MultiString({L"C:\\pagefile.sys2"}),
         false},
        {"an empty entry between two", paths::kMemoryManagementKey, L"PagingFiles",
         values::MultiString({L"C:\\pagefile.sys", L"", L"D:\\pagefile.sys"}), false},
        {"a good entry and a bad one", paths::kMemoryManagementKey, L"PagingFiles",
         values::MultiString({L"C:\\pagefile.sys", L"C:\\boot.ini"}), false},
        {"without its closing null", paths::kMemoryManagementKey, L"PagingFiles",
         values::Raw(type::kMultiString, values::Utf16Bytes(L"C:\\pagefile.sys")), false},
        {"as REG_SZ", paths::kMemoryManagementKey, L"PagingFiles", values::String(L"C:\\pagefile.sys"), false},
        {"of an odd byte count", paths::kMemoryManagementKey, L"PagingFiles", values::Raw(type::kMultiString, {0}),
         false},
    };
    for (const DataCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ChangedValueData* row = options::DataOfChangedValue(c.key, c.name);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(IsAllowedData(*row, c.data), c.allowed);
    }
}

// Whatever Windows holds on the sandbox's machines, and whatever an apply leaves there,
// is data a backup may give back.
TEST(AllowedData, TakesEveryValueAsTheMachinesAndTheProgramLeaveIt) {
    const auto expectAllowed = [](const testing::OptionEngineWorld& world, const char* when) {
        SCOPED_TRACE(when);
        for (const ChangedValueData& row : options::ChangedValueTable()) {
            std::wstring_view key = row.value.key;
            if (key.starts_with(L'\\')) key.remove_prefix(1);
            const auto data = world.Value(key, row.value.name);
            if (data) {
                EXPECT_TRUE(IsAllowedData(row, *data)) << std::string(row.value.name.begin(), row.value.name.end());
            }
        }
    };
    for (const MachineProfile profile : {MachineProfile::Windows7, MachineProfile::Windows81, MachineProfile::Windows11,
                                         MachineProfile::WithoutServices, MachineProfile::ServerEdition}) {
        SCOPED_TRACE(testing::ProfileName(profile));
        testing::OptionEngineWorld world;
        testing::SeedProfile(world, profile);
        expectAllowed(world, "as Windows holds it");
        world.OpenWindow();
        testing::ArmOfferedActions(world);
        static_cast<void>(world.Apply(testing::EveryOpenBox(world, true)));
        expectAllowed(world, "after an apply of every box");
        static_cast<void>(world.Apply(testing::EveryOpenBox(world, false)));
        expectAllowed(world, "after an apply of none");
    }
}

}  // namespace
}  // namespace quillmere::persistence
