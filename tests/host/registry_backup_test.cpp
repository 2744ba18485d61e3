#include "persistence/registry_backup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "options/apply_plan.h"
#include "options/option_catalogue.h"
#include "platform/app_error.h"
#include "platform/registry_values.h"
#include "platform/text_encoding.h"
#include "support/machine_profiles.h"
#include "support/reg_file.h"
#include "support/reg_file_content_print.h"
#include "support/registry_contract.h"
#include "support/registry_tree.h"

namespace quillmere::persistence {
namespace {


using platform::RegistryRoot;
using platform::RegistryValue;
using testing::MachineProfile;
using testing::OptionEngineWorld;
using Lines = std::vector<std::wstring>;
namespace values = platform::registry_values;

constexpr auto kMachine = RegistryRoot::LocalMachine;

// ---- The machines ----

// A value as it is before the program starts.
struct ValueIn {
    const wchar_t* key;
    const wchar_t* name;
    RegistryValue data;
};

// A sandbox profile with the values of the row laid over it.
struct Machine {
    MachineProfile profile;
    std::vector<ValueIn> valuesIn;
};

// What every installation of Windows has around the program's values and the sandbox's
// fixtures leave out: the keys above the values that may be missing.
void SeedWindowsKeys(platform::MemoryRegistryStore& registry) {
    registry.SetValue(kMachine, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion", L"ProgramFilesDir",
                      values::String(L"C:\\Program Files"));
    registry.CreateKey(kMachine, L"SOFTWARE\\Policies\\Microsoft\\Windows");
}

// A run of the program as start-up and the window make it: the machine, the snapshot taken
// before start-up's repairs, then the probe with them.
class ProgramRun {
public:
    explicit ProgramRun(const Machine& machine) {
        testing::SeedProfile(world, machine.profile);
        SeedWindowsKeys(world.registry);
        for (const ValueIn& value : machine.valuesIn) {
            world.registry.SetValue(kMachine, value.key, value.name, value.data);
        }
        machineBefore = testing::RegistryTreeLines(world.registry, kMachine, L"");
        snapshot = RegistrySnapshot::Take(world.registry, options::AllChangedValues());
        world.OpenWindow();
    }

    // The backup of an apply of these ticks, as it is written just before the apply.
    [[nodiscard]] RegFileContent BackupBefore(const options::OptionSet& wanted) {
        const options::ApplyPlan plan =
            options::PlanApply(world.session, wanted, world.registry, world.shell.WindowsDirectory());
        return BackupContent(snapshot, world.registry, plan.changes.TouchedValues());
    }

    // "Apply" with every open box ticked and every offered action armed; returns its backup.
    RegFileContent ApplyEverything() {
        testing::ArmOfferedActions(world);
        const options::OptionSet everything = testing::EveryOpenBox(world, true);
        RegFileContent backup = BackupBefore(everything);
        static_cast<void>(world.Apply(everything));
        return backup;
    }

