/*
 * Tests the step that applies a set of ticked options to a fake Windows 7 machine, held by
 * OptionEngineWorld. The world is seeded and its window opened before each apply, because opening
 * fills `session.facts`. Most tests compare the ordered timeline of started commands and registry
 * writes against an expected list, then check the ApplyReport and what the session holds
 * afterwards: `applied`, `facts`, the restart question, link states and exit commands. Tests that
 * need other seeding, such as a server edition, another Windows version or a missing wmic, build
 * their own world. Failure tests check the AppError message, that earlier writes are undone and
 * that the session keeps its earlier state.
 */
#include "options/apply_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "options/registry_paths.h"
#include "platform/app_error.h"
#include "platform/registry_values.h"
#include "support/option_engine_fixture.h"

namespace quillmere::options {
namespace {

using platform::RegistryRoot;
using testing::OptionEngineWorld;
using testing::SetNote;
using testing::Started;
namespace values = platform::registry_values;

// The rows from the search service on, for the window of a Windows 7 PC left as probed
// (boot-optimise value present, no layout or system-restore value, hibernation on).
std::vector<std::wstring> UnchangedRowsTimeline() {
    // Order of the rows: hibernation command, search service, boot-optimise value, memory values,
    // SysMain config, prefetch values, file-system values, defragmenter service, page-file
    // clearing. No layout or system-restore row appears, because their values are missing and
    // their boxes are unticked.
    return {
        Started(L"/c powercfg /h on"),
        SetNote(paths::kSearchServiceKey, L"Start", 2),
        SetNote(paths::kBootOptimizeKey, L"Enable", L"Y"),
        SetNote(paths::kMemoryManagementKey, L"LargeSystemCache", 0),
        SetNote(paths::kMemoryManagementKey, L"DisablePagingExecutive", 0),
        Started(L"/c sc config SysMain start= auto"),
        SetNote(paths::kPrefetchParametersKey, L"EnableSuperfetch", 3),
        SetNote(paths::kPrefetchParametersKey, L"EnablePrefetcher", 3),
        SetNote(paths::kFileSystemKey, L"NtfsDisable8dot3NameCreation", 2),
        SetNote(paths::kFileSystemKey, L"NtfsMemoryUsage", 0),
        Started(L"/c sc config defragsvc start= demand"),
        SetNote(paths::kMemoryManagementKey, L"ClearPageFileAtShutdown", 0),
    };
}

class ApplyTest : public ::testing::Test {
protected:
    // Seeding must come before OpenWindow, since opening reads the seeded machine into
    // `world.session`.
    void SetUp() override {
        world.SeedWindows7();
        world.OpenWindow();
    }

    // The failure an apply raises; empty when it did not fail.
    std::wstring FailureOfApply(const OptionSet& wanted) {
        // Only AppError is caught; any other exception escapes and fails the test. The report of a
        // successful apply is discarded, and an empty string means success.
        try {
            static_cast<void>(world.Apply(wanted));
        } catch (const AppError& error) {
            return error.Message();
        }
        return {};
    }

    // Ticks each id in kAllOptions, so `applied` can be compared with it after a full apply.
    static OptionSet Everything() {
        OptionSet all;
        for (const OptionId id : kAllOptions) all.Set(id, true);
        return all;
    }

