// The real program on a Windows 11 24H2 PC: the version gate's "6.3", the Trim answer in its
// two-line form, a controller on the standard IDE driver with storahci held back by its
// StartOverride, a page file on C: and no wmic.exe.
#include <cstdio>
#include <string>
#include <vector>

#include "profile_expectations.h"
#include "profile_session.h"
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
    ExpectControls(window, {{kTrim, true, true},           {kAhciLink, false, true},    {kPageFileLink, false, true},
                            {kPageFileClear, true, true},  {kSuperfetch, false, true},  {kPrefetcher, false, true},
                            {kHibernation, false, true},   {kShortNames, false, true},  {kNtfsMemory, false, true},
                            {kSearch, false, true},        {kDefragService, false, true}, {kDefragLink, false, true},
                            {kSystemRestore, false, true}});
    EXPECT_EQ(log_->Commands(), Commands{TrimQueryCommand()}) << "start-up runs the Trim query alone";
    EXPECT_EQ(ReadDword(keys::kPrefetchParameters, L"EnableSuperfetch"), 3u) << "the missing value gets its default";
    EXPECT_EQ(ReadDword(keys::kFileSystem, L"NtfsMemoryUsage"), 0u) << "the missing value gets its default";
    log_->Clear();

    window.Click(window.Control(kAhciLink));
    ExpectControls(window, {{kAhciLink, false, false}});
    ApplyAndAcknowledge(window);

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
    ExpectControls(window, {{kPageFileClear, true, false}});
    EXPECT_EQ(ReadDword(keys::kMemoryManagement, L"ClearPageFileAtShutdown"), 0u);

    ExitDecliningRestart(window);
    EXPECT_EQ(ReadStringList(keys::kMemoryManagement, L"PagingFiles"), std::vector<std::wstring>{})
        << "PagingFiles is not an empty REG_MULTI_SZ";
    for (const LoggedCommand& entry : log_->Entries()) {
        EXPECT_NE(entry.command.rfind(L"wmic", 0), 0u) << "wmic was started: " << testing::PrintToString(entry.command);
    }
}

}  // namespace
}  // namespace quillmere::e2e
