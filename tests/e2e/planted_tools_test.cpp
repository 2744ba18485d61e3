// The program runs as administrator: programs and DLLs planted beside it or in the current
// directory under a system tool's or a system DLL's name must never run; the system's own
// ones still do, for every feature that starts or loads something.
#include <windows.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "e2e_session.h"
#include "profile_expectations.h"

namespace quillmere::e2e {
namespace {

using namespace captions;
namespace fs = std::filesystem;

constexpr wchar_t kMarkerFolder[] = L"C:\\planted-dll-markers";  // where planted_dll.dll leaves its marks

// Every program the program starts, directly or through cmd.exe.
constexpr const wchar_t* kPlantedTools[] = {L"cmd.exe",  L"sc.exe",      L"fsutil.exe", L"powercfg.exe",
                                            L"wmic.exe", L"regedit.exe", L"dfrgui.exe", L"hh.exe"};

// DLLs that a program linked only against system DLLs could still be tricked into loading
// by bare name: none of them is one of the DLLs the system protects.
constexpr const wchar_t* kPlantedDlls[] = {
    L"version.dll", L"uxtheme.dll", L"comctl32.dll", L"dwmapi.dll", L"cryptbase.dll", L"msimg32.dll",
    L"propsys.dll", L"oleacc.dll",  L"riched20.dll", L"winmm.dll",  L"profapi.dll",   L"ntmarta.dll",
    L"userenv.dll", L"sspicli.dll", L"wintrust.dll", L"imm32.dll",  L"shcore.dll",
};

// Wine, unlike Windows, keeps no list of protected system DLLs ("known DLLs"): what its own
// DLLs import is looked for beside the program first while the process is being loaded,
// before any of the program's code runs and so before it can restrict the search. Planted
// in the program's folder, these are loaded then (version.dll and imm32.dll by default, all
// of them in the native-first set-up below); only their current-directory copies can be
// checked. On Windows the program imports known DLLs only (and comctl32.dll through its
// manifest), whose own imports Windows takes from the system folder.
constexpr const wchar_t* kLoadedBeforeTheProgramRunsUnderWine[] = {
    L"version.dll", L"uxtheme.dll", L"msimg32.dll", L"imm32.dll", L"shcore.dll",
};

std::wstring Environment(const wchar_t* name) {
    const wchar_t* value = _wgetenv(name);
    return value == nullptr ? std::wstring() : std::wstring(value);
}

bool UnderFolder(const std::wstring& path, const std::wstring& folder) {
    const std::wstring prefix = folder + L"\\";
    return path.size() > prefix.size() && _wcsnicmp(path.c_str(), prefix.c_str(), prefix.size()) == 0;
}

std::wstring SystemFolder() {
    wchar_t system[MAX_PATH] = {};
    ::GetSystemDirectoryW(system, MAX_PATH);
    return system;
}

std::wstring WindowsFolder() {
    wchar_t windows[MAX_PATH] = {};
    ::GetWindowsDirectoryW(windows, MAX_PATH);
    return windows;
}

bool Listed(const wchar_t* const* first, const wchar_t* const* last, const std::wstring& name) {
    return std::any_of(first, last, [&](const wchar_t* listed) { return _wcsicmp(listed, name.c_str()) == 0; });
}

// One load of a planted DLL, as its marker tells it.
struct PlantedLoad {
    std::wstring dll;      // where the loaded copy lay
    std::wstring program;  // the program that loaded it
};

std::vector<PlantedLoad> PlantedLoads() {
    std::vector<PlantedLoad> loads;
    if (!fs::exists(kMarkerFolder)) return loads;
    for (const fs::directory_entry& entry : fs::directory_iterator(kMarkerFolder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::wstring text(bytes.size() / sizeof(wchar_t), L'\0');
        std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(text.size() * sizeof(wchar_t)),
                  reinterpret_cast<char*>(text.data()));
        const std::size_t end = text.find(L"\r\n");
        PlantedLoad load{text.substr(0, end), L""};
        if (end != std::wstring::npos) {
            load.program = text.substr(end + 2);
            while (!load.program.empty() && (load.program.back() == L'\n' || load.program.back() == L'\r')) {
                load.program.pop_back();
            }
        }
        loads.push_back(load);
    }
    return loads;
}

// The files of the modules loaded in a running process.
std::vector<std::wstring> ModulesOf(DWORD processId) {
    std::vector<std::wstring> modules;
    HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, processId);
    EXPECT_NE(snapshot, INVALID_HANDLE_VALUE) << "no module list of the program";
    if (snapshot == INVALID_HANDLE_VALUE) return modules;
    MODULEENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = ::Module32FirstW(snapshot, &entry); more; more = ::Module32NextW(snapshot, &entry)) {
        modules.emplace_back(entry.szExePath);
    }
    ::CloseHandle(snapshot);
    EXPECT_GT(modules.size(), 5u) << "the module list is incomplete";
    return modules;
}

