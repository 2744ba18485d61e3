// The real program on four kinds of PC: what the window shows at start, then a user's ticks,
// the special-action links, apply, the notice and the exit, checked against the registry
// and the console commands the program started (in the order it started them).
#include <cstdlib>
#include <string>
#include <vector>

#include "profile_expectations.h"
#include "profile_session.h"
#include "system_registry.h"

namespace quillmere::e2e {
namespace {

using namespace captions;
using Commands = std::vector<std::wstring>;

std::wstring ComputerName() {
    const wchar_t* name = _wgetenv(L"COMPUTERNAME");
    return name == nullptr ? std::wstring() : std::wstring(name);
}

using Profile = ProfileSession;

// Windows 7 on the IDE driver with a page file: everything the user can tick gets ticked,
// both special actions are armed, and the exit asks about the restart.
using Windows7 = Profile;

TEST_F(Windows7, StartShowsTheSystemThenApplyWritesEverythingAndExitAsks) {
    WindowDriver window = Start();
    ExpectControls(window, {{kTrim, true, true},
                            {kSuperfetch, false, true},
                            {kPrefetcher, false, true},
                            {kKernel, false, true},
                            {kSystemRestore, false, true},
                            {kSearch, false, true},
                            {kFileCache, false, true},
                            {kLayoutIni, false, true},
                            {kBootDefrag, false, true},
                            {kHibernation, false, true},
                            {kShortNames, false, true},
                            {kDefragService, false, true},
                            {kNtfsMemory, false, true},
                            {kPageFileClear, true, true},
                            {kDefragLink, false, true},
                            {kPageFileLink, false, true},
                            {kAhciLink, false, true}});
    EXPECT_EQ(log_->Commands(), Commands{TrimQueryCommand()}) << "start-up runs the Trim query alone";
    log_->Clear();

    std::vector<const wchar_t*> clicks = windows7::BoxesToTick();
    clicks.insert(clicks.end(), {kPageFileLink, kAhciLink});
    ClickAll(window, clicks);
    ExpectControls(window, {{kPageFileLink, false, false}, {kAhciLink, false, false}});
    ApplyAndAcknowledge(window);
    ASSERT_TRUE(adviceQuestion_.has_value()) << "the page file's removal is not recommended: asked first";
    EXPECT_NE(adviceQuestion_->find(kPageFileLink), std::wstring::npos) << testing::PrintToString(*adviceQuestion_);

    // The page file's removal comes right after the hibernation command.
    Commands applied = windows7::CommandsOfTicks();
    applied.insert(applied.begin() + 1,
                   L"wmic computersystem where name=\"" + ComputerName() + L"\" set AutomaticManagedPagefile=False");
    EXPECT_EQ(CommandsOnceThere(applied.size()), applied);
    EXPECT_EQ(ReadDword(keys::kMsahci, L"Start"), 0u);
    ExpectValues(windows7::ValuesOfTicks());
    EXPECT_FALSE(ValueExists(keys::kSystemRestore, L"DisableSR")) << "an untouched missing value stays missing";
    ExpectControls(window, {{kPageFileClear, true, false}, {kDefragLink, false, false}});

    log_->Clear();
    ExitDecliningRestart(window);
    EXPECT_EQ(CommandsOnceThere(1), Commands{L"wmic pagefileset delete"});
}

// Ctrl+R on Windows 7 with the disk's kind unknown: the defragmentation service's box is
// neutral advice there, so it shows what the system holds whatever the user ticked.
TEST_F(Windows7, CtrlRLeavesTheDefragmentationServiceBoxAsTheSystemHoldsIt) {
    WindowDriver window = Start();
    ExpectControls(window, {{kDefragService, false, true}, {kSystemRestore, false, true}});
    window.PressKey('A', {VK_CONTROL});
    ExpectControls(window, {{kDefragService, true, true}, {kSystemRestore, true, true}});
    window.PressKey('R', {VK_CONTROL});
    ExpectControls(window, {{kDefragService, false, true}, {kSystemRestore, false, true}, {kTrim, true, true}});
    EXPECT_EQ(log_->Commands(), Commands{TrimQueryCommand()}) << "nothing applied";
}

// Windows 8.1, already on AHCI, no page file and no hibernation file, Trim off: the user
// switches Trim on, keeps hibernation and disables the Prefetcher.
using Windows81 = Profile;

TEST_F(Windows81, TrimOffAndNothingToRemoveThenApplyAndExitAsks) {
    ::SetEnvironmentVariableW(L"QUILLMERE_TRIM_ANSWER", L"DisableDeleteNotify = 1");
    WindowDriver window = Start();
    ExpectControls(window, {{kTrim, false, true},
                            {kHibernation, true, true},
                            {kPageFileClear, true, false},
                            {kPageFileLink, false, false},
                            {kAhciLink, false, false},
                            {kSuperfetch, false, true},
                            {kSearch, false, true},
                            {kDefragService, false, true}});
    EXPECT_EQ(ReadDword(keys::kMemoryManagement, L"ClearPageFileAtShutdown"), 0u);
    log_->Clear();

    ClickAll(window, {kTrim, kHibernation, kPrefetcher});
    ApplyAndAcknowledge(window);

    const Commands applied = {
        L"fsutil behavior set disabledeletenotify 0",
        L"powercfg /h on",
        L"sc config SysMain start= auto",
        L"sc config defragsvc start= demand",
    };
    EXPECT_EQ(CommandsOnceThere(applied.size()), applied);
    EXPECT_EQ(ReadDword(keys::kPrefetchParameters, L"EnablePrefetcher"), 0u);
    EXPECT_EQ(ReadDword(keys::kPrefetchParameters, L"EnableSuperfetch"), 3u);
    EXPECT_EQ(ReadDword(keys::kSearch, L"Start"), 2u);
    EXPECT_EQ(ReadDword(keys::kStorahci, L"ErrorControl"), 3u) << "the AHCI driver in use is left alone";
    EXPECT_EQ(ReadDword(keys::kStorahciOverride, L"0"), 0u);
    EXPECT_FALSE(ValueExists(keys::kOptimalLayout, L"EnableAutoLayout"));

    log_->Clear();
    ExitDecliningRestart(window);
    EXPECT_EQ(CommandsOnceThere(1), Commands{L"sc start SysMain"});
}

// The server edition: system protection is out of reach, and closing the window by its frame
// never asks about the restart.
using ServerEdition = Profile;

TEST_F(ServerEdition, SystemProtectionLockedAndClosingByTheFrameNeverAsks) {
    WindowDriver window = Start();
    ExpectControls(window, {{kSystemRestore, true, false}, {kAhciLink, false, true}, {kPageFileLink, false, true}});
    log_->Clear();

    ClickAll(window, {kNtfsMemory, kKernel});
    ApplyAndAcknowledge(window);
    const Commands applied = {L"powercfg /h on", L"sc config SysMain start= auto",
                              L"sc config defragsvc start= demand"};
    EXPECT_EQ(CommandsOnceThere(applied.size()), applied);
    EXPECT_EQ(ReadDword(keys::kFileSystem, L"NtfsMemoryUsage"), 2u);
    EXPECT_EQ(ReadDword(keys::kMemoryManagement, L"DisablePagingExecutive"), 1u);
    EXPECT_FALSE(ValueExists(keys::kSystemRestore, L"DisableSR")) << "a server edition never writes it";

    log_->Clear();
    window.Close();
    ExpectExit();
    EXPECT_EQ(CommandsOnceThere(1), Commands{L"sc start SysMain"});
}

// No search and no defragmentation service: their boxes are ticked and locked, the key of each
// service is created empty, an apply without changes shows no notice, and the exit asks nothing.
using WithoutServices = Profile;

TEST_F(WithoutServices, ServiceBoxesLockedApplyWithoutChangeIsSilent) {
    WindowDriver window = Start();
    ExpectControls(window, {{kSearch, true, false},
                            {kDefragService, true, false},
                            {kDefragLink, false, false},
                            {kSuperfetch, false, true}});
    EXPECT_TRUE(KeyExists(keys::kSearch));
    EXPECT_FALSE(ValueExists(keys::kSearch, L"Start"));
    EXPECT_TRUE(KeyExists(keys::kDefrag));
    EXPECT_FALSE(ValueExists(keys::kDefrag, L"Start"));
    log_->Clear();

    window.Click(window.Control(kApply));
    const Commands applied = {L"powercfg /h on", L"sc config SysMain start= auto"};
    EXPECT_EQ(CommandsOnceThere(applied.size()), applied);
    EXPECT_FALSE(WindowDriver::FindOtherTopWindow(process_->Id(), window.Top()).has_value()) << "a notice showed";
    EXPECT_TRUE(window.Enabled());
    EXPECT_FALSE(ValueExists(keys::kSearch, L"Start"));

    log_->Clear();
    ExitWithoutQuestion(window);
    EXPECT_EQ(CommandsOnceThere(1), Commands{L"sc start SysMain"});
}

}  // namespace
}  // namespace quillmere::e2e
