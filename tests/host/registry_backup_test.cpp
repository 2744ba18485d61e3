/*
 * Tests the registry backup and its restore. ProgramRun seeds a sandbox machine and records the
 * whole HKEY_LOCAL_MACHINE tree and a RegistrySnapshot before opening the window, which runs
 * start-up. BackupBefore then plans an apply and builds the backup from that early snapshot for
 * the values the plan touches. The tests compare encoded files line by line, restore them and
 * compare the tree with the one recorded. They also check that files asking for more than the
 * program writes are refused with no write, and what a restore reports when keys are missing or
 * unreadable or a write fails. The AHCI driver's values are left out of new backups, and a restore
 * skips and names them.
 */
#include "persistence/registry_backup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "options/apply_plan.h"
#include "options/option_catalogue.h"
#include "options/registry_paths.h"
#include "platform/app_error.h"
#include "platform/registry_values.h"
#include "platform/text_encoding.h"
#include "support/machine_profiles.h"
#include "support/reg_file.h"
#include "support/reg_file_content_print.h"
#include "support/registry_contract.h"
#include "support/registry_tree.h"
#include "support/restore_outcome.h"

namespace quillmere::persistence {
namespace {

using testing::BackupValue;
using testing::RestoreBackup;
using testing::RestoreFailure;
using testing::RestoreOutcome;

using platform::RegistryRoot;
using platform::RegistryValue;
using testing::MachineProfile;
using testing::OptionEngineWorld;
using Lines = std::vector<std::wstring>;
namespace values = platform::registry_values;

// Every value these tests touch is under HKEY_LOCAL_MACHINE.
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
    // The profile is seeded first; valuesIn are written over it, replacing any value the profile
    // already set.
    MachineProfile profile;
    std::vector<ValueIn> valuesIn;
};

// What every installation of Windows has around the program's values and the sandbox's
// fixtures leave out: the keys above the values that may be missing.
void SeedWindowsKeys(platform::MemoryRegistryStore& registry) {
    // Writing a value makes every key on its path. CreateKey makes the policies key with no values
    // in it.
    registry.SetValue(kMachine, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion", L"ProgramFilesDir",
                      values::String(L"C:\\Program Files"));
    registry.CreateKey(kMachine, L"SOFTWARE\\Policies\\Microsoft\\Windows");
}

// A run of the program as start-up and the window make it: the machine, the snapshot taken
// before start-up's repairs, then the probe with them.
class ProgramRun {
public:
    // The order matters. The tree and the snapshot are taken after seeding but before OpenWindow,
    // because start-up's repairs write the registry. A snapshot taken later would record those
    // writes as the machine's original state, and the restore could not undo them.
    explicit ProgramRun(const Machine& machine) {
        testing::SeedProfile(world, machine.profile);
        SeedWindowsKeys(world.registry);
        for (const ValueIn& value : machine.valuesIn) {
            world.registry.SetValue(kMachine, value.key, value.name, value.data);
        }
        machineBefore = testing::RegistryTreeLines(world.registry, kMachine, L"");
        // The snapshot covers every value the program can change, so any later apply's touched
        // values can be looked up in it.
        snapshot = RegistrySnapshot::Take(world.registry, options::AllChangedValues());
        world.OpenWindow();
    }

    // The backup of an apply of these ticks, as it is written just before the apply.
    [[nodiscard]] RegFileContent BackupBefore(const options::OptionSet& wanted) {
        // The plan is made against the registry as start-up left it. Its touched values pick which
        // snapshot entries the backup holds, and Russian selects the language of the comment lines
        // below.
        const options::ApplyPlan plan =
            options::PlanApply(world.session, wanted, world.registry, world.shell.WindowsDirectory());
        return BackupContent(snapshot, world.registry, plan.changes.TouchedValues(), texts::Language::Russian);
    }

    // "Apply" with every open box ticked and every offered action armed; returns its backup.
    RegFileContent ApplyEverything() {
        // Actions are armed before the boxes are read, so that the plan includes them.
        testing::ArmOfferedActions(world);
        const options::OptionSet everything = testing::EveryOpenBox(world, true);
        // The backup is built before Apply, as the program writes it; Apply's result is not needed
        // here.
        RegFileContent backup = BackupBefore(everything);
        static_cast<void>(world.Apply(everything));
        return backup;
    }