    OptionEngineWorld world;
    Lines machineBefore;  // the whole HKEY_LOCAL_MACHINE before the program started
    RegistrySnapshot snapshot;
};

Lines FileLines(const RegFileContent& content) { return testing::RegFileLines(EncodeRegFile(content)); }

// ---- The backup's lines ----

constexpr wchar_t kHeader[] = L"Windows Registry Editor Version 5.00";
constexpr wchar_t kComment[] =
    L"; Резервная копия параметров реестра, которые изменила программа Quillmere, в том виде, в каком они были до "
    L"изменений. Чтобы вернуть их, дважды щёлкните этот файл или выберите в системном меню окна программы "
    L"«Восстановить параметры из резервной копии…».";
// The last line: a backup without it was cut short.
constexpr wchar_t kEnd[] = L"; Конец резервной копии.";
constexpr wchar_t kPrefetchSection[] =
    L"[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management\\PrefetchParameters]";
constexpr wchar_t kMemorySection[] =
    L"[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management]";
constexpr wchar_t kFileSystemSection[] = L"[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\FileSystem]";
constexpr wchar_t kPowerSection[] = L"[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Power]";
constexpr wchar_t kSysMainSection[] = L"[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\services\\SysMain]";
constexpr wchar_t kSearchSection[] = L"[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\services\\WSearch]";
constexpr wchar_t kDefragSection[] = L"[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\services\\defragsvc]";
constexpr wchar_t kBootOptimizeSection[] = L"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Dfrg\\BootOptimizeFunction]";
constexpr wchar_t kSystemRestoreKeysRemoved[] = L"[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Policies\\Microsoft\\Windows NT]";
constexpr wchar_t kOptimalLayoutRemoved[] =
    L"[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\OptimalLayout]";

struct ProfileBackup {
    Machine machine;
    Lines lines;
};

std::vector<ProfileBackup> EverythingAppliedCases() {
    return {
        // Trim on, both special actions offered: wmic removes the page file, msahci starts at boot.
        {{MachineProfile::Windows7,
          {{L"SYSTEM\\CurrentControlSet\\Control\\Power", L"HibernateEnabled", values::Dword(1)},
           {L"SYSTEM\\CurrentControlSet\\Control\\FileSystem", L"DisableDeleteNotify", values::Dword(0)}}},
         {
             kHeader,
             kComment,
             L"",
             kPrefetchSection,
             L"\"EnableSuperfetch\"=dword:00000003",
             L"\"EnablePrefetcher\"=dword:00000003",
             L"",
             kSysMainSection,
             L"\"Start\"=dword:00000002",
             L"",
             kMemorySection,
             L"\"DisablePagingExecutive\"=dword:00000000",
             L"\"LargeSystemCache\"=dword:00000000",
             L"\"ClearPageFileAtShutdown\"=dword:00000000",
             L"\"PagingFiles\"=hex(7):3f,00,3a,00,5c,00,70,00,61,00,67,00,65,00,66,00,69,00,6c,\\",
             L"  00,65,00,2e,00,73,00,79,00,73,00,00,00,00,00",
             L"",
             kSearchSection,
             L"\"Start\"=dword:00000002",
             L"",
             kBootOptimizeSection,
             L"\"Enable\"=\"Y\"",
             L"",
             kPowerSection,
             L"\"HibernateEnabled\"=dword:00000001",
             L"",
             kFileSystemSection,
             L"\"NtfsDisable8dot3NameCreation\"=dword:00000002",
             L"\"NtfsMemoryUsage\"=-",  // start-up's default where it was missing
             L"",
             kDefragSection,
             L"\"Start\"=dword:00000003",
             L"",
             L"[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\services\\msahci]",
             L"\"Start\"=dword:00000003",
             L"",
             kSystemRestoreKeysRemoved,  // made by start-up, filled by the apply
             L"",
             kOptimalLayoutRemoved,
             L"",
             kEnd,
             L"",
         }},
        // Trim off and switched on; no page file to remove, AHCI already in use: no action.
        {{MachineProfile::Windows81,
          {{L"SYSTEM\\CurrentControlSet\\Control\\Power", L"HibernateEnabled", values::Dword(0)},
           {L"SYSTEM\\CurrentControlSet\\Control\\FileSystem", L"DisableDeleteNotify", values::Dword(1)}}},
         {
             kHeader,
             kComment,
             L"",
             kPrefetchSection,
             L"\"EnableSuperfetch\"=dword:00000003",
             L"\"EnablePrefetcher\"=dword:00000003",
             L"",
             kSysMainSection,
             L"\"Start\"=dword:00000002",
             L"",
             kFileSystemSection,
             L"\"DisableDeleteNotify\"=dword:00000001",
             L"\"NtfsDisable8dot3NameCreation\"=dword:00000002",
             L"\"NtfsMemoryUsage\"=-",
             L"",
             kMemorySection,
             L"\"DisablePagingExecutive\"=dword:00000000",
             L"\"LargeSystemCache\"=dword:00000000",
             L"",
             kSearchSection,
             L"\"Start\"=dword:00000002",
             L"",
             kBootOptimizeSection,
             L"\"Enable\"=\"Y\"",
             L"",
             kPowerSection,
             L"\"HibernateEnabled\"=dword:00000000",
             L"",
             kDefragSection,
             L"\"Start\"=dword:00000003",
             L"",
             kSystemRestoreKeysRemoved,
             L"",
             kOptimalLayoutRemoved,
             L"",
             kEnd,
             L"",
         }},
        // No Superfetch value (start-up writes its default), no wmic: the page-file list is
        // emptied in the registry; AHCI through storahci.
        {{MachineProfile::Windows11,
          {{L"SYSTEM\\CurrentControlSet\\Control\\Power", L"HibernateEnabled", values::Dword(1)},
           {L"SYSTEM\\CurrentControlSet\\Control\\FileSystem", L"DisableDeleteNotify", values::Dword(0)}}},
         {
             kHeader,
             kComment,
             L"",
             kPrefetchSection,
             L"\"EnableSuperfetch\"=-",
             L"\"EnablePrefetcher\"=dword:00000003",
             L"",
             kSysMainSection,
             L"\"Start\"=dword:00000002",
             L"",
             kMemorySection,
             L"\"DisablePagingExecutive\"=dword:00000000",
             L"\"LargeSystemCache\"=dword:00000000",
             L"\"ClearPageFileAtShutdown\"=dword:00000000",
             L"\"PagingFiles\"=hex(7):43,00,3a,00,5c,00,70,00,61,00,67,00,65,00,66,00,69,00,6c,\\",
             L"  00,65,00,2e,00,73,00,79,00,73,00,20,00,30,00,20,00,30,00,00,00,00,00",
             L"",
             kSearchSection,
             L"\"Start\"=dword:00000002",
             L"",
             kBootOptimizeSection,
             L"\"Enable\"=\"Y\"",
             L"",
             kPowerSection,
             L"\"HibernateEnabled\"=dword:00000001",
             L"",
             kFileSystemSection,
             L"\"NtfsDisable8dot3NameCreation\"=dword:00000002",
             L"\"NtfsMemoryUsage\"=-",
             L"",
             kDefragSection,
             L"\"Start\"=dword:00000003",
             L"",
             L"[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\storahci]",
             L"\"ErrorControl\"=dword:00000003",
             L"",
             L"[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\storahci\\StartOverride]",
             L"\"0\"=dword:00000003",
             L"",
             kSystemRestoreKeysRemoved,
             L"",
             kOptimalLayoutRemoved,
             L"",
             kEnd,
             L"",
         }},
    };
}

TEST(RegistryBackup, ApplyingEverythingBacksUpEachValueAsItWasBeforeStartUp) {
    for (const ProfileBackup& c : EverythingAppliedCases()) {
        SCOPED_TRACE(testing::ProfileName(c.machine.profile));
        ProgramRun run(c.machine);
        EXPECT_EQ(FileLines(run.ApplyEverything()), c.lines);
    }
}

// The value lines under a section's line; nullopt when the file has no such section.
std::optional<Lines> SectionOf(const Lines& file, std::wstring_view section) {
    const auto start = std::find(file.begin(), file.end(), section);
    if (start == file.end()) return std::nullopt;
    return Lines(start + 1, std::find(start + 1, file.end(), L""));
}

TEST(RegistryBackup, StartUpsOwnWritesAreBackedUpWhenTheApplyLeavesThem) {
    struct Case {
        const char* what;
        Machine machine;
        std::wstring section;
        std::wstring line;  // empty: a key's removal, which has none
    };
    const Case cases[] = {
        {"Superfetch off: its service kept off",
         {MachineProfile::Windows7,
          {{L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management\\PrefetchParameters",
            L"EnableSuperfetch", values::Dword(0)}}},
         kSysMainSection, L"\"Start\"=dword:00000002"},
        {"no page file: its clearing switched off",
         {MachineProfile::Windows81,
          {{L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management", L"ClearPageFileAtShutdown",
            values::Dword(1)}}},
         kMemorySection, L"\"ClearPageFileAtShutdown\"=dword:00000001"},
        {"no search service: its key made empty",
         {MachineProfile::WithoutServices, {}},
         L"[-HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\services\\WSearch]", L""},
        {"no defragmentation service: its key made empty",
         {MachineProfile::WithoutServices, {}},
         L"[-HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\services\\defragsvc]", L""},
        {"no layout value: its key made", {MachineProfile::Windows7, {}}, kOptimalLayoutRemoved, L""},
        {"no system-restore policy: its keys made", {MachineProfile::Windows7, {}}, kSystemRestoreKeysRemoved, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramRun run(c.machine);
        // The apply of the ticks as probed: it leaves these values and keys as start-up left them.
        const auto section = SectionOf(FileLines(run.BackupBefore(run.world.Ticks())), c.section);
        ASSERT_TRUE(section.has_value());
        if (c.line.empty()) {
            EXPECT_EQ(section, Lines{});
        } else {
            EXPECT_NE(std::find(section->begin(), section->end(), c.line), section->end());
        }
    }
}

// ---- Restore ----

TEST(RegistryBackup, RestoreGivesBackTheMachineAsItWasBeforeStartUp) {
    struct Case {
        MachineProfile profile;
        bool secondApply;  // the backup of a second apply, which clears every open box
    };
    const Case cases[] = {
        {MachineProfile::Windows7, false},        {MachineProfile::Windows7, true},
        {MachineProfile::Windows81, false},       {MachineProfile::Windows11, false},
        {MachineProfile::Windows11, true},        {MachineProfile::WithoutServices, false},
        {MachineProfile::ServerEdition, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(testing::ProfileName(c.profile)) + (c.secondApply ? ", second apply" : ""));
        ProgramRun run({c.profile, {}});
        RegFileContent backup = run.ApplyEverything();
        if (c.secondApply) {
            const options::OptionSet nothing = testing::EveryOpenBox(run.world, false);
            backup = run.BackupBefore(nothing);
            static_cast<void>(run.world.Apply(nothing));
        }
        ASSERT_NE(testing::RegistryTreeLines(run.world.registry, kMachine, L""), run.machineBefore)
            << "the program changed the machine";

        const auto fromFile = DecodeRegFile(EncodeRegFile(backup));
        ASSERT_EQ(fromFile, backup);
        EXPECT_FALSE(RestoreBackup(*fromFile, run.world.loggedRegistry).refused);

        EXPECT_EQ(testing::RegistryTreeLines(run.world.registry, kMachine, L""), run.machineBefore);
    }
}

TEST(RegistryBackup, RestoreRefusesAFileThatAsksMoreAndWritesNothing) {
    enum class Layout { Utf16WithMark, Utf16WithoutMark, Utf16BigEndian, Utf8 };
    struct Case {
        const char* what;
        Lines lines;
        Layout layout = Layout::Utf16WithMark;
    };
    // Accepted on its own; each case adds one thing too many or lays the file out otherwise.
    const Lines allowed = {kHeader, L"", std::wstring(kSearchSection), L"\"Start\"=dword:00000004", L"", kEnd};
    const auto with = [&allowed](Lines more) {
        Lines lines = allowed;
        lines.insert(lines.end() - 2, more.begin(), more.end());
        return lines;
    };
    const Case cases[] = {
        {"no byte-order mark", allowed, Layout::Utf16WithoutMark},
        {"cut short before its last line", Lines(allowed.begin(), allowed.end() - 2)},
        {"big-endian text", allowed, Layout::Utf16BigEndian},
        {"8-bit text", allowed, Layout::Utf8},
        {"the older header", Lines{L"REGEDIT4", L"", kSearchSection, L"\"Start\"=dword:00000004"}},
        {"no header", Lines{kSearchSection, L"\"Start\"=dword:00000004"}},
        {"a line of no known form", with({L"Start=4"})},
        {"a value line before any key", Lines{kHeader, L"\"Start\"=dword:00000004", kSearchSection}},
        {"a value line under a removed key", with({kOptimalLayoutRemoved, L"\"EnableAutoLayout\"=dword:00000000"})},
        {"a value the program never changes",
         with({L"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run]",
               L"\"Updater\"=\"C:\\\\Temp\\\\updater.exe\""})},
        {"a name the program changes, under another key",
         with({L"[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\services\\Tcpip]", L"\"Start\"=dword:00000004"})},
        {"the current user's key",
         with({L"[HKEY_CURRENT_USER\\SYSTEM\\CurrentControlSet\\services\\WSearch]", L"\"Start\"=dword:00000004"})},
        {"the root's short name",
         with({L"[HKLM\\SYSTEM\\CurrentControlSet\\services\\WSearch]", L"\"Start\"=dword:00000004"})},
        {"the default value of an allowed key", with({kSearchSection, L"@=\"Windows Search\""})},
        {"the default value's removal", with({kSearchSection, L"@=-"})},
        {"the removal of the whole root", with({L"[-HKEY_LOCAL_MACHINE]"})},
        {"the removal of a key below a value's key",
         with({L"[-HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\services\\SysMain\\Parameters]"})},
    };

    const auto bytesOf = [](const Case& c) {
        std::u16string text;
        for (const std::wstring& line : c.lines) text += ToUtf16(line) + u"\r\n";
        std::vector<std::uint8_t> bytes;
        switch (c.layout) {
        case Layout::Utf16WithMark:
            bytes = {0xFF, 0xFE};
            [[fallthrough]];
        case Layout::Utf16WithoutMark: {
            const auto body = ToUtf16LeBytes(text);
            bytes.insert(bytes.end(), body.begin(), body.end());
            break;
        }
        case Layout::Utf16BigEndian:
            bytes = {0xFE, 0xFF};
            for (const char16_t unit : text) {
                bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
                bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
            }
            break;
        case Layout::Utf8: {
            const std::string utf8 = ToUtf8(FromUtf16(text));
            bytes.assign(utf8.begin(), utf8.end());
            break;
        }
        }
        return bytes;
    };
    // What the restore command does with a file: read it, then write it back if it may.
    const auto restoreFile = [](const std::vector<std::uint8_t>& bytes, platform::RegistryStore& registry) {
        const auto content = DecodeRegFile(bytes);
        return content && !RestoreBackup(*content, registry).refused;
    };

    {
        ProgramRun run({MachineProfile::Windows7, {}});
        ASSERT_TRUE(restoreFile(bytesOf({"allowed", allowed}), run.world.registry));
        EXPECT_EQ(run.world.Dword(L"SYSTEM\\CurrentControlSet\\services\\WSearch", L"Start"), 4u);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramRun run({MachineProfile::Windows7, {}});
        const Lines machine = testing::RegistryTreeLines(run.world.registry, kMachine, L"");
        run.world.registry.ResetCounters();

        EXPECT_FALSE(restoreFile(bytesOf(c), run.world.registry));

        EXPECT_EQ(run.world.registry.Counters().writes, 0u);
        EXPECT_EQ(testing::RegistryTreeLines(run.world.registry, kMachine, L""), machine);
    }
}

TEST(RegistryBackup, LeavesOutWhatItCannotRead) {
    // Denied to the program, a value or a key is there all the same: the backup neither
    // removes it nor claims its data.
    const std::wstring prefetch = L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management\\PrefetchParameters";
    const std::wstring bootOptimize = L"SOFTWARE\\Microsoft\\Dfrg\\BootOptimizeFunction";
    const std::wstring optimalLayout = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\OptimalLayout";
    platform::MemoryRegistryStore registry;
    registry.SetValue(kMachine, prefetch, L"EnableSuperfetch", values::Dword(3));
    registry.SetValue(kMachine, prefetch, L"EnablePrefetcher", values::Dword(3));
    registry.FailQueries(kMachine, prefetch, L"EnablePrefetcher");
    registry.SetValue(kMachine, bootOptimize, L"Enable", values::Dword(1));
    registry.DenyOpen(kMachine, bootOptimize);
    registry.CreateKey(kMachine, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion");

    const std::vector<options::ValueRef> values = {
        {prefetch, L"EnableSuperfetch"}, {prefetch, L"EnablePrefetcher"},
        {bootOptimize, L"Enable"},       {optimalLayout, L"EnableAutoLayout"}};
    const RegistrySnapshot snapshot = RegistrySnapshot::Take(registry, values);
    EXPECT_EQ(FileLines(BackupContent(snapshot, registry, values)),
              (Lines{kHeader, kComment, L"", L"[HKEY_LOCAL_MACHINE\\" + prefetch + L"]",
                     L"\"EnableSuperfetch\"=dword:00000003", L"", kOptimalLayoutRemoved, L"", kEnd, L""}));
}

TEST(RegistryBackup, RestoreKeepsAKeyWithAKeyItCannotRead) {
    const std::wstring policies = L"SOFTWARE\\Policies\\Microsoft";
    platform::MemoryRegistryStore registry;
    registry.SetValue(kMachine, policies + L"\\Windows NT\\SystemRestore", L"DisableSR", values::Dword(1));
    registry.DenyOpen(kMachine, policies + L"\\Windows NT");
    RegFileContent file{{}, {{L"HKEY_LOCAL_MACHINE\\" + policies, true, {}}}, {L" Конец резервной копии."}};

    const RestoreOutcome outcome = RestoreBackup(file, registry);
    EXPECT_FALSE(outcome.refused);
    EXPECT_EQ(outcome.keptKeys, std::vector<std::wstring>{policies});
    EXPECT_TRUE(registry.KeyExists(kMachine, policies + L"\\Windows NT\\SystemRestore"));
}

TEST(RegistryBackup, RestoreKeepsAKeyToRemoveThatHoldsOtherDataNow) {
    // The backup asks to remove a key on the way to the program's values; other programs'
    // data is in it now (a service installed since, policies of other parts of Windows).
    const Lines restore = {kHeader, L"", std::wstring(kSearchSection), L"\"Start\"=dword:00000004", L"", kEnd};
    const auto bytesWith = [&restore](const std::wstring& removal) {
        Lines lines = restore;
        lines.insert(lines.end() - 2, {removal, L""});
        std::u16string text;
        for (const std::wstring& line : lines) text += ToUtf16(line) + u"\r\n";
        std::vector<std::uint8_t> bytes{0xFF, 0xFE};
        const auto body = ToUtf16LeBytes(text);
        bytes.insert(bytes.end(), body.begin(), body.end());
        return bytes;
    };
    const struct {
        const char* what;
        std::wstring key;
    } cases[] = {
        {"a key that holds other values", L"SYSTEM\\CurrentControlSet\\services\\WSearch"},
        {"a key that holds another key", L"SOFTWARE\\Policies"},
        {"a key far above the values", L"SOFTWARE"},
    };
    ProgramRun alone({MachineProfile::Windows7, {}});
    const auto content = DecodeRegFile(bytesWith(L""));
    ASSERT_TRUE(content.has_value());
    ASSERT_FALSE(RestoreBackup(*content, alone.world.registry).refused);
    const Lines expected = testing::RegistryTreeLines(alone.world.registry, kMachine, L"");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramRun run({MachineProfile::Windows7, {}});
        const auto file = DecodeRegFile(bytesWith(L"[-HKEY_LOCAL_MACHINE\\" + c.key + L"]"));
        ASSERT_TRUE(file.has_value());
        const RestoreOutcome outcome = RestoreBackup(*file, run.world.registry);
        EXPECT_FALSE(outcome.refused);
        EXPECT_EQ(outcome.keptKeys, std::vector<std::wstring>{c.key});
        EXPECT_EQ(testing::RegistryTreeLines(run.world.registry, kMachine, L""), expected)
            << "the rest restored, the key left as it is";
    }
}

// ---- The file ----

constexpr wchar_t kProgramFolder[] = L"C:\\Program Files\\Quillmere";
constexpr wchar_t kBackupFolder[] = L"C:\\Program Files\\Quillmere\\Backups";

RegFileContent SmallBackup() {
    return {{L" a backup"}, {{L"HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\services\\SysMain", false,
                              {{L"Start", values::Dword(2)}}}},
            {}};
}

TEST(BackupFile, IsWrittenIntoAFolderBesideTheProgramAndFoundAgain) {
    platform::MemoryFileSystem files;
    files.AddDirectory(kProgramFolder);
    const std::wstring folder = BackupFolderOf(L"C:\\Program Files\\Quillmere\\quillmere.exe");
    ASSERT_EQ(folder, kBackupFolder);

    const std::wstring path = WriteBackupFile(files, folder, L"SSD-PC", {2026, 1, 2, 3, 4, 5}, SmallBackup());

    EXPECT_EQ(path, L"C:\\Program Files\\Quillmere\\Backups\\SSD-PC-2026-01-02-030405.reg");
    EXPECT_EQ(files.FileBytes(path), EncodeRegFile(SmallBackup()));
    const auto found = NewestBackup(files, folder, L"SSD-PC");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->path, path);
    EXPECT_EQ(DateAndTimeText(found->time), L"02.01.2026 03:04:05");
}

TEST(BackupFile, AFailedWriteNamesTheFileAndLeavesNothingBehind) {
    const std::wstring path = std::wstring(kBackupFolder) + L"\\SSD-PC-2026-12-16-093005.reg";
    const std::wstring notWritten = L"Не удалось сохранить резервную копию параметров в файл \"" + path + L"\": ";
    const std::wstring folderNotMade = notWritten + L"не удалось создать папку \"" + kBackupFolder + L"\"";
    struct Case {
        const char* what;
        void (*arrange)(platform::MemoryFileSystem& files);
        std::wstring message;
    };
    const Case cases[] = {
        {"a file has the folder's name",
         [](platform::MemoryFileSystem& files) { files.AddFile(kBackupFolder, {'x'}); }, folderNotMade},
        {"the program's folder is read-only",
         [](platform::MemoryFileSystem& files) { files.MakeDirectoryReadOnly(kProgramFolder); }, folderNotMade},
        {"the backup folder is read-only",
         [](platform::MemoryFileSystem& files) {
             files.AddDirectory(kBackupFolder);
             files.MakeDirectoryReadOnly(kBackupFolder);
         },
         notWritten + L"Access is denied."},
        {"the disk fills up", [](platform::MemoryFileSystem& files) { files.FailWritesAfter(16); },
         notWritten + L"There is not enough space on the disk."},
        {"the disk fills up over a backup of the same second",
         [](platform::MemoryFileSystem& files) {
             files.AddFile(std::wstring(kBackupFolder) + L"\\SSD-PC-2026-12-16-093005.reg", {'o', 'l', 'd'});
             files.FailWritesAfter(16);
         },
         notWritten + L"There is not enough space on the disk."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::MemoryFileSystem files;
        files.AddDirectory(kProgramFolder);
        c.arrange(files);
        const auto filesBefore = files.FilePaths();
        const auto oldBytes = files.FileBytes(path);

        std::wstring message;
        try {
            static_cast<void>(
                WriteBackupFile(files, kBackupFolder, L"SSD-PC", {2026, 12, 16, 9, 30, 5}, SmallBackup()));
        } catch (const AppError& error) {
            message = error.Message();
        }

        EXPECT_EQ(message, c.message);
        EXPECT_EQ(files.FilePaths(), filesBefore);
        EXPECT_EQ(files.FileBytes(path), oldBytes);
    }
}

TEST(BackupFile, TheNewestIsThisComputersLatestTimeInAName) {
    constexpr wchar_t kOlder[] = L"SSD-PC-2026-12-16-093005.reg";
    struct Case {
        const char* what;
        std::vector<std::wstring> names;  // besides kOlder
        std::wstring newest;
    };
    const Case cases[] = {
        {"the only one", {}, kOlder},
        {"by date and by time",
         {L"SSD-PC-2026-12-16-093004.reg", L"SSD-PC-2026-12-17-000000.reg", L"SSD-PC-2025-12-31-235959.reg"},
         L"SSD-PC-2026-12-17-000000.reg"},
        {"by the second", {L"SSD-PC-2026-12-16-093006.reg"}, L"SSD-PC-2026-12-16-093006.reg"},
        {"this computer's name in other letters", {L"ssd-pc-2027-01-01-000000.REG"}, L"ssd-pc-2027-01-01-000000.REG"},
        {"other computers",
         {L"OFFICE-2031-01-01-000000.reg", L"SSD-PC2-2031-01-01-000000.reg", L"SSD-PC-2-2031-01-01-000000.reg",
          L"SSD-2031-01-01-000000.reg"},
         kOlder},
        {"other extensions",
         {L"SSD-PC-2031-01-01-000000.txt", L"SSD-PC-2031-01-01-000000.reg.bak", L"SSD-PC-2031-01-01-000000.regx",
          L"SSD-PC-2031-01-01-000000"},
         kOlder},
        {"malformed times",
         {L"SSD-PC-2031-1-01-000000.reg", L"SSD-PC-2031-01-01-00000a.reg", L"SSD-PC-20310101-000000.reg",
          L"SSD-PC-2031-01-01-0000000.reg", L"SSD-PC-2031-01-01 000000.reg", L"SSD-PC-.reg",
          L"SSD-PC-2031-13-01-000000.reg", L"SSD-PC-2031-00-01-000000.reg", L"SSD-PC-2031-01-00-000000.reg",
          L"SSD-PC-2031-01-32-000000.reg",
          L"SSD-PC-2031-01-01-240000.reg", L"SSD-PC-2031-01-01-006000.reg", L"SSD-PC-2031-01-01-000060.reg"},
         kOlder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::MemoryFileSystem files;
        files.AddFile(std::wstring(kBackupFolder) + L"\\" + kOlder);
        for (const std::wstring& name : c.names) files.AddFile(std::wstring(kBackupFolder) + L"\\" + name);
        files.AddDirectory(std::wstring(kBackupFolder) + L"\\SSD-PC-2032-01-01-000000.reg");

        const auto found = NewestBackup(files, kBackupFolder, L"SSD-PC");

        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->path, std::wstring(kBackupFolder) + L"\\" + c.newest);
    }
}

TEST(BackupFile, NoneInAnEmptyOrMissingFolder) {
    platform::MemoryFileSystem files;
    files.AddDirectory(kProgramFolder);
    EXPECT_FALSE(NewestBackup(files, kBackupFolder, L"SSD-PC").has_value()) << "missing";
    files.AddDirectory(kBackupFolder);
    files.AddFile(std::wstring(kProgramFolder) + L"\\SSD-PC-2026-12-16-093005.reg");
    EXPECT_FALSE(NewestBackup(files, kBackupFolder, L"SSD-PC").has_value()) << "empty";
}

}  // namespace
}  // namespace quillmere::persistence
