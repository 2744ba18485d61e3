// The real program on a Windows 11 24H2 PC: the version gate's "6.3", the Trim answer in its
// two-line form, a controller on the standard IDE driver with storahci held back by its
// StartOverride, a page file on C: and no wmic.exe.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "profile_expectations.h"
#include "profile_session.h"
#include "registry_export.h"
#include "system_registry.h"

namespace quillmere::e2e {
namespace {

using namespace captions;
using Commands = std::vector<std::wstring>;

std::wstring SystemFolder() {
    wchar_t buffer[MAX_PATH + 1] = {};
    const UINT length = ::GetSystemDirectoryW(buffer, MAX_PATH + 1);
    return std::wstring(buffer, length);
}

// What the system's fsutil prints for the Trim query, as the program's console would get it.
std::string SystemTrimAnswer() {
    const std::wstring command = L"\"" + SystemFolder() + L"\\fsutil.exe\" behavior query DisableDeleteNotify";
    FILE* pipe = _wpopen(command.c_str(), L"rb");
    if (pipe == nullptr) return {};
    std::string output;
    char buffer[512];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0;) output.append(buffer, read);
    _pclose(pipe);
    return output;
}

class Windows11 : public ProfileSession {
protected:
    void SetUp() override {
        ProfileSession::SetUp();
        ASSERT_EQ(ReadString(L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", L"CurrentBuildNumber"), L"26100");
        for (const wchar_t* wmic : {L"\\wmic.exe", L"\\wbem\\wmic.exe"}) {
            ASSERT_EQ(::GetFileAttributesW((SystemFolder() + wmic).c_str()), INVALID_FILE_ATTRIBUTES)
                << "the system folder has " << testing::PrintToString(std::wstring(wmic));
        }
        const std::string answer = SystemTrimAnswer();
        ASSERT_NE(answer.find("NTFS DisableDeleteNotify = 0  (Disabled)"), std::string::npos) << answer;
        ASSERT_NE(answer.find("ReFS DisableDeleteNotify = 0  (Disabled)"), std::string::npos) << answer;
        log_->Clear();
    }
};

TEST_F(Windows11, TrimOnAndAhciThroughStorahciThenExitAsks) {
    WindowDriver window = Start();
    ExpectControls(window, {{kTrim, true, true},
                            {kAhciLink, false, true},
                            {kPageFileLink, false, true},
                            {kPageFileClear, true, true},
                            {kSuperfetch, false, true},
                            {kPrefetcher, false, true},
                            {kHibernation, false, true},
                            {kShortNames, false, true},
                            {kNtfsMemory, false, true},
                            {kSearch, false, true},
                            {kDefragService, false, true},
                            {kDefragLink, false, true},
                            {kSystemRestore, false, true}});
    EXPECT_EQ(log_->Commands(), Commands{TrimQueryCommand()}) << "start-up runs the Trim query alone";
    EXPECT_EQ(ReadDword(keys::kPrefetchParameters, L"EnableSuperfetch"), 3u) << "the missing value gets its default";
    EXPECT_EQ(ReadDword(keys::kFileSystem, L"NtfsMemoryUsage"), 0u) << "the missing value gets its default";
    log_->Clear();

    window.Click(window.Control(kAhciLink));
    ExpectControls(window, {{kAhciLink, false, false}});
    ApplyAndAcknowledge(window);
    EXPECT_FALSE(adviceQuestion_.has_value()) << "AHCI and Trim are recommended: nothing to ask";

    const Commands applied = {L"powercfg /h on", L"sc config SysMain start= auto",
                              L"sc config defragsvc start= demand"};
    EXPECT_EQ(CommandsOnceThere(applied.size()), applied) << "Trim is on already: no fsutil command";
    EXPECT_EQ(ReadDword(keys::kStorahci, L"ErrorControl"), 0u);
    EXPECT_EQ(ReadDword(keys::kStorahciOverride, L"0"), 0u);
    EXPECT_EQ(ReadDword(keys::kStorahci, L"Start"), 3u) << "the start type is Windows' own business";
    EXPECT_FALSE(KeyExists(keys::kMsahci)) << "the driver of Windows 7 is neither written nor created";
    EXPECT_EQ(ReadStringList(keys::kMemoryManagement, L"PagingFiles"),
              std::vector<std::wstring>{L"C:\\pagefile.sys 0 0"});

    log_->Clear();
    ExitDecliningRestart(window);
    EXPECT_EQ(CommandsOnceThere(1), Commands{L"sc start SysMain"});
}

TEST_F(Windows11, PageFileRemovalWithoutWmicEmptiesPagingFiles) {
    WindowDriver window = Start();
    log_->Clear();

    window.Click(window.Control(kPageFileLink));
    ExpectControls(window, {{kPageFileLink, false, false}});
    ApplyAndAcknowledge(window);
    EXPECT_TRUE(adviceQuestion_.has_value()) << "the page file's removal is not recommended: asked first";
    ExpectControls(window, {{kPageFileClear, true, false}});
    EXPECT_EQ(ReadDword(keys::kMemoryManagement, L"ClearPageFileAtShutdown"), 0u);

    ExitDecliningRestart(window);
    EXPECT_EQ(ReadStringList(keys::kMemoryManagement, L"PagingFiles"), std::vector<std::wstring>{})
        << "PagingFiles is not an empty REG_MULTI_SZ";
    for (const LoggedCommand& entry : log_->Entries()) {
        EXPECT_NE(entry.command.rfind(L"wmic", 0), 0u) << "wmic was started: " << testing::PrintToString(entry.command);
    }
}

// Ctrl+A then apply: the program first lists what today's advice speaks against on Windows
// 11, and "Нет" leaves the registry as it was, writes no backup and keeps the boxes ticked.
TEST_F(Windows11, EverythingTickedAsksFirstAndNoChangesNothing) {
    const std::vector<std::wstring> keys = {
        keys::kMemoryManagement, keys::kPrefetchParameters, keys::kFileSystem,   keys::kSysMain, keys::kSearch,
        keys::kDefrag,           keys::kStorahci,           keys::kSystemRestore};
    WindowDriver window = Start();
    // As start-up left it, with its defaults for missing values.
    const RegistrySnapshot before = ExportKeys(keys);
    ASSERT_GT(before.at(keys::kMemoryManagement).size(), 100u) << "reg.exe exported nothing";
    log_->Clear();

    window.PressKey('A', {VK_CONTROL});
    ExpectControls(window, {{kDefragService, true, true}, {kSystemRestore, true, true}});
    window.Click(window.Control(kApply));
    const std::optional<WindowDriver> question = WaitForMessageBox();
    ASSERT_TRUE(question.has_value()) << "the apply asked nothing";
    const std::wstring text = MessageBoxText(*question);
    SaveScreenshot(*question, L"advice-question-no");
    EXPECT_EQ(text.rfind(L"Для Windows 11", 0), 0u) << testing::PrintToString(text);
    for (const wchar_t* listed : {kDefragService, kSystemRestore, kApplyAnyway}) {
        EXPECT_NE(text.find(listed), std::wstring::npos) << testing::PrintToString(std::wstring(listed));
    }
    const std::optional<ControlView> no = MessageBoxButton(*question, IDNO);
    ASSERT_TRUE(no.has_value());
    question->Click(*no);
    const HWND box = question->Top();
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(box); })) << "the question stays";

    ::Sleep(500);  // a late write or command would show up here
    EXPECT_EQ(ExportKeys(keys), before);
    EXPECT_TRUE(log_->Commands().empty()) << testing::PrintToString(log_->Commands());
    EXPECT_FALSE(std::filesystem::exists(paths_.program.parent_path() / L"Backups")) << "a backup was written";
    EXPECT_FALSE(WindowDriver::FindOtherTopWindow(process_->Id(), window.Top()).has_value()) << "a notice shows";
    ExpectControls(window, {{kDefragService, true, true}, {kSystemRestore, true, true}, {kSuperfetch, true, true}});
}

// Ctrl+R: on Windows 11 with an SSD, what today's advice speaks against is unticked and
// Trim is ticked, whatever the user ticked before.
TEST_F(Windows11, CtrlRUnticksWhatHarmsAndTicksTrim) {
    WindowDriver window = Start();
    window.PressKey('A', {VK_CONTROL});
    window.PressKey('R', {VK_CONTROL});
    ExpectControls(window, {{kDefragService, false, true},
                            {kSystemRestore, false, true},
                            {kSuperfetch, false, true},
                            {kPrefetcher, false, true},
                            {kTrim, true, true}});
}

}  // namespace
}  // namespace quillmere::e2e