std::string Describe(const std::vector<PlantedLoad>& loads) {
    std::string text;
    for (const PlantedLoad& load : loads) {
        text += testing::PrintToString(load.dll) + " loaded by " + testing::PrintToString(load.program) + "\n";
    }
    return text;
}

// Native DLLs before Wine's own for the planted names, for the given programs only, as a
// loader that searches the program's folder and the current directory would pick them up.
// Wine reads this at each program's start. Undone at the end.
class NativeFirstLoader {
public:
    explicit NativeFirstLoader(std::vector<std::wstring> programs) : programs_(std::move(programs)) {
        for (const std::wstring& program : programs_) {
            HKEY key = nullptr;
            if (::RegCreateKeyExW(HKEY_CURRENT_USER, KeyOf(program).c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                                  &key, nullptr) != ERROR_SUCCESS) {
                ADD_FAILURE() << "cannot set the load order of " << testing::PrintToString(program);
                continue;
            }
            for (const wchar_t* dll : kPlantedDlls) {
                const std::wstring name(dll, std::wcslen(dll) - 4);
                constexpr wchar_t kOrder[] = L"native,builtin";
                ::RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(kOrder), sizeof(kOrder));
            }
            ::RegCloseKey(key);
        }
    }
    ~NativeFirstLoader() {
        for (const std::wstring& program : programs_) ::RegDeleteTreeW(HKEY_CURRENT_USER, KeyOf(program).c_str());
    }
    NativeFirstLoader(const NativeFirstLoader&) = delete;
    NativeFirstLoader& operator=(const NativeFirstLoader&) = delete;

private:
    static std::wstring KeyOf(const std::wstring& program) {
        return L"Software\\Wine\\AppDefaults\\" + program + L"\\DllOverrides";
    }

    std::vector<std::wstring> programs_;
};

class PlantedTools : public ProgramSession {
protected:
    void SetUp() override {
        ProgramSession::SetUp();
        programFolder_ = paths_.program.parent_path();
        fs::create_directories(kWorkFolder);
        fs::remove_all(kMarkerFolder);
    }

    fs::path FromEnvironment(const wchar_t* name) {
        const std::wstring value = Environment(name);
        EXPECT_FALSE(value.empty()) << testing::PrintToString(std::wstring(name)) << " is not set";
        return value;
    }

    void PlantTools() {
        const fs::path stub = FromEnvironment(L"QUILLMERE_E2E_STUB");
        for (const fs::path& folder : {programFolder_, fs::path(kWorkFolder)}) {
            for (const wchar_t* tool : kPlantedTools) {
                fs::copy_file(stub, folder / tool, fs::copy_options::overwrite_existing);
            }
        }
    }