    // The AHCI driver's values now, in the catalogue's order.
    [[nodiscard]] std::vector<std::optional<RegistryValue>> NeverRestoredValues() const {
        // Only rows flagged neverRestored are read, in table order. A missing value gives nullopt,
        // so the vector's length equals the number of flagged rows.
        std::vector<std::optional<RegistryValue>> found;
        for (const options::ChangedValueData& row : options::ChangedValueTable()) {
            if (row.neverRestored) found.push_back(world.Value(WithoutSeparator(row.value.key), row.value.name));
        }
        return found;
    }
    // Gives the AHCI driver's values what they held before start-up, as no restore does.
    void PutNeverRestoredValuesBack() {
        // For each flagged entry there are three cases. If the snapshot found a key missing on the
        // value's path, deleting the first such key also removes everything made under it since.
        // Otherwise the recorded data is written back, or the value is deleted if it did not
        // exist.
        for (const RegistrySnapshot::Entry& entry : snapshot.Entries()) {
            const auto* row = options::DataOfChangedValue(entry.key, entry.name);
            if (row == nullptr || !row->neverRestored) continue;
            if (!entry.firstMissingKey.Empty()) {
                world.registry.DeleteKey(kMachine, entry.firstMissingKey.Text());
            } else if (entry.data) {
                world.registry.SetValue(kMachine, entry.key.Text(), entry.name, *entry.data);
            } else {
                world.registry.DeleteValue(kMachine, entry.key.Text(), entry.name);
            }
        }
    }

    OptionEngineWorld world;
    Lines machineBefore;  // the whole HKEY_LOCAL_MACHINE before the program started
    RegistrySnapshot snapshot;

private:
    // Table keys may start with one backslash; world.Value takes the path without it.
    static std::wstring WithoutSeparator(std::wstring_view key) {
        return std::wstring(key.starts_with(L'\\') ? key.substr(1) : key);
    }
};

// Encodes the content to file bytes and splits them into lines, so tests compare exactly what a
// user's file holds.
Lines FileLines(const RegFileContent& content) { return testing::RegFileLines(EncodeRegFile(content)); }

// A key's line and one value's lines under it, as the program writes them.
Lines SectionWith(std::wstring_view key, std::wstring name, RegistryValue data) {
    // One key, not marked for removal, holding one value; both comment parts are empty.
    const RegFileContent content{
        {}, {{L"HKEY_LOCAL_MACHINE\\" + std::wstring(key), false, {{std::move(name), std::move(data)}}}}, {}};
    const Lines lines = FileLines(content);
    // The result starts at the section's own line, ready to be inserted into another file's lines.
    return Lines(lines.begin() + 2, lines.end() - 1);  // without the header and the blank lines
}

constexpr wchar_t kMemoryKey[] = L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management";
constexpr wchar_t kPrefetchKey[] =
    L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management\\PrefetchParameters";
constexpr wchar_t kLayoutKey[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\OptimalLayout";
constexpr wchar_t kSearchKey[] = L"SYSTEM\\CurrentControlSet\\services\\WSearch";
constexpr wchar_t kFileSystemKey[] = L"SYSTEM\\CurrentControlSet\\Control\\FileSystem";
constexpr wchar_t kStartOverrideKey[] = L"SYSTEM\\CurrentControlSet\\Services\\storahci\\StartOverride";

// ---- The backup's lines ----

constexpr wchar_t kHeader[] = L"Windows Registry Editor Version 5.00";
// The first comment line of every backup built with Language::Russian.
constexpr wchar_t kComment[] =
    L"; Резервная копия параметров реестра, которые изменила программа Quillmere, в том виде, в каком они были до "
    L"изменений. Чтобы вернуть их, дважды щёлкните этот файл или выберите в системном меню окна программы "
    L"«Восстановить параметры из резервной копии…».";
// The second comment line, about the AHCI preparation. It appears even in backups that touch no
// AHCI value, as LeavesOutWhatItCannotRead expects.
constexpr wchar_t kAhciComment[] =
    L"; Подготовку к режиму AHCI (драйверы msahci и storahci) копия не отменяет: запуск драйвера AHCI при "
    L"загрузке безвреден, пока контроллер работает в режиме IDE, а без него Windows в режиме AHCI не "
    L"загружается (синий экран INACCESSIBLE_BOOT_DEVICE, \"inaccessible boot device\").";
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
// A key line with a leading minus asks the restore to remove the key: it did not exist before
// start-up.
constexpr wchar_t kSystemRestoreKeysRemoved[] = L"[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Policies\\Microsoft\\Windows NT]";
constexpr wchar_t kOptimalLayoutRemoved[] =
    L"[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\OptimalLayout]";

// A machine and the exact lines its apply-everything backup must encode to.
struct ProfileBackup {
    Machine machine;
    Lines lines;
};

// Each profile sets HibernateEnabled and DisableDeleteNotify before start-up. A value line ending
// in =- means the value was missing before start-up and the restore removes it. A long hex(7) list
// is wrapped onto an indented continuation line after a trailing backslash. Each file ends with
// kEnd followed by an empty element, which comes from the final line break.
std::vector<ProfileBackup> EverythingAppliedCases() {
    return {
        // Trim on, both special actions offered: wmic removes the page file, msahci starts at
        // boot, which the backup never undoes.
        {{MachineProfile::Windows7,
          {{L"SYSTEM\\CurrentControlSet\\Control\\Power", L"HibernateEnabled", values::Dword(1)},
           {L"SYSTEM\\CurrentControlSet\\Control\\FileSystem", L"DisableDeleteNotify", values::Dword(0)}}},
         {
             kHeader,
             kComment,
             kAhciComment,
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
             kAhciComment,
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
        // emptied in the registry; AHCI through storahci, left out.
        {{MachineProfile::Windows11,
          {{L"SYSTEM\\CurrentControlSet\\Control\\Power", L"HibernateEnabled", values::Dword(1)},
           {L"SYSTEM\\CurrentControlSet\\Control\\FileSystem", L"DisableDeleteNotify", values::Dword(0)}}},
         {
             kHeader,
             kComment,
             kAhciComment,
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
             kSystemRestoreKeysRemoved,
             L"",
             kOptimalLayoutRemoved,
             L"",
             kEnd,
             L"",
         }},
    };
}

// Each profile gets its own fresh run; the trace names the profile that failed.
TEST(RegistryBackup, ApplyingEverythingBacksUpEachValueAsItWasBeforeStartUp) {
    for (const ProfileBackup& c : EverythingAppliedCases()) {
        SCOPED_TRACE(testing::ProfileName(c.machine.profile));
        ProgramRun run(c.machine);
        EXPECT_EQ(FileLines(run.ApplyEverything()), c.lines);
    }
}

// The value lines under a section's line; nullopt when the file has no such section.
std::optional<Lines> SectionOf(const Lines& file, std::wstring_view section) {
    // Finds the section line by exact text. Its value lines run up to the next blank line, so a
    // removed key's section, which has no value lines, gives an empty list rather than nullopt.
    const auto start = std::find(file.begin(), file.end(), section);
    if (start == file.end()) return std::nullopt;
    return Lines(start + 1, std::find(start + 1, file.end(), L""));
}

// Start-up repairs some values before the window opens. Because the snapshot was taken before
// that, the backup still holds the earlier data even when the apply keeps start-up's writes.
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
         kSysMainSection,
         L"\"Start\"=dword:00000002"},
        {"no page file: its clearing switched off",
         {MachineProfile::Windows81,
          {{L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management", L"ClearPageFileAtShutdown",
            values::Dword(1)}}},
         kMemorySection,
         L"\"ClearPageFileAtShutdown\"=dword:00000001"},
        {"no search service: its key made empty",
         {MachineProfile::WithoutServices, {}},
         L"[-HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\services\\WSearch]",
         L""},
        {"no defragmentation service: its key made empty",
         {MachineProfile::WithoutServices, {}},
         L"[-HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\services\\defragsvc]",
         L""},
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
            // A removal section must exist and hold no value lines.
            EXPECT_EQ(section, Lines{});
        } else {
            // The line may be anywhere within the section.
            EXPECT_NE(std::find(section->begin(), section->end(), c.line), section->end());
        }
    }
}

