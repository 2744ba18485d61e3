#include "options/apply_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "options/registry_paths.h"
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
    void SetUp() override {
        world.SeedWindows7();
        world.OpenWindow();
    }

    OptionEngineWorld world;
};

TEST_F(ApplyTest, WithoutChangesItStillWritesEveryRowAndShowsNoNotice) {
    const ApplyOutcome outcome = world.Apply();
    EXPECT_FALSE(outcome.failed);
    EXPECT_FALSE(outcome.showNotice);
    EXPECT_EQ(world.Timeline(), UnchangedRowsTimeline());
    EXPECT_EQ(world.state.restartAdvised, 0);
    EXPECT_EQ(world.state.restartSysMainOnExit, 1);
    EXPECT_TRUE(world.form.Label4.Enabled());
}

TEST_F(ApplyTest, EveryTickedOptionInOrder) {
    for (const auto& option : OptionCatalogue()) world.Box(option.id).SetChecked(true);
    world.SetDword(paths::kOptimalLayoutKey, L"LayoutFilePath", 1);
    world.files.AddFile(L"C:\\Windows\\Prefetch\\Layout.ini");

    const ApplyOutcome outcome = world.Apply();

    EXPECT_FALSE(outcome.failed);
    EXPECT_TRUE(outcome.showNotice);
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
    EXPECT_FALSE(world.form.Label4.Enabled());
    EXPECT_EQ(world.state.restartSysMainOnExit, 0);
    EXPECT_EQ(world.state.restartAdvised, 1);
}

TEST_F(ApplyTest, OneSuperfetchChangeFromClickToNotice) {
    world.Box(OptionId::DisableSuperfetch).UserClick();
    world.state.restartSysMainOnExit = 1;
    const ApplyOutcome outcome = world.Apply();
    EXPECT_TRUE(outcome.showNotice);
    EXPECT_EQ(world.state.restartAdvised, 1);
    EXPECT_EQ(world.state.restartSysMainOnExit, 0);
    EXPECT_EQ(world.state.superfetchChanged, 1) << "apply clears no change field";
    EXPECT_EQ(world.Dword(paths::kPrefetchParametersKey, L"EnableSuperfetch"), 0u);
}

TEST_F(ApplyTest, RestartIsAdvisedByAnyChangeField) {
    for (const auto field : kChangeFields) {
        OptionEngineWorld other;
        other.SeedWindows7();
        other.OpenWindow();
        other.state.*field = 1;
        static_cast<void>(other.Apply());
        EXPECT_EQ(other.state.restartAdvised, 1);
    }
    world.state.restartAdvised = 1;
    world.state.userChangedOptions = 1;
    static_cast<void>(world.Apply());
    EXPECT_EQ(world.state.restartAdvised, 0) << "a user change alone advises no restart";
}

TEST_F(ApplyTest, TrimIsOnlyEverSwitchedOn) {
    struct Case {
        const char* name;
        std::int32_t trimEnabled;
        bool ticked;
        bool switches;
    };
    for (const Case c : {Case{"off, ticked", 0, true, true}, Case{"on, ticked", 1, true, false},
                         Case{"off, unticked", 0, false, false}, Case{"on, unticked", 1, false, false}}) {
        OptionEngineWorld other;
        other.SeedWindows7();
        other.OpenWindow();
        other.state.trimEnabled = c.trimEnabled;
        other.Box(OptionId::EnableTrim).SetChecked(c.ticked);
        const ApplyOutcome outcome = other.Apply();
        const auto commands = other.Commands();
        ASSERT_FALSE(commands.empty());
        EXPECT_EQ(commands.front() == Started(L"/c fsutil behavior set disabledeletenotify 0"), c.switches) << c.name;
        EXPECT_EQ(other.state.trimChanged, c.switches ? 1 : 0) << c.name;
        EXPECT_EQ(other.state.trimEnabled, c.switches ? 1 : c.trimEnabled) << c.name;
        EXPECT_EQ(outcome.showNotice, c.switches) << c.name;
    }
}

TEST_F(ApplyTest, TickedBoxesWhoseValueIsMissingCountAndGetWritten) {
    world.Box(OptionId::DisableLayoutIni).UserClick();
    world.Box(OptionId::DisableSystemRestore).UserClick();
    EXPECT_EQ(world.state.userChangedOptions, 0) << "the clicks alone do not count";
    world.files.AddFile(L"C:\\Windows\\Prefetch\\Layout.ini");

    const ApplyOutcome outcome = world.Apply();

    EXPECT_TRUE(outcome.showNotice);
    EXPECT_EQ(world.state.autoLayoutValuePresent, 1);
    EXPECT_EQ(world.state.systemRestoreValuePresent, 1);
    EXPECT_EQ(world.Dword(paths::kOptimalLayoutKey, L"EnableAutoLayout"), 0u);
    EXPECT_EQ(world.Dword(paths::kSystemRestorePolicyKey, L"DisableSR"), 1u);
    EXPECT_FALSE(world.files.HasFile(L"C:\\Windows\\Prefetch\\Layout.ini"));
}

