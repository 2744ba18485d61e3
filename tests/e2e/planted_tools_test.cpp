// The program runs as administrator: console tools planted beside it or in the current
// directory under a system tool's name must never run; the system's own ones still do.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "e2e_session.h"
#include "profile_expectations.h"

namespace quillmere::e2e {
namespace {

using namespace captions;
namespace fs = std::filesystem;

bool UnderSystemFolder(const std::wstring& path) {
    wchar_t system[MAX_PATH] = {};
    ::GetSystemDirectoryW(system, MAX_PATH);
    const std::wstring folder = std::wstring(system) + L"\\";
    return path.size() > folder.size() && _wcsnicmp(path.c_str(), folder.c_str(), folder.size()) == 0;
}

using PlantedTools = ProgramSession;

TEST_F(PlantedTools, NeitherTheProgramFolderNorTheCurrentDirectoryIsSearched) {
    const wchar_t* stubValue = _wgetenv(L"QUILLMERE_E2E_STUB");
    ASSERT_NE(stubValue, nullptr) << "QUILLMERE_E2E_STUB is not set";
    const fs::path stub = stubValue;
    const fs::path programFolder = paths_.program.parent_path();
    const fs::path currentDirectory = L"C:\\users\\Public\\Documents\\Work";
    fs::create_directories(currentDirectory);
    for (const fs::path& folder : {programFolder, currentDirectory}) {
        for (const wchar_t* tool : {L"cmd.exe", L"sc.exe", L"fsutil.exe", L"powercfg.exe", L"wmic.exe"}) {
            fs::copy_file(stub, folder / tool, fs::copy_options::overwrite_existing);
        }
    }

    WindowDriver window = Start(currentDirectory);
    ExpectControls(window, {{kTrim, true, true}});  // the Trim query ran and was read
    window.Click(window.Control(kSuperfetch));
    window.Click(window.Control(kApply));
    std::optional<WindowDriver> notice = WaitForDialog(window);
    ASSERT_TRUE(notice.has_value());
    notice->Click(notice->Control(kApplied));
    window.Close();
    ExpectExit();

    CommandsOnceThere(5);  // the query, powercfg, two sc for SysMain, one for defragsvc
    const std::vector<LoggedCommand> entries = log_->Entries();
    ASSERT_GE(entries.size(), 5u);
    for (const LoggedCommand& entry : entries) {
        EXPECT_TRUE(UnderSystemFolder(entry.toolPath)) << testing::PrintToString(entry.toolPath);
    }
    const auto ran = [&](const std::wstring& command) {
        return std::any_of(entries.begin(), entries.end(),
                           [&](const LoggedCommand& entry) { return entry.command == command; });
    };
    EXPECT_TRUE(ran(TrimQueryCommand()));
    EXPECT_TRUE(ran(L"sc stop SysMain"));
    EXPECT_FALSE(fs::exists(programFolder / L"trim.txt")) << "the query's output is read and deleted";
    EXPECT_FALSE(fs::exists(currentDirectory / L"trim.txt"));
}

}  // namespace
}  // namespace quillmere::e2e