// ---- Restore ----

TEST(RegistryBackup, RestoreGivesBackTheMachineAsItWasBeforeStartUp) {
    // Each case applies everything, or applies everything and then clears every open box, and
    // restores the backup of the last apply. It then checks that the tree equals the one from
    // before start-up, once the AHCI values are put back by hand.
    struct Case {
        MachineProfile profile;
        bool secondApply;  // the backup of a second apply, which clears every open box
    };
    const Case cases[] = {
        {MachineProfile::Windows7, false},      {MachineProfile::Windows7, true},
        {MachineProfile::Windows81, false},     {MachineProfile::Windows11, false},
        {MachineProfile::Windows11, true},      {MachineProfile::WithoutServices, false},
        {MachineProfile::ServerEdition, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(testing::ProfileName(c.profile)) + (c.secondApply ? ", second apply" : ""));
        ProgramRun run({c.profile, {}});
        RegFileContent backup = run.ApplyEverything();
        // The second backup uses the same early snapshot, so it still records the machine before
        // start-up, not the first apply's result.
        if (c.secondApply) {
            const options::OptionSet nothing = testing::EveryOpenBox(run.world, false);
            backup = run.BackupBefore(nothing);
            static_cast<void>(run.world.Apply(nothing));
        }
        // Without a change to undo, the final equality would prove nothing about the restore.
        ASSERT_NE(testing::RegistryTreeLines(run.world.registry, kMachine, L""), run.machineBefore)
            << "the program changed the machine";

        // Read after the applies, so the check below shows that the restore left the AHCI values
        // as applied.
        const std::vector<std::optional<RegistryValue>> ahciApplied = run.NeverRestoredValues();

        // The content goes through encoding and decoding first, so a value the file format cannot
        // carry fails here rather than during the restore.
        const auto fromFile = DecodeRegFile(EncodeRegFile(backup));
        ASSERT_EQ(fromFile, backup);
        const RestoreOutcome outcome = RestoreBackup(*fromFile, run.world.loggedRegistry);
        EXPECT_FALSE(outcome.refused);
        EXPECT_TRUE(outcome.ChangedAnything());
        EXPECT_FALSE(outcome.failure.has_value());

        // Everything as before start-up, but the AHCI preparation, which stays as applied.
        EXPECT_EQ(run.NeverRestoredValues(), ahciApplied);
        // No restore writes these values back; they are reset by hand so that the rest of the tree
        // can be compared as a whole.
        run.PutNeverRestoredValuesBack();
        EXPECT_EQ(testing::RegistryTreeLines(run.world.registry, kMachine, L""), run.machineBefore);
    }
}