TEST_F(ApplyTest, UntickedBoxesWhoseValueIsMissingWriteNothing) {
    world.Box(OptionId::DisableLayoutIni).UserClick();
    world.Box(OptionId::DisableLayoutIni).UserClick();
    world.registry.DeleteValue(RegistryRoot::LocalMachine, paths::kBootOptimizeKey, L"Enable");
    world.state.bootOptimizeValuePresent = 0;
    world.files.AddFile(L"C:\\Windows\\Prefetch\\Layout.ini");

    const ApplyOutcome outcome = world.Apply();

    EXPECT_FALSE(outcome.showNotice);
    EXPECT_EQ(world.state.autoLayoutValuePresent, 0);
    EXPECT_FALSE(world.Value(paths::kOptimalLayoutKey, L"EnableAutoLayout").has_value());
    EXPECT_FALSE(world.Value(paths::kBootOptimizeKey, L"Enable").has_value());
    EXPECT_TRUE(world.files.HasFile(L"C:\\Windows\\Prefetch\\Layout.ini"));
}

TEST_F(ApplyTest, DisabledOrServerSystemProtectionIsNeverWritten) {
    struct Case {
        const char* name;
        bool enabled;
        std::int32_t server;
        std::int32_t valuePresent;
    };
    for (const Case c : {Case{"disabled box", false, 0, 0}, Case{"server edition", true, 1, 1}}) {
        OptionEngineWorld other;
        other.SeedWindows7();
        other.OpenWindow();
        other.state.serverEdition = c.server;
        other.state.systemRestoreValuePresent = c.valuePresent;
        other.Box(OptionId::DisableSystemRestore).SetChecked(true);
        other.Box(OptionId::DisableSystemRestore).SetEnabled(c.enabled);
        other.state.userChangedOptions = 0;
        static_cast<void>(other.Apply());
        EXPECT_EQ(other.state.systemRestoreValuePresent, c.valuePresent) << c.name;
        EXPECT_FALSE(other.Value(paths::kSystemRestorePolicyKey, L"DisableSR").has_value()) << c.name;
    }
}

TEST_F(ApplyTest, SkipsDisabledServiceAndPageFileBoxes) {
    world.Box(OptionId::DisableSearchIndexing).SetEnabled(false);
    world.Box(OptionId::DisableDefragService).SetEnabled(false);
    world.Box(OptionId::KeepPageFileAtShutdown).SetEnabled(false);
    world.form.Label4.SetEnabled(false);
    static_cast<void>(world.Apply());
    for (const std::wstring& entry : world.Timeline()) {
        EXPECT_EQ(entry.find(L"WSearch"), std::wstring::npos);
        EXPECT_EQ(entry.find(L"defragsvc"), std::wstring::npos);
        EXPECT_EQ(entry.find(L"ClearPageFileAtShutdown"), std::wstring::npos);
    }
    EXPECT_FALSE(world.form.Label4.Enabled());
}

TEST_F(ApplyTest, PageFileRemovalTicksAndLocksTheClearingBox) {
    world.Box(OptionId::KeepPageFileAtShutdown).SetChecked(false);
    world.state.pageFileClearChanged = 0;
    world.state.userChangedOptions = 0;
    world.form.Label10.UserClick();

    const ApplyOutcome outcome = world.Apply();

    EXPECT_TRUE(outcome.showNotice);
    EXPECT_EQ(world.state.pageFileState, PageFileState::RemovalPending);
    EXPECT_TRUE(world.Box(OptionId::KeepPageFileAtShutdown).Checked());
    EXPECT_FALSE(world.Box(OptionId::KeepPageFileAtShutdown).Enabled());
    EXPECT_EQ(world.state.pageFileClearChanged, 1) << "the tick ran the box's click handler";
    const auto timeline = world.Timeline();
    ASSERT_GE(timeline.size(), 3u);
    EXPECT_EQ(timeline[1],
              Started(L"/c wmic computersystem where name=\"%computername%\" set AutomaticManagedPagefile=False"));
    EXPECT_EQ(timeline[2], SetNote(paths::kMemoryManagementKey, L"ClearPageFileAtShutdown", 0));
    EXPECT_EQ(std::count(timeline.begin(), timeline.end(), timeline[2]), 1) << "the locked box writes nothing more";

    world.ClearLogs();
    static_cast<void>(world.Apply());
    EXPECT_EQ(world.Commands().size(), 3u) << "a second apply removes nothing more";
}