    // In the current directory every DLL is planted; beside the program all but those Wine
    // loads before the program runs, unless asked.
    void PlantDlls(bool alsoThoseLoadedBeforeTheProgramRuns) {
        const fs::path dll = FromEnvironment(L"QUILLMERE_E2E_PLANTED_DLL");
        for (const wchar_t* name : kPlantedDlls) {
            fs::copy_file(dll, fs::path(kWorkFolder) / name, fs::copy_options::overwrite_existing);
            if (alsoThoseLoadedBeforeTheProgramRuns || !Listed(std::begin(kLoadedBeforeTheProgramRunsUnderWine),
                                                               std::end(kLoadedBeforeTheProgramRunsUnderWine), name)) {
                fs::copy_file(dll, programFolder_ / name, fs::copy_options::overwrite_existing);
            }
        }
    }

    // Runs the probe from the program's folder, with the work folder current, and waits.
    void RunDllSearchProbe(bool restricted) {
        const fs::path probe = programFolder_ / L"dll_search_probe.exe";
        fs::copy_file(FromEnvironment(L"QUILLMERE_E2E_DLL_PROBE"), probe, fs::copy_options::overwrite_existing);
        std::wstring commandLine = L"\"" + probe.wstring() + L"\"";
        if (restricted) commandLine += L" --restricted";
        for (const wchar_t* name : kPlantedDlls) commandLine += std::wstring(L" ") + name;
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION info{};
        ASSERT_TRUE(::CreateProcessW(probe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                                     nullptr, kWorkFolder, &startup, &info));
        EXPECT_EQ(::WaitForSingleObject(info.hProcess, 30000), WAIT_OBJECT_0);
        ::CloseHandle(info.hThread);
        ::CloseHandle(info.hProcess);
        fs::remove(probe);
    }

    fs::path programFolder_;
};

TEST_F(PlantedTools, NeitherTheProgramFolderNorTheCurrentDirectoryIsSearched) {
    PlantTools();
    const fs::path currentDirectory = kWorkFolder;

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
        EXPECT_TRUE(UnderFolder(entry.toolPath, SystemFolder())) << testing::PrintToString(entry.toolPath);
    }
    const auto ran = [&](const std::wstring& command) {
        return std::any_of(entries.begin(), entries.end(),
                           [&](const LoggedCommand& entry) { return entry.command == command; });
    };
    std::wstring logged;
    for (const LoggedCommand& entry : entries) logged += entry.command + L"\n";
    EXPECT_TRUE(ran(TrimQueryCommand())) << testing::PrintToString(logged);
    EXPECT_TRUE(ran(L"sc stop SysMain")) << testing::PrintToString(logged);
    EXPECT_FALSE(fs::exists(programFolder_ / L"trim.txt")) << "the query's output is read and deleted";
    EXPECT_FALSE(fs::exists(currentDirectory / L"trim.txt"));
}

// The check below can fail: in this set-up a program that loads the planted names by bare
// name, from where the program stands, loads the planted copies; with the program's own
// restriction it loads none.
TEST_F(PlantedTools, PlantedDllsAreLoadedByAnUnrestrictedSearchOnly) {
    PlantDlls(true);
    const NativeFirstLoader nativeFirst({L"dll_search_probe.exe"});

    RunDllSearchProbe(false);
    const std::vector<PlantedLoad> unrestricted = PlantedLoads();
    for (const wchar_t* name : kPlantedDlls) {
        const std::wstring planted = (programFolder_ / name).wstring();
        EXPECT_TRUE(
            std::any_of(unrestricted.begin(), unrestricted.end(),
                        [&](const PlantedLoad& load) { return _wcsicmp(load.dll.c_str(), planted.c_str()) == 0; }))
            << "the planted " << testing::PrintToString(std::wstring(name)) << " was not loaded:\n"
            << Describe(unrestricted);
    }

    fs::remove_all(kMarkerFolder);
    RunDllSearchProbe(true);
    EXPECT_TRUE(PlantedLoads().empty()) << Describe(PlantedLoads());
}