// Each case must be refused, either by decoding or by the restore, with no write and the tree
// unchanged. The allowed file alone is applied first, to show that refusals come from the added
// content.
TEST(RegistryBackup, RestoreRefusesAFileThatAsksMoreAndWritesNothing) {
    enum class Layout { Utf16WithMark, Utf16WithoutMark, Utf16BigEndian, Utf8 };
    struct Case {
        const char* what;
        Lines lines;
        Layout layout = Layout::Utf16WithMark;
    };
    // Accepted on its own; each case adds one thing too many or lays the file out otherwise.
    const Lines allowed = {kHeader, L"", std::wstring(kSearchSection), L"\"Start\"=dword:00000004", L"", kEnd};
    // Inserts before the last two lines, the blank line and kEnd, so the end marker stays last.
    // The six-line allowed file gets the new lines at index 4, right after its Start line and
    // blank line.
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
        // Data no run of the program, nor Windows before it, leaves in its values.
        {"a page-file list naming the registry's SAM hive",
         with(SectionWith(kMemoryKey, L"PagingFiles",
                          values::MultiString({L"C:\\Windows\\System32\\config\\SAM 16 16"})))},
        {"a page file in a folder",
         with(SectionWith(kMemoryKey, L"PagingFiles", values::MultiString({L"C:\\Temp\\pagefile.sys"})))},
        {"a page file with three sizes",
         with(SectionWith(kMemoryKey, L"PagingFiles", values::MultiString({L"C:\\pagefile.sys 1 2 3"})))},
        {"a second page file that is no page file",
         with(
             SectionWith(kMemoryKey, L"PagingFiles", values::MultiString({L"C:\\pagefile.sys", L"D:\\boot.ini 1 1"})))},
        {"the page-file list as REG_SZ",
         with(SectionWith(kMemoryKey, L"PagingFiles", values::String(L"C:\\pagefile.sys")))},
        {"a layout file on a share",
         with(SectionWith(kLayoutKey, L"LayoutFilePath", values::String(L"\\\\evil\\share\\x.ini")))},
        {"a layout file climbing out of the Windows folder",
         with(SectionWith(kLayoutKey, L"LayoutFilePath",
                          values::ExpandString(L"%SystemRoot%\\..\\Users\\Public\\x.ini")))},
        {"a layout file outside the Windows folder",
         with(SectionWith(kLayoutKey, L"LayoutFilePath", values::String(L"C:\\Users\\Public\\Layout.ini")))},
        {"EnablePrefetcher as REG_SZ", with(SectionWith(kPrefetchKey, L"EnablePrefetcher", values::String(L"0")))},
        {"EnablePrefetcher of 4", with(SectionWith(kPrefetchKey, L"EnablePrefetcher", values::Dword(4)))},
        {"a REG_DWORD of 8 bytes",
         with(SectionWith(kPrefetchKey, L"EnableSuperfetch",
                          values::Raw(platform::registry_type::kDword, {3, 0, 0, 0, 0, 0, 0, 0})))},
        {"a REG_QWORD where a REG_DWORD belongs",
         with(SectionWith(kMemoryKey, L"ClearPageFileAtShutdown", values::Qword(0)))},
        {"a service's Start of 7", with(SectionWith(kSearchKey, L"Start", values::Dword(7)))},
        {"a switch of -1", with(SectionWith(L"SOFTWARE\\Policies\\Microsoft\\Windows NT\\SystemRestore", L"DisableSR",
                                            values::Dword(0xFFFF'FFFF)))},
        {"NtfsMemoryUsage of 3",
         with(SectionWith(L"SYSTEM\\CurrentControlSet\\Control\\FileSystem", L"NtfsMemoryUsage", values::Dword(3)))},
        {"boot defragmentation as \"Yes\"",
         with(SectionWith(L"SOFTWARE\\Microsoft\\Dfrg\\BootOptimizeFunction", L"Enable", values::String(L"Yes")))},
        // Never written back, still checked: a file that holds such data is not the program's.
        {"the AHCI driver's StartOverride as text", with(SectionWith(kStartOverrideKey, L"0", values::String(L"0")))},
        {"the AHCI driver's StartOverride of 7", with(SectionWith(kStartOverrideKey, L"0", values::Dword(7)))},
    };

    // Each line, the last included, is followed by CR LF. The marked layout writes FF FE and falls
    // through to append the same little-endian body the unmarked layout writes. Big-endian writes
    // FE FF and then each unit high byte first. UTF-8 has no byte-order mark.
    const auto bytesOf = [](const Case& c) {
        std::u16string text;
        for (const std::wstring& line : c.lines) text += ToUtf16(line) + u"\r\n";
        std::vector<std::uint8_t> bytes;
        switch (c.layout) {
        case Layout::Utf16WithMark: bytes = {0xFF, 0xFE}; [[fallthrough]];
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
        // True only when decoding succeeds and the restore does not refuse; a case passes
        // whichever of the two rejects it.
        const auto content = DecodeRegFile(bytes);
        return content && !RestoreBackup(*content, registry).refused;
    };

    {
        // A positive control: the allowed file sets WSearch Start to 4 through the same helpers.
        ProgramRun run({MachineProfile::Windows7, {}});
        ASSERT_TRUE(restoreFile(bytesOf({"allowed", allowed}), run.world.registry));
        EXPECT_EQ(run.world.Dword(L"SYSTEM\\CurrentControlSet\\services\\WSearch", L"Start"), 4u);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramRun run({MachineProfile::Windows7, {}});
        const Lines machine = testing::RegistryTreeLines(run.world.registry, kMachine, L"");
        // Counters are reset after setup, so only the restore's writes are counted.
        run.world.registry.ResetCounters();

        EXPECT_FALSE(restoreFile(bytesOf(c), run.world.registry));

        // No write at all means the whole file is checked before anything is written, not stopped
        // part way.
        EXPECT_EQ(run.world.registry.Counters().writes, 0u);
        EXPECT_EQ(testing::RegistryTreeLines(run.world.registry, kMachine, L""), machine);
    }
}

// EnablePrefetcher exists but cannot be queried, and BootOptimizeFunction cannot be opened. Both
// are left out: the file neither states their data nor asks to remove them. OptimalLayout is
// genuinely missing, so its key removal is written.
TEST(RegistryBackup, LeavesOutWhatItCannotRead) {
    // Denied to the program, a value or a key is there all the same: the backup neither
    // removes it nor claims its data.
    const std::wstring prefetch =
        L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management\\PrefetchParameters";
    const std::wstring bootOptimize = L"SOFTWARE\\Microsoft\\Dfrg\\BootOptimizeFunction";
    const std::wstring optimalLayout = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\OptimalLayout";
    platform::MemoryRegistryStore registry;
    registry.SetValue(kMachine, prefetch, L"EnableSuperfetch", values::Dword(3));
    registry.SetValue(kMachine, prefetch, L"EnablePrefetcher", values::Dword(3));
    registry.FailQueries(kMachine, prefetch, L"EnablePrefetcher");
    registry.SetValue(kMachine, bootOptimize, L"Enable", values::Dword(1));
    registry.DenyOpen(kMachine, bootOptimize);
    // With CurrentVersion present, the first missing key on the path is OptimalLayout itself, and
    // that is the key the backup asks to remove.
    registry.CreateKey(kMachine, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion");

    const std::vector<options::ValueRef> values = {{prefetch, L"EnableSuperfetch"},
                                                   {prefetch, L"EnablePrefetcher"},
                                                   {bootOptimize, L"Enable"},
                                                   {optimalLayout, L"EnableAutoLayout"}};
    const RegistrySnapshot snapshot = RegistrySnapshot::Take(registry, values);
    EXPECT_EQ(FileLines(BackupContent(snapshot, registry, values, texts::Language::Russian)),
              (Lines{kHeader, kComment, kAhciComment, L"", L"[HKEY_LOCAL_MACHINE\\" + prefetch + L"]",
                     L"\"EnableSuperfetch\"=dword:00000003", L"", kOptimalLayoutRemoved, L"", kEnd, L""}));
}

// The file asks to remove Policies\Microsoft, but a subkey cannot be opened, so its contents
// cannot be checked. The restore keeps the key, names it in keptKeys, and the value below it
// survives.
TEST(RegistryBackup, RestoreKeepsAKeyWithAKeyItCannotRead) {
    const std::wstring policies = L"SOFTWARE\\Policies\\Microsoft";
    platform::MemoryRegistryStore registry;
    registry.SetValue(kMachine, policies + L"\\Windows NT\\SystemRestore", L"DisableSR", values::Dword(1));
    registry.DenyOpen(kMachine, policies + L"\\Windows NT");
    // The closing comment is kEnd's text after the semicolon; it marks the backup as complete.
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
    // Builds a UTF-16LE file with its byte-order mark. The removal line and a blank line go before
    // the final blank line and kEnd. An empty removal just adds two blank lines, which gives the
    // baseline.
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
    // The baseline is restored without any removal. Each case must reach the same tree, showing
    // that the removal was skipped while the WSearch Start value was still written.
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
        // The kept key is named by its path without the root.
        EXPECT_EQ(outcome.keptKeys, std::vector<std::wstring>{c.key});
        EXPECT_EQ(testing::RegistryTreeLines(run.world.registry, kMachine, L""), expected)
            << "the rest restored, the key left as it is";
    }
}

// ---- The AHCI driver's values ----

constexpr wchar_t kMsahciKey[] = L"SYSTEM\\CurrentControlSet\\services\\msahci";
constexpr wchar_t kStorahciKey[] = L"SYSTEM\\CurrentControlSet\\Services\\storahci";

// A whole backup from these sections, with its last line.
RegFileContent BackupOf(std::vector<RegFileKey> keys) { return {{}, std::move(keys), {L" Конец резервной копии."}}; }

// A section under HKEY_LOCAL_MACHINE that is not marked for removal.
RegFileKey Section(std::wstring_view key, std::vector<RegFileValue> values) {
    return {L"HKEY_LOCAL_MACHINE\\" + std::wstring(key), false, std::move(values)};
}

TEST(RegistryBackup, LeavesOutTheAhciDriversValuesEvenWhenTheyDiffer) {
    // The driver set to start at boot by this run, the StartOverride key made by it, and a
    // value of another option changed alongside.
    platform::MemoryRegistryStore registry;
    // The snapshot below records the drivers as set up for IDE. StartOverride does not exist yet,
    // so its entry records the key as missing.
    registry.SetValue(kMachine, kMsahciKey, L"Start", values::Dword(3));
    registry.SetValue(kMachine, kStorahciKey, L"ErrorControl", values::Dword(3));
    registry.SetValue(kMachine, kSearchKey, L"Start", values::Dword(2));
    const std::vector<options::ValueRef> changed = {{options::paths::kMsahciServiceKey, L"Start"},
                                                    {options::paths::kStorahciServiceKey, L"ErrorControl"},
                                                    {options::paths::kStorahciStartOverrideKey, L"0"},
                                                    {kSearchKey, L"Start"}};
    const RegistrySnapshot snapshot = RegistrySnapshot::Take(registry, changed);
    // Every value changes after the snapshot, including the StartOverride key made now.
    registry.SetValue(kMachine, kMsahciKey, L"Start", values::Dword(0));
    registry.SetValue(kMachine, kStorahciKey, L"ErrorControl", values::Dword(0));
    registry.SetValue(kMachine, kStartOverrideKey, L"0", values::Dword(0));
    registry.SetValue(kMachine, kSearchKey, L"Start", values::Dword(4));

    // The empty list still yields the WSearch line, because its data differs from the snapshot. So
    // a value changed before this apply is backed up even when this apply does not touch it, while
    // the AHCI values are left out both times.
    for (const auto& applyChanges : {changed, std::vector<options::ValueRef>{}}) {
        SCOPED_TRACE(applyChanges.empty() ? "changed before this apply" : "changed by this apply");
        EXPECT_EQ(
            FileLines(BackupContent(snapshot, registry, applyChanges, texts::Language::Russian)),
            (Lines{kHeader, kComment, kAhciComment, L"", kSearchSection, L"\"Start\"=dword:00000002", L"", kEnd, L""}));
    }
}

TEST(RegistryBackup, RestoreOfAnOlderBackupSkipsTheAhciDriversValuesAndNamesThem) {
    // Written before they were left out: the driver's start types from before the switch.
    const RegFileContent older = BackupOf({
        Section(kSearchKey, {{L"Start", values::Dword(2)}}),
        Section(kMsahciKey, {{L"Start", values::Dword(3)}}),
        Section(kStorahciKey, {{L"ErrorControl", values::Dword(3)}}),
        Section(kStartOverrideKey, {{L"0", values::Dword(3)}}),
        {L"HKEY_LOCAL_MACHINE\\" + std::wstring(kStartOverrideKey), true, {}},
    });
    platform::MemoryRegistryStore registry;
    registry.SetValue(kMachine, kSearchKey, L"Start", values::Dword(4));
    registry.SetValue(kMachine, kMsahciKey, L"Start", values::Dword(0));
    registry.SetValue(kMachine, kStorahciKey, L"ErrorControl", values::Dword(0));
    registry.SetValue(kMachine, kStartOverrideKey, L"0", values::Dword(0));
    // Counters are reset after setup, so the single write counted below is the restore's.
    registry.ResetCounters();

    const RestoreOutcome outcome = RestoreBackup(older, registry);

    EXPECT_FALSE(outcome.refused);
    EXPECT_EQ(outcome.written, (std::vector<BackupValue>{{kSearchKey, L"Start"}}));
    EXPECT_EQ(
        outcome.neverRestored,
        (std::vector<BackupValue>{{kMsahciKey, L"Start"}, {kStorahciKey, L"ErrorControl"}, {kStartOverrideKey, L"0"}}));
    EXPECT_EQ(outcome.keptKeys, std::vector<std::wstring>{kStartOverrideKey}) << "it holds the driver's value";
    EXPECT_EQ(registry.Counters().writes, 1u);
    EXPECT_EQ(registry.GetValue(kMachine, kSearchKey, L"Start"), values::Dword(2));
    EXPECT_EQ(registry.GetValue(kMachine, kMsahciKey, L"Start"), values::Dword(0));
    EXPECT_EQ(registry.GetValue(kMachine, kStorahciKey, L"ErrorControl"), values::Dword(0));
    EXPECT_EQ(registry.GetValue(kMachine, kStartOverrideKey, L"0"), values::Dword(0));
}

// ---- What a restore writes ----

TEST(RegistryBackup, RestoreMakesNoKeyAndNamesTheValuesWhoseKeyIsGone) {
    struct Case {
        const char* what;
        RegFileValue value;
        std::wstring key;
    };
    const Case cases[] = {
        {"a service removed since", {L"Start", values::Dword(2)}, kSearchKey},
        {"a policy key removed since",
         {L"DisableSR", values::Dword(0)},
         L"SOFTWARE\\Policies\\Microsoft\\Windows NT\\SystemRestore"},
        {"a removal in a key removed since", {L"EnableAutoLayout", std::nullopt}, kLayoutKey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::MemoryRegistryStore registry;
        registry.SetValue(kMachine, kPrefetchKey, L"EnablePrefetcher", values::Dword(0));
        // The parents of the case keys exist, so the case key itself is the only one missing.
        registry.CreateKey(kMachine, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion");
        registry.CreateKey(kMachine, L"SOFTWARE\\Policies\\Microsoft");
        const Lines before = testing::RegistryTreeLines(registry, kMachine, L"");

        const RestoreOutcome outcome = RestoreBackup(
            BackupOf({Section(c.key, {c.value}), Section(kPrefetchKey, {{L"EnablePrefetcher", values::Dword(3)}})}),
            registry);

        EXPECT_FALSE(outcome.refused);
        EXPECT_EQ(outcome.keyMissing, (std::vector<BackupValue>{{c.key, c.value.name}}));
        EXPECT_EQ(outcome.written, (std::vector<BackupValue>{{kPrefetchKey, L"EnablePrefetcher"}}))
            << "the rest goes on";
        EXPECT_FALSE(registry.KeyExists(kMachine, c.key));
        // Undoes the one intended write, so that comparing the tree with before checks that no key
        // was created.
        registry.SetValue(kMachine, kPrefetchKey, L"EnablePrefetcher", values::Dword(0));
        EXPECT_EQ(testing::RegistryTreeLines(registry, kMachine, L""), before);
    }
}

TEST(RegistryBackup, RestoreWritesOnlyWhatDiffersAndSaysWhenNothingDid) {
    ProgramRun run({MachineProfile::Windows7, {}});
    const RegFileContent backup = run.ApplyEverything();
    // The first restore undoes the apply, so it must change something and must not fail.
    const RestoreOutcome first = RestoreBackup(backup, run.world.registry);
    ASSERT_TRUE(first.ChangedAnything());
    ASSERT_FALSE(first.failure.has_value());

    // Again: the registry already holds the backup's data.
    run.world.registry.ResetCounters();
    // The registry already holds the backup's data, so the restore compares and writes nothing.
    const RestoreOutcome again = RestoreBackup(backup, run.world.registry);
    EXPECT_FALSE(again.refused);
    EXPECT_FALSE(again.ChangedAnything());
    EXPECT_TRUE(again.written.empty());
    EXPECT_TRUE(again.removedKeys.empty());
    EXPECT_EQ(run.world.registry.Counters().writes, 0u);

    // One value changed since: only that one is written.
    run.world.registry.SetValue(kMachine, kPrefetchKey, L"EnablePrefetcher", values::Dword(0));
    run.world.registry.ResetCounters();
    const RestoreOutcome one = RestoreBackup(backup, run.world.registry);
    EXPECT_EQ(one.written, (std::vector<BackupValue>{{kPrefetchKey, L"EnablePrefetcher"}}));
    EXPECT_EQ(run.world.registry.Counters().writes, 1u);
    EXPECT_EQ(run.world.Dword(kPrefetchKey, L"EnablePrefetcher"), 3u);
}

// In file order the backup holds: Prefetch, two memory values, WSearch Start, the NtfsMemoryUsage
// removal, then the OptimalLayout key removal. Denying writes to one key makes the restore stop at
// its first entry there. Entries before it are reported written, that entry is the failure, and
// the rest are not tried. A key removal is named with an empty value name.
TEST(RegistryBackup, ARestoreStoppedByAFailedWriteTellsWhatWasWrittenAndWhatNot) {
    const RegFileContent backup = BackupOf({
        Section(kPrefetchKey, {{L"EnablePrefetcher", values::Dword(3)}}),
        Section(kMemoryKey, {{L"DisablePagingExecutive", values::Dword(0)}, {L"LargeSystemCache", values::Dword(0)}}),
        Section(kSearchKey, {{L"Start", values::Dword(2)}}),
        Section(kFileSystemKey, {{L"NtfsMemoryUsage", std::nullopt}}),
        {L"HKEY_LOCAL_MACHINE\\" + std::wstring(kLayoutKey), true, {}},
    });
    struct Case {
        const char* what;
        std::wstring deniedKey;
        std::vector<BackupValue> written;
        RestoreFailure failure;
        std::vector<BackupValue> notTried;
    };
    const Case cases[] = {
        {"a value's write",
         kMemoryKey,
         {{kPrefetchKey, L"EnablePrefetcher"}},
         {{kMemoryKey, L"DisablePagingExecutive"}, L"Failed to set data for 'DisablePagingExecutive'"},
         {{kMemoryKey, L"LargeSystemCache"},
          {kSearchKey, L"Start"},
          {kFileSystemKey, L"NtfsMemoryUsage"},
          {kLayoutKey, L""}}},
        {"a value's removal",
         kFileSystemKey,
         {{kPrefetchKey, L"EnablePrefetcher"},
          {kMemoryKey, L"DisablePagingExecutive"},
          {kMemoryKey, L"LargeSystemCache"},
          {kSearchKey, L"Start"}},
         {{kFileSystemKey, L"NtfsMemoryUsage"}, L"Failed to delete value 'NtfsMemoryUsage'"},
         {{kLayoutKey, L""}}},
        {"a key's removal",
         kLayoutKey,
         {{kPrefetchKey, L"EnablePrefetcher"},
          {kMemoryKey, L"DisablePagingExecutive"},
          {kMemoryKey, L"LargeSystemCache"},
          {kSearchKey, L"Start"},
          {kFileSystemKey, L"NtfsMemoryUsage"}},
         {{kLayoutKey, L""}, L"Failed to delete key '" + std::wstring(kLayoutKey) + L"'"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::MemoryRegistryStore registry;
        registry.SetValue(kMachine, kPrefetchKey, L"EnablePrefetcher", values::Dword(0));
        registry.SetValue(kMachine, kMemoryKey, L"DisablePagingExecutive", values::Dword(1));
        registry.SetValue(kMachine, kMemoryKey, L"LargeSystemCache", values::Dword(1));
        registry.SetValue(kMachine, kSearchKey, L"Start", values::Dword(4));
        registry.SetValue(kMachine, kFileSystemKey, L"NtfsMemoryUsage", values::Dword(2));
        registry.SetValue(kMachine, kLayoutKey, L"EnableAutoLayout", values::Dword(0));
        // The denied key changes per case, which moves the stopping point. For example, denying
        // Memory Management stops at DisablePagingExecutive after one value has been written.
        registry.DenyWrites(kMachine, c.deniedKey);

        RestoreOutcome outcome;
        // A failed write is reported in the outcome, not thrown.
        ASSERT_NO_THROW(outcome = RestoreBackup(backup, registry));

        EXPECT_FALSE(outcome.refused);
        EXPECT_EQ(outcome.written, c.written);
        ASSERT_TRUE(outcome.failure.has_value());
        EXPECT_EQ(outcome.failure->value, c.failure.value);
        EXPECT_EQ(outcome.failure->message, c.failure.message);
        EXPECT_EQ(outcome.notTried, c.notTried);
        // What was written stays written; what was not tried is as it was.
        EXPECT_EQ(registry.GetValue(kMachine, kPrefetchKey, L"EnablePrefetcher"), values::Dword(3));
        const auto wasWritten = [&c](const BackupValue& value) {
            return std::find(c.written.begin(), c.written.end(), value) != c.written.end();
        };
        // WSearch Start is 2 if it was written and still the 4 set up if not.
        EXPECT_EQ(registry.GetValue(kMachine, kSearchKey, L"Start"),
                  values::Dword(wasWritten({kSearchKey, L"Start"}) ? 2 : 4));
        // NtfsMemoryUsage is gone only when its removal is listed as written.
        EXPECT_EQ(registry.GetValue(kMachine, kFileSystemKey, L"NtfsMemoryUsage").has_value(),
                  !wasWritten({kFileSystemKey, L"NtfsMemoryUsage"}));
        // The layout key remains in every case: it is not tried in the first two and its removal
        // is denied in the third.
        EXPECT_TRUE(registry.KeyExists(kMachine, kLayoutKey));
    }
}

}  // namespace
}  // namespace quillmere::persistence