TEST_F(ApplyTest, PageFileLinkDisabledWithoutAPageFileDoesNothing) {
    world.state.pageFileState = PageFileState::NoPageFile;
    world.form.Label10.SetEnabled(false);
    static_cast<void>(world.Apply());
    EXPECT_EQ(world.state.pageFileState, PageFileState::NoPageFile);
    for (const std::wstring& entry : world.Commands()) EXPECT_EQ(entry.find(L"wmic"), std::wstring::npos);
}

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
        {L"6.1", AhciState::CanEnable, msahci},
        {L"6.2", AhciState::CanEnable, storahci},
        {L"6.3", AhciState::CanEnable, storahci},
        {L"6.1", AhciState::OtherDriverInUse, {}},
        {L"6.3", AhciState::NotApplicable, {}},
    };
    for (const auto& c : cases) {
        OptionEngineWorld other;
        other.SeedWindows7();
        other.OpenWindow();
        other.state.windowsVersion = c.version;
        other.state.ahciState = c.before;
        other.form.Label12.UserClick();
        static_cast<void>(other.Apply());
        const auto writes = other.loggedRegistry.Writes();
        std::vector<std::wstring> ahciWrites;
        for (const std::wstring& note : writes) {
            if (note.find(L"ahci") != std::wstring::npos) ahciWrites.push_back(note);
        }
        EXPECT_EQ(ahciWrites, c.ahciWrites);
        EXPECT_EQ(other.state.ahciState, c.before == AhciState::CanEnable ? AhciState::NotApplicable : c.before);
        if (!c.ahciWrites.empty()) {
            // Right after the page-file row, before the search service.
            EXPECT_EQ(std::vector<std::wstring>(writes.begin(), writes.begin() + c.ahciWrites.size()), c.ahciWrites);
        }

        const std::size_t before = other.loggedRegistry.Writes().size();
        static_cast<void>(other.Apply());
        for (std::size_t i = before; i < other.loggedRegistry.Writes().size(); ++i) {
            EXPECT_EQ(other.loggedRegistry.Writes()[i].find(L"ahci"), std::wstring::npos) << "second apply";
        }
    }
}

TEST_F(ApplyTest, AhciLinkLeftEnabledWritesNothing) {
    static_cast<void>(world.Apply());
    for (const std::wstring& note : world.loggedRegistry.Writes()) EXPECT_EQ(note.find(L"ahci"), std::wstring::npos);
    EXPECT_EQ(world.state.ahciState, AhciState::CanEnable);
}

TEST_F(ApplyTest, AFailingWriteStopsTheRowsAfterIt) {
    world.SetDword(paths::kMemoryManagementKey, L"DisablePagingExecutive", 0);
    world.Box(OptionId::KeepKernelInMemory).SetChecked(true);
    world.Box(OptionId::DisableSuperfetch).SetChecked(true);
    world.Box(OptionId::DisableHibernation).SetChecked(true);
    world.state.restartAdvised = 1;
    world.state.restartSysMainOnExit = 1;
    world.registry.DenyWrites(RegistryRoot::LocalMachine, paths::kMemoryManagementKey);

    const ApplyOutcome outcome = world.Apply();

    EXPECT_TRUE(outcome.failed);
    EXPECT_EQ(outcome.failureMessage, L"Failed to set data for 'LargeSystemCache'");
    EXPECT_FALSE(outcome.showNotice);
    EXPECT_EQ(world.Timeline(), (std::vector<std::wstring>{
                                    Started(L"/c powercfg /h off"),
                                    SetNote(paths::kSearchServiceKey, L"Start", 2),
                                    SetNote(paths::kBootOptimizeKey, L"Enable", L"Y"),
                                }));
    EXPECT_EQ(world.Dword(paths::kPrefetchParametersKey, L"EnableSuperfetch"), 3u);
    EXPECT_EQ(world.state.restartAdvised, 1) << "left as it was";
    EXPECT_EQ(world.state.restartSysMainOnExit, 1) << "row 5i did not run";
    EXPECT_TRUE(world.form.Label4.Enabled());
}

TEST_F(ApplyTest, AFailureAfterCommandsLeavesThemStarted) {
    world.Box(OptionId::DisableSuperfetch).SetChecked(true);
    world.state.restartSysMainOnExit = 1;
    world.registry.DenyWrites(RegistryRoot::LocalMachine, paths::kPrefetchParametersKey);
    const ApplyOutcome outcome = world.Apply();
    EXPECT_TRUE(outcome.failed);
    EXPECT_EQ(outcome.failureMessage, L"Failed to set data for 'EnableSuperfetch'");
    ASSERT_FALSE(world.Commands().empty());
    EXPECT_EQ(world.Commands().back(), Started(L"/c sc stop SysMain"));
    EXPECT_EQ(world.state.restartSysMainOnExit, 1) << "the failed row ends before its flag";
}

}  // namespace
}  // namespace quillmere::options