TEST_F(PlantedTools, NoPlantedProgramOrDllRunsWhileEveryFeatureWorks) {
    PlantTools();
    PlantDlls(false);
    // F1 opens the help file beside the program.
    const fs::path help = programFolder_ / L"Quillmere.chm";
    if (fs::exists(help)) {
        fs::copy_file(help, fs::path(kWorkFolder) / L"Quillmere.chm", fs::copy_options::overwrite_existing);
    } else {
        std::ofstream(fs::path(kWorkFolder) / L"Quillmere.chm", std::ios::binary) << "ITSF";
    }
    const NativeFirstLoader nativeFirst({L"quillmere.exe"});

    WindowDriver window = Start(fs::path(kWorkFolder));
    ExpectControls(window, {{kTrim, true, true}});  // the Trim query ran and was read

    window.Click(window.Control(kSuperfetch));
    window.Click(window.Control(kApply));
    std::optional<WindowDriver> notice = WaitForDialog(window);
    ASSERT_TRUE(notice.has_value()) << "no notice after apply";
    notice->Click(notice->Control(kApplied));
    ASSERT_TRUE(WaitUntil([&] { return window.Enabled(); }));

    window.RightClick(window.Control(kPrefetcher));  // the registry jump
    window.Click(window.Control(kDefragLink));
    window.Focus(window.Control(kApply));
    window.PressKey(VK_F1);
    window.Click(window.Control(L"Отключите индексирование содержимого файлов на диске"));

    // The colour picker loads DLLs of its own; cancelled, it changes nothing.
    window.MiddleClickAt({437, 300});
    std::optional<WindowDriver> picker = WaitForDialog(window);
    ASSERT_TRUE(picker.has_value()) << "no colour dialog";
    SaveScreenshot(*picker, L"colour-dialog");
    ::PostMessageW(picker->Top(), WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(picker->Top()) || !picker->Visible(); }));

    const auto started = [&](const std::wstring& tool) {
        const std::vector<LoggedCommand> entries = log_->Entries();
        return std::count_if(entries.begin(), entries.end(), [&](const LoggedCommand& entry) {
            return entry.command.rfind(tool + L" ", 0) == 0 || entry.command == tool;
        });
    };
    EXPECT_TRUE(WaitUntil([&] { return started(L"regedit") == 1 && started(L"dfrgui") == 1 && started(L"hh") == 1; }))
        << testing::PrintToString(log_->Commands());

    // Every module in the program's process is the program itself or comes from the system.
    for (const std::wstring& module : ModulesOf(process_->Id())) {
        EXPECT_TRUE(_wcsicmp(module.c_str(), paths_.program.c_str()) == 0 || UnderFolder(module, WindowsFolder()))
            << testing::PrintToString(module);
    }

    window.Click(window.Control(kExit));
    std::optional<WindowDriver> question = WaitForDialog(window);
    ASSERT_TRUE(question.has_value()) << "no restart question";
    question->Click(question->Control(kNo));
    ExpectExit();

    const std::vector<LoggedCommand> entries = log_->Entries();
    for (const LoggedCommand& entry : entries) {
        // Console tools and the defragmenter lie in the system folder, the registry editor
        // and the help viewer in the Windows folder.
        EXPECT_TRUE(UnderFolder(entry.toolPath, WindowsFolder())) << testing::PrintToString(entry.toolPath);
        EXPECT_FALSE(UnderFolder(entry.toolPath, programFolder_.wstring()));
        EXPECT_FALSE(UnderFolder(entry.toolPath, kWorkFolder));
    }
    EXPECT_EQ(started(L"fsutil"), 1) << "the Trim query";
    EXPECT_EQ(started(L"sc"), 3) << "SysMain stopped and disabled, defragsvc set to start on demand";
    EXPECT_EQ(started(L"powercfg"), 1);
    for (const LoggedCommand& entry : entries) {
        if (entry.command.rfind(L"dfrgui", 0) == 0 || entry.command.rfind(L"sc ", 0) == 0) {
            EXPECT_TRUE(UnderFolder(entry.toolPath, SystemFolder())) << testing::PrintToString(entry.toolPath);
        }
    }
    EXPECT_EQ(PlantedLoads().size(), 0u) << Describe(PlantedLoads());
}

}  // namespace
}  // namespace quillmere::e2e