    OptionEngineWorld world;
};

TEST_F(ApplyTest, WithoutChangesItStillWritesEveryRowAndReportsNoChange) {
    // Applying the ticks as they already stand still rewrites each row with its probed value, yet
    // reports nothing changed.
    const ApplyReport report = world.Apply(world.Ticks());
    EXPECT_FALSE(report.ChangedAnything());
    EXPECT_EQ(world.Timeline(), UnchangedRowsTimeline());
    EXPECT_FALSE(RestartQuestionWanted(world.session));
    // With nothing changed, SysMain is still to be restarted on exit and no restart is asked for.
    EXPECT_TRUE(world.session.restartSysMainOnExit);
    EXPECT_TRUE(DefragmenterLinkEnabled(world.session));
}

TEST_F(ApplyTest, EveryTickedOptionInOrder) {
    // A LayoutFilePath value and a Layout.ini file are planted so that the layout row has a value
    // to delete and a file to remove.
    world.SetDword(paths::kOptimalLayoutKey, L"LayoutFilePath", 1);
    world.files.AddFile(L"C:\\Windows\\Prefetch\\Layout.ini");

    const ApplyReport report = world.Apply(Everything());

    EXPECT_TRUE(report.ChangedAnything());
    // SysMain is stopped before EnableSuperfetch is written and disabled after it; defragsvc is
    // stopped and then disabled. The ticked KeepPageFileAtShutdown box writes
    // ClearPageFileAtShutdown 0.
    EXPECT_EQ(world.Timeline(), (std::vector<std::wstring>{
                                    Started(L"/c powercfg /h off"),
                                    SetNote(paths::kSearchServiceKey, L"Start", 4),
                                    SetNote(paths::kOptimalLayoutKey, L"EnableAutoLayout", 0),
                                    testing::DeleteNote(paths::kOptimalLayoutKey, L"LayoutFilePath"),
                                    SetNote(paths::kBootOptimizeKey, L"Enable", L"N"),
                                    SetNote(paths::kMemoryManagementKey, L"LargeSystemCache", 1),
                                    SetNote(paths::kMemoryManagementKey, L"DisablePagingExecutive", 1),
                                    Started(L"/c sc stop SysMain"),
                                    SetNote(paths::kPrefetchParametersKey, L"EnableSuperfetch", 0),
                                    Started(L"/c sc config SysMain start= disabled"),
                                    SetNote(paths::kPrefetchParametersKey, L"EnablePrefetcher", 0),
                                    SetNote(paths::kSystemRestorePolicyKey, L"DisableSR", 1),
                                    SetNote(paths::kFileSystemKey, L"NtfsDisable8dot3NameCreation", 1),
                                    SetNote(paths::kFileSystemKey, L"NtfsMemoryUsage", 2),
                                    Started(L"/c sc stop defragsvc"),
                                    Started(L"/c sc config defragsvc start= disabled"),
                                    SetNote(paths::kMemoryManagementKey, L"ClearPageFileAtShutdown", 0),
                                }));
    EXPECT_FALSE(world.files.HasFile(L"C:\\Windows\\Prefetch\\Layout.ini"));
    EXPECT_FALSE(DefragmenterLinkEnabled(world.session));
    EXPECT_FALSE(world.session.restartSysMainOnExit);
    EXPECT_TRUE(RestartQuestionWanted(world.session));
    // After a successful apply the session records the wanted set as applied.
    EXPECT_EQ(world.session.applied, Everything());
}

TEST_F(ApplyTest, OneSuperfetchChangeFromTickToRestart) {
    // TicksWith flips one box from the current ticks, so only that option differs.
    const ApplyReport report = world.Apply(world.TicksWith(OptionId::DisableSuperfetch, true));
    EXPECT_TRUE(report.ChangedAnything());
    EXPECT_EQ(report.changed, OptionSet{OptionId::DisableSuperfetch});
    EXPECT_TRUE(RestartQuestionWanted(world.session));
    // Disabling superfetch cancels the SysMain restart on exit and asks for a restart.
    EXPECT_FALSE(world.session.restartSysMainOnExit);
    EXPECT_EQ(world.Dword(paths::kPrefetchParametersKey, L"EnableSuperfetch"), 0u);
}

TEST_F(ApplyTest, TrimIsOnlyEverSwitchedOn) {
    struct Case {
        const char* name;
        bool trimEnabled;
        bool ticked;
        bool switches;
    };
    // Only the "off, ticked" case switches TRIM on. Ticking when it is already on runs nothing,
    // and unticking never switches it off.
    for (const Case c : {Case{"off, ticked", false, true, true}, Case{"on, ticked", true, true, false},
                         Case{"off, unticked", false, false, false}, Case{"on, unticked", true, false, false}}) {
        OptionEngineWorld other;
        other.SeedWindows7();
        // The fake fsutil query answer must be set before OpenWindow probes TRIM.
        other.AnswerTrimQuery(c.trimEnabled ? "DisableDeleteNotify = 0\r\n" : "DisableDeleteNotify = 1\r\n");
        other.OpenWindow();
        const ApplyReport report = other.Apply(other.TicksWith(OptionId::EnableTrim, c.ticked));
        const auto commands = other.Commands();
        ASSERT_FALSE(commands.empty());
        // When the fsutil command runs, it is the first command, before powercfg.
        EXPECT_EQ(commands.front() == Started(L"/c fsutil behavior set disabledeletenotify 0"), c.switches) << c.name;
        // After switching, facts report TRIM on. Otherwise they keep the probed state.
        EXPECT_EQ(other.session.facts.trimEnabled, c.switches || c.trimEnabled) << c.name;
        EXPECT_EQ(report.ChangedAnything(), c.switches) << c.name;
        EXPECT_EQ(RestartQuestionWanted(other.session), c.switches) << c.name;
    }
}

TEST_F(ApplyTest, TickedBoxesWhoseValueIsMissingCountAndGetWritten) {
    // Both of these values are missing in the Windows 7 seed, so ticking them is a change even
    // though no old value is overwritten.
    OptionSet wanted = world.TicksWith(OptionId::DisableLayoutIni, true);
    wanted.Set(OptionId::DisableSystemRestore, true);
    world.files.AddFile(L"C:\\Windows\\Prefetch\\Layout.ini");

    const ApplyReport report = world.Apply(wanted);

    EXPECT_TRUE(report.ChangedAnything());
    // Writing a missing value marks it as present in the facts.
    EXPECT_TRUE(world.session.facts.valuesPresent.Contains(OptionId::DisableLayoutIni));
    EXPECT_TRUE(world.session.facts.valuesPresent.Contains(OptionId::DisableSystemRestore));
    EXPECT_EQ(world.Dword(paths::kOptimalLayoutKey, L"EnableAutoLayout"), 0u);
    EXPECT_EQ(world.Dword(paths::kSystemRestorePolicyKey, L"DisableSR"), 1u);
    EXPECT_FALSE(world.files.HasFile(L"C:\\Windows\\Prefetch\\Layout.ini"));
}

TEST_F(ApplyTest, UntickedBoxesWhoseValueIsMissingWriteNothing) {
    // The boot-optimise value is removed and the session is made to agree, as if it had been
    // probed missing and left unticked.
    world.registry.DeleteValue(RegistryRoot::LocalMachine, paths::kBootOptimizeKey, L"Enable");
    world.session.facts.valuesPresent.Set(OptionId::DisableBootDefrag, false);
    world.session.applied.Set(OptionId::DisableBootDefrag, false);
    world.files.AddFile(L"C:\\Windows\\Prefetch\\Layout.ini");

    // Unticked boxes with missing values create no value and leave Layout.ini in place, while rows
    // with values are still written.
    const ApplyReport report = world.Apply(world.Ticks());

    EXPECT_FALSE(report.ChangedAnything());
    EXPECT_FALSE(world.session.facts.valuesPresent.Contains(OptionId::DisableLayoutIni));
    EXPECT_FALSE(world.Value(paths::kOptimalLayoutKey, L"EnableAutoLayout").has_value());
    EXPECT_FALSE(world.Value(paths::kBootOptimizeKey, L"Enable").has_value());
    EXPECT_TRUE(world.files.HasFile(L"C:\\Windows\\Prefetch\\Layout.ini"));
    EXPECT_EQ(world.Dword(paths::kMemoryManagementKey, L"LargeSystemCache"), 0u) << "the other rows were written";
}

// Both a locked box and a server edition must keep DisableSystemRestore untouched, so each case
// gets a fresh world.
TEST_F(ApplyTest, LockedOrServerSystemProtectionIsNeverWritten) {
    for (const bool server : {false, true}) {
        SCOPED_TRACE(server ? "server edition" : "locked box");
        OptionEngineWorld other;
        other.SeedWindows7();
        other.serverEdition = server;
        other.OpenWindow();
        other.session.facts.locked.Set(OptionId::DisableSystemRestore, true);
        // Even with the box marked applied, the DisableSR value stays absent. The rows after it
        // still run.
        other.session.applied.Set(OptionId::DisableSystemRestore, true);
        static_cast<void>(other.Apply(other.Ticks()));
        EXPECT_FALSE(other.session.facts.valuesPresent.Contains(OptionId::DisableSystemRestore));
        EXPECT_FALSE(other.Value(paths::kSystemRestorePolicyKey, L"DisableSR").has_value());
        EXPECT_EQ(other.Dword(paths::kFileSystemKey, L"NtfsMemoryUsage"), 0u) << "the rows after it ran";
    }
}

TEST_F(ApplyTest, SkipsLockedServiceAndPageFileBoxes) {
    // Locking a box skips its commands and writes entirely, which the substring checks below
    // confirm for each entry.
    for (const OptionId id :
         {OptionId::DisableSearchIndexing, OptionId::DisableDefragService, OptionId::KeepPageFileAtShutdown}) {
        world.session.facts.locked.Set(id, true);
        world.session.applied.Set(id, true);
    }
    static_cast<void>(world.Apply(world.Ticks()));
    const auto timeline = world.Timeline();
    for (const std::wstring& entry : timeline) {
        EXPECT_EQ(entry.find(L"WSearch"), std::wstring::npos);
        EXPECT_EQ(entry.find(L"defragsvc"), std::wstring::npos);
        EXPECT_EQ(entry.find(L"ClearPageFileAtShutdown"), std::wstring::npos);
    }
    EXPECT_NE(std::find(timeline.begin(), timeline.end(), SetNote(paths::kFileSystemKey, L"NtfsMemoryUsage", 0)),
              timeline.end())
        << "the other rows were written";
    // A locked defragmenter-service box also disables the defragmenter link.
    EXPECT_FALSE(DefragmenterLinkEnabled(world.session));
}

TEST_F(ApplyTest, PageFileRemovalTicksAndLocksTheClearingBox) {
    // Arming page-file removal while unticking KeepPageFileAtShutdown makes the apply tick and
    // lock that box itself.
    world.session.armed.removePageFile = true;

    const ApplyReport report = world.Apply(world.TicksWith(OptionId::KeepPageFileAtShutdown, false));

    EXPECT_TRUE(report.ChangedAnything());
    EXPECT_EQ(world.session.facts.pageFileState, PageFileState::RemovalPending);
    EXPECT_TRUE(world.Ticked(OptionId::KeepPageFileAtShutdown));
    EXPECT_TRUE(world.Locked(OptionId::KeepPageFileAtShutdown));
    EXPECT_FALSE(PageFileLinkEnabled(world.session));
    EXPECT_TRUE(RestartQuestionWanted(world.session));
    const auto timeline = world.Timeline();
    ASSERT_GE(timeline.size(), 3u);
    // Timeline[0] is the hibernation command. The wmic command turning off automatic page-file
    // management comes next, then the single page-file-clearing write.
    EXPECT_EQ(timeline[1],
              Started(L"/c wmic computersystem where name=\"%computername%\" set AutomaticManagedPagefile=False"));
    EXPECT_EQ(timeline[2], SetNote(paths::kMemoryManagementKey, L"ClearPageFileAtShutdown", 0));
    EXPECT_EQ(std::count(timeline.begin(), timeline.end(), timeline[2]), 1) << "the locked box writes nothing more";
    // Deleting the page-file set is left to the exit commands, as their last entry.
    EXPECT_EQ(ExitCommands(world.session).back(), L"/c wmic pagefileset delete");

    // The second apply runs with the logs cleared, to show that a pending removal is not started
    // again.
    world.ClearLogs();
    static_cast<void>(world.Apply(world.Ticks()));
    EXPECT_EQ(world.Commands().size(), 3u) << "a second apply removes nothing more";
}

// Without wmic, the page-file list is emptied in the registry instead of by commands, and nothing
// is left for the exit.
TEST(ApplyWithoutWmic, PageFileRemovalEmptiesThePageFileListAndLeavesNothingForTheExit) {
    OptionEngineWorld world;
    world.SeedWindows7();
    // Both places wmic is looked for are made absent, so facts report wmic unavailable.
    world.shell.SetSystemFileAbsent(L"wbem\\wmic.exe");
    world.shell.SetSystemFileAbsent(L"wmic.exe");
    world.OpenWindow();
    ASSERT_FALSE(world.session.facts.wmicAvailable);
    world.session.armed.removePageFile = true;

    const ApplyReport report = world.Apply(world.Ticks());

    EXPECT_TRUE(report.ChangedAnything());
    const auto timeline = world.Timeline();
    ASSERT_GE(timeline.size(), 3u);
    EXPECT_EQ(timeline[0], Started(L"/c powercfg /h on"));
    // The note shows type 7, REG_MULTI_SZ, with 2 bytes of data for the empty list. It comes
    // between the hibernation command and the clearing write.
    EXPECT_EQ(timeline[1], paths::kMemoryManagementKey + std::wstring(L"|PagingFiles = type 7, 2 bytes"));
    EXPECT_EQ(timeline[2], SetNote(paths::kMemoryManagementKey, L"ClearPageFileAtShutdown", 0));
    EXPECT_EQ(world.Value(paths::kMemoryManagementKey, L"PagingFiles"), values::MultiString({}));
    for (const std::wstring& command : world.Commands()) EXPECT_EQ(command.find(L"wmic"), std::wstring::npos);
    EXPECT_EQ(world.session.facts.pageFileState, PageFileState::RemovalPending);
    EXPECT_TRUE(world.Locked(OptionId::KeepPageFileAtShutdown));
    EXPECT_TRUE(RestartQuestionWanted(world.session));
    for (const std::wstring_view command : ExitCommands(world.session)) {
        EXPECT_EQ(command.find(L"wmic"), std::wstring_view::npos) << "nothing is left for the exit to remove";
    }
}

// Only the system32 copy is removed. The wbem copy alone is enough for wmic to count as available.
TEST(ApplyWithoutWmic, WmicInItsOwnFolderCounts) {
    OptionEngineWorld world;
    world.SeedWindows7();
    world.shell.SetSystemFileAbsent(L"wmic.exe");
    world.OpenWindow();
    EXPECT_TRUE(world.session.facts.wmicAvailable) << "Windows keeps wmic in system32\\wbem";
}

TEST_F(ApplyTest, PageFileRemovalArmedWithoutAPageFileDoesNothing) {
    // With no page file, armed removal leaves the state as it is and starts no wmic command.
    world.session.facts.pageFileState = PageFileState::NoPageFile;
    world.session.armed.removePageFile = true;
    static_cast<void>(world.Apply(world.Ticks()));
    EXPECT_EQ(world.session.facts.pageFileState, PageFileState::NoPageFile);
    const auto commands = world.Commands();
    ASSERT_FALSE(commands.empty()) << "the apply ran";
    for (const std::wstring& entry : commands) EXPECT_EQ(entry.find(L"wmic"), std::wstring::npos);
    // At most one exit command remains, and it is not a page-file deletion.
    EXPECT_TRUE(ExitCommands(world.session).size() <= 1u);
}

// An armed AHCI switch writes msahci Start on 6.1 and two storahci values on 6.2 and 6.3. States
// other than CanEnable write nothing.
TEST_F(ApplyTest, AhciSwitchDependsOnTheWindowsVersion) {
    struct Case {
        const wchar_t* version;
        AhciState before;
        std::vector<std::wstring> ahciWrites;
    };
    const std::vector<std::wstring> msahci = {SetNote(paths::kMsahciServiceKey, L"Start", 0)};
    const std::vector<std::wstring> storahci = {SetNote(paths::kStorahciServiceKey, L"ErrorControl", 0),
                                                SetNote(paths::kStorahciStartOverrideKey, L"0", 0)};
    const Case cases[] = {
        {L"6.1", AhciState::CanEnable, msahci},   {L"6.2", AhciState::CanEnable, storahci},
        {L"6.3", AhciState::CanEnable, storahci}, {L"6.1", AhciState::OtherDriverInUse, {}},
        {L"6.3", AhciState::NotApplicable, {}},
    };
    for (const auto& c : cases) {
        OptionEngineWorld other;
        other.SeedWindows7();
        other.windowsVersion = c.version;
        other.OpenWindow();
        // The probed AHCI state is overridden after opening, so each case starts from the state in
        // its table.
        other.session.facts.ahciState = c.before;
        other.session.armed.enableAhci = true;
        static_cast<void>(other.Apply(other.Ticks()));
        const auto writes = other.loggedRegistry.Writes();
        std::vector<std::wstring> ahciWrites;
        for (const std::wstring& note : writes) {
            // Only registry writes whose note contains "ahci" are kept, so the other rows do not
            // disturb the comparison.
            if (note.find(L"ahci") != std::wstring::npos) ahciWrites.push_back(note);
        }
        EXPECT_EQ(ahciWrites, c.ahciWrites);
        // A successful switch moves the state to NotApplicable, and any other state is kept.
        EXPECT_EQ(other.session.facts.ahciState,
                  c.before == AhciState::CanEnable ? AhciState::NotApplicable : c.before);
        EXPECT_EQ(RestartQuestionWanted(other.session), !c.ahciWrites.empty());
        ASSERT_FALSE(writes.empty()) << "the apply ran";
        if (!c.ahciWrites.empty()) {
            // Right after the page-file row, before the search service.
            EXPECT_EQ(std::vector<std::wstring>(writes.begin(), writes.begin() + c.ahciWrites.size()), c.ahciWrites);
        }

        // A second apply must write no AHCI value, because the state is no longer CanEnable.
        const std::size_t before = other.loggedRegistry.Writes().size();
        static_cast<void>(other.Apply(other.Ticks()));
        const auto again = other.loggedRegistry.Writes();
        ASSERT_GT(again.size(), before) << "the second apply ran";
        for (std::size_t i = before; i < again.size(); ++i) {
            EXPECT_EQ(again[i].find(L"ahci"), std::wstring::npos) << "second apply";
        }
    }
}

// When AHCI is not armed, the state stays CanEnable and its link stays enabled.
TEST_F(ApplyTest, AhciNotArmedWritesNothingOfIt) {
    static_cast<void>(world.Apply(world.Ticks()));
    const auto writes = world.loggedRegistry.Writes();
    ASSERT_FALSE(writes.empty()) << "the apply ran";
    for (const std::wstring& note : writes) EXPECT_EQ(note.find(L"ahci"), std::wstring::npos);
    EXPECT_EQ(world.session.facts.ahciState, AhciState::CanEnable);
    EXPECT_TRUE(AhciLinkEnabled(world.session));
}

// The rows after it are not carried out; those before are put back, last first.
TEST_F(ApplyTest, AFailingWriteStopsTheRowsAfterItAndUndoesThoseBefore) {
    // Hibernation, superfetch and kernel-in-memory are ticked, so rows on both sides of the denied
    // key have work to do.
    OptionSet wanted = world.TicksWith(OptionId::KeepKernelInMemory, true);
    wanted.Set(OptionId::DisableSuperfetch, true);
    wanted.Set(OptionId::DisableHibernation, true);
    // Writes to the memory-management key are denied, so its first row, LargeSystemCache, fails.
    world.registry.DenyWrites(RegistryRoot::LocalMachine, paths::kMemoryManagementKey);
    const OptionSession before = world.session;

    EXPECT_EQ(FailureOfApply(wanted), L"Failed to set data for 'LargeSystemCache'");

    // The powercfg command stays started and is not undone. The two earlier writes are put back in
    // reverse order with their old values.
    EXPECT_EQ(world.Timeline(), (std::vector<std::wstring>{
                                    Started(L"/c powercfg /h off"),
                                    SetNote(paths::kSearchServiceKey, L"Start", 2),
                                    SetNote(paths::kBootOptimizeKey, L"Enable", L"Y"),
                                    SetNote(paths::kBootOptimizeKey, L"Enable", L"Y"),
                                    SetNote(paths::kSearchServiceKey, L"Start", 2),
                                }));
    // Superfetch comes after the failing row, so its value keeps the seeded 3.
    EXPECT_EQ(world.Dword(paths::kPrefetchParametersKey, L"EnableSuperfetch"), 3u);
    EXPECT_EQ(world.session.applied, before.applied) << "the session takes nothing of a failed apply";
}

TEST_F(ApplyTest, AKeyThatCannotBeOpenedIsReportedAsSuch) {
    world.registry.DenyOpen(RegistryRoot::LocalMachine, paths::kFileSystemKey);
    // A key that cannot be opened is named in the message, rather than the value.
    EXPECT_EQ(FailureOfApply(world.Ticks()), L"Failed to open key '" + std::wstring(paths::kFileSystemKey) + L"'");
}

TEST_F(ApplyTest, AFailureAfterCommandsLeavesThemStarted) {
    // Denying the prefetch key makes the EnableSuperfetch write fail after SysMain has been
    // stopped, and that stop command stays the last one started.
    world.registry.DenyWrites(RegistryRoot::LocalMachine, paths::kPrefetchParametersKey);
    EXPECT_EQ(FailureOfApply(world.TicksWith(OptionId::DisableSuperfetch, true)),
              L"Failed to set data for 'EnableSuperfetch'");
    ASSERT_FALSE(world.Commands().empty());
    EXPECT_EQ(world.Commands().back(), Started(L"/c sc stop SysMain"));
}

}  // namespace
}  // namespace quillmere::options
