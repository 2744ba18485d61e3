// What a hostile or merely unusual system does to the real program: registry values of the
// wrong type, current directories with odd names, files another program holds open, a
// damaged colour file, a Trim query whose answer is useless or missing or that never ends,
// a program folder whose name a console would expand, and two starts at the same moment.
#include <windows.h>
#include <tlhelp32.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "e2e_session.h"
#include "profile_expectations.h"
#include "system_registry.h"

namespace quillmere::e2e {
namespace {

using namespace captions;
namespace fs = std::filesystem;

constexpr wchar_t kClosing[] = L". Программа будет закрыта.";
// A point of the main window's own surface, clear of every control.
constexpr POINT kFreeSurface{437, 300};

// A file held open by this process, with no sharing, as another program may hold it.
class HeldFile {
public:
    explicit HeldFile(const fs::path& file)
        : handle_(
              ::CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {
        EXPECT_NE(handle_, INVALID_HANDLE_VALUE) << "cannot hold " << file;
    }
    ~HeldFile() { Release(); }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    void Release() {
        if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE handle_;
};

// An environment variable of this process, and so of the programs it starts, for a while.
class ScopedEnvironment {
public:
    ScopedEnvironment(const wchar_t* name, const wchar_t* value) : name_(name) {
        ::SetEnvironmentVariableW(name, value);
    }
    ~ScopedEnvironment() { ::SetEnvironmentVariableW(name_, nullptr); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const wchar_t* name_;
};

// The ids of the running processes of this image name.
std::vector<DWORD> ProcessesNamed(const wchar_t* imageName) {
    std::vector<DWORD> ids;
    const HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return ids;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = ::Process32FirstW(snapshot, &entry); more; more = ::Process32NextW(snapshot, &entry)) {
        if (_wcsicmp(entry.szExeFile, imageName) == 0) ids.push_back(entry.th32ProcessID);
    }
    ::CloseHandle(snapshot);
    return ids;
}

void EndProcess(DWORD id) {
    const HANDLE process = ::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id);
    if (process == nullptr) return;
    ::TerminateProcess(process, 1);
    ::WaitForSingleObject(process, 5000);
    ::CloseHandle(process);
}

bool WriteDword(const std::wstring& key, const std::wstring& name, DWORD value) {
    return WriteValue(key, name, REG_DWORD,
                      std::vector<BYTE>{static_cast<BYTE>(value), static_cast<BYTE>(value >> 8),
                                        static_cast<BYTE>(value >> 16), static_cast<BYTE>(value >> 24)});
}

class HostileInput : public ProgramSession {
protected:
    // The program ends after its failure box: checks the box, then clicks its OK button.
    void ExpectFailureBoxThenEnd(const std::wstring& message) {
        std::optional<WindowDriver> box = WaitForMessageBox();
        ASSERT_TRUE(box.has_value()) << "no failure box";
        EXPECT_EQ(MessageBoxText(*box), message + kClosing);
        EXPECT_EQ(box->Title(), L"Quillmere");
        EXPECT_FALSE(WindowDriver::FindOtherTopWindow(process_->Id(), box->Top()).has_value())
            << "only the box shows; the main window is never used";
        SaveScreenshot(*box, L"failure-box");
        const std::optional<ControlView> ok = MessageBoxOkButton(*box);
        ASSERT_TRUE(ok.has_value());
        box->Click(*ok);
        ExpectExit();
    }

    // Clicks a link and expects an error report instead of a notice; dismisses it.
    void ExpectErrorReport(const WindowDriver& window, const wchar_t* link, const std::wstring& textStart) {
        window.Click(window.Control(link));
        std::optional<WindowDriver> box = WaitForMessageBox();
        ASSERT_TRUE(box.has_value()) << "no error report after " << testing::PrintToString(std::wstring(link));
        const std::wstring text = MessageBoxText(*box);
        EXPECT_EQ(text.substr(0, textStart.size()), textStart) << testing::PrintToString(text);
        SaveScreenshot(*box, L"error-report");
        const std::optional<ControlView> ok = MessageBoxOkButton(*box);
        ASSERT_TRUE(ok.has_value());
        box->Click(*ok);
        EXPECT_TRUE(WaitUntil([&] { return window.Enabled(); })) << "the window stays usable";
        EXPECT_FALSE(WindowDriver::FindOtherTopWindow(process_->Id(), window.Top()).has_value()) << "no notice";
    }

    void CloseAndExpectExit(const WindowDriver& window) {
        window.Close();
        ExpectExit();
    }
};

// ---- Registry values of the wrong type ------------------------------------------------

using WrongRegistryTypes = HostileInput;

TEST_F(WrongRegistryTypes, PageFileListAsPlainTextEndsTheProgramBeforeTheDefaults) {
    RemoveValue(keys::kFileSystem, L"NtfsMemoryUsage");  // a default the probe writes after the page file
    ASSERT_TRUE(WriteText(keys::kMemoryManagement, L"PagingFiles", REG_SZ, L"C:\\pagefile.sys"));

    Launch();
    ExpectFailureBoxThenEnd(L"Error RegistryExt Invalid RegType on PagingFiles");

    EXPECT_FALSE(ValueExists(keys::kFileSystem, L"NtfsMemoryUsage")) << "written after the failure";
    EXPECT_EQ(CommandsOnceThere(1), std::vector<std::wstring>{TrimQueryCommand()});
}

TEST_F(WrongRegistryTypes, SuperfetchAsTextEndsTheProgramWithNothingDoneAfterIt) {
    RemoveValue(keys::kFileSystem, L"NtfsMemoryUsage");
    RemoveKey(keys::kSystemRestore);
    const std::optional<DWORD> sysMainStart = ReadDword(keys::kSysMain, L"Start");
    ASSERT_TRUE(WriteText(keys::kPrefetchParameters, L"EnableSuperfetch", REG_SZ, L"0"));

    Launch();
    ExpectFailureBoxThenEnd(L"Invalid data type for 'EnableSuperfetch'");

    EXPECT_EQ(ReadDword(keys::kFileSystem, L"NtfsMemoryUsage"), 0u) << "the defaults come before";
    EXPECT_FALSE(KeyExists(keys::kSystemRestore)) << "created after the failure";
    EXPECT_EQ(ReadDword(keys::kSysMain, L"Start"), sysMainStart);
    EXPECT_EQ(ReadString(keys::kPrefetchParameters, L"EnableSuperfetch"), L"0") << "left as it was";
    EXPECT_EQ(CommandsOnceThere(1), std::vector<std::wstring>{TrimQueryCommand()}) << "SysMain not stopped";
}

// ---- Current directories and files ----------------------------------------------------

using FilesAndFolders = HostileInput;

TEST_F(FilesAndFolders, SaveLoadAndColourWorkInFoldersWithUnusualNames) {
    // Installed in a folder with Cyrillic letters and blanks, run from another such folder;
    // then as usual, run from a folder whose path is 230 characters long.
    const fs::path cyrillicProgram = L"C:\\Программы\\Quill mere\\quillmere.exe";
    fs::create_directories(cyrillicProgram.parent_path());
    fs::copy_file(paths_.program, cyrillicProgram, fs::copy_options::overwrite_existing);
    std::wstring longFolder = L"C:\\users\\Public\\Documents\\Очень длинная папка";
    while (longFolder.size() < 230)
        longFolder += L"\\" + std::wstring(std::min<std::size_t>(60, 229 - longFolder.size()), L'д');
    const struct {
        fs::path program;
        fs::path folder;
    } runs[] = {
        {cyrillicProgram, L"C:\\users\\Public\\Documents\\Мои настройки SSD"},
        {paths_.program, longFolder},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(testing::PrintToString(run.folder.wstring()));
        ASSERT_GE(run.folder.wstring().size(), 20u);
        fs::create_directories(run.folder);

        WindowDriver window = Start(run.folder, run.program);
        ExpectControls(window, {{kTrim, true, true}});  // the Trim query wrote and the probe read its file
        EXPECT_TRUE(WaitUntil([&] { return PixelAt(window, kFreeSurface) == RGB(255, 255, 255); }));

        ClickExpectingNotice(window, kSaveLink, kSaved);
        const std::string saved = FileBytes(run.folder / L"Save");
        EXPECT_EQ(saved.size(), 14u);
        EXPECT_EQ(saved.front(), '1') << "Trim is on";
        window.Click(window.Control(kPrefetcher));
        ClickExpectingNotice(window, kLoadLink, kLoaded);
        ExpectControls(window, {{kPrefetcher, saved[2] == '1', true}});

        window.MiddleClickAt(kFreeSurface);
        std::optional<WindowDriver> dialog = WaitForDialog(window);
        ASSERT_TRUE(dialog.has_value()) << "no colour dialog";
        ASSERT_TRUE(ChooseFirstBasicColour(*dialog));
        ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(dialog->Top()) || !dialog->Visible(); }));
        EXPECT_TRUE(WaitUntil([&] { return FileBytes(run.folder / L"Color") == std::to_string(kFirstBasicColour); }))
            << FileBytes(run.folder / L"Color");
        CloseAndExpectExit(window);

        WindowDriver again = Start(run.folder, run.program);
        EXPECT_TRUE(WaitUntil([&] { return PixelAt(again, kFreeSurface) == kFirstBasicColour; }))
            << "the colour comes back";
        SaveScreenshot(again, L"coloured-" + run.folder.filename().wstring().substr(0, 8));
        CloseAndExpectExit(again);

        // The write test's scratch file and the query's output are gone; nothing else is left.
        std::vector<std::wstring> left;
        for (const fs::directory_entry& entry : fs::directory_iterator(run.folder)) {
            left.push_back(entry.path().filename().wstring());
        }
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, (std::vector<std::wstring>{L"Color", L"Save"}));
        EXPECT_FALSE(fs::exists(run.program.parent_path() / L"trim.txt"));
    }
}

TEST_F(FilesAndFolders, FilesHeldByAnotherProgramAreReportedAndKeptIntact) {
    const fs::path folder = kWorkFolder;
    fs::create_directories(folder);
    const std::string kept = "01000000000001";
    WriteFileBytes(folder / L"Save", kept);
    const std::wstring savePath = (folder / L"Save").wstring();

    WindowDriver window = Start(folder);
    {
        HeldFile held(folder / L"Save");
        ExpectErrorReport(window, kLoadLink, L"Cannot open the file \"" + savePath + L"\".");
        ExpectControls(window, {{kSuperfetch, false, true}});  // no tick changed
        ExpectErrorReport(window, kSaveLink, L"Cannot write the file \"" + savePath + L"\". ");
    }
    EXPECT_EQ(FileBytes(folder / L"Save"), kept);
    ClickExpectingNotice(window, kLoadLink, kLoaded);  // free again, it loads
    ExpectControls(window, {{kSuperfetch, true, true}});
    CloseAndExpectExit(window);

    // The colour file held while the program starts cannot be read: it counts as none, the
    // window opens white and the file is kept.
    WriteFileBytes(folder / L"Color", "255");
    HeldFile held(folder / L"Color");
    WindowDriver again = Start(folder);
    EXPECT_TRUE(WaitUntil([&] { return PixelAt(again, kFreeSurface) == RGB(255, 255, 255); }));
    EXPECT_FALSE(FindStandardDialog(process_->Id()).has_value()) << "no box";
    CloseAndExpectExit(again);
    held.Release();
    EXPECT_EQ(FileBytes(folder / L"Color"), "255");
}

TEST_F(FilesAndFolders, AColourFileWithAByteOrderMarkOpensWhiteAndTheNextChoiceReplacesIt) {
    const fs::path folder = kWorkFolder;
    fs::create_directories(folder);
    // As an editor saves it in UTF-8 with its mark: no number by the reading rules.
    WriteFileBytes(folder / L"Color",
                   "\xEF\xBB\xBF"
                   "255");

    WindowDriver window = Start(folder);
    EXPECT_TRUE(WaitUntil([&] { return PixelAt(window, kFreeSurface) == RGB(255, 255, 255); }));
    EXPECT_FALSE(FindStandardDialog(process_->Id()).has_value()) << "no error box";
    SaveScreenshot(window, L"damaged-colour-file");

    window.MiddleClickAt(kFreeSurface);
    std::optional<WindowDriver> dialog = WaitForDialog(window);
    ASSERT_TRUE(dialog.has_value()) << "no colour dialog";
    // As the colour case of the window actions does: the dialog is shown whole before the
    // clicks, which a dialog still being laid out may drop.
    SaveScreenshot(*dialog, L"colour-dialog");
    ASSERT_TRUE(ChooseFirstBasicColour(*dialog));
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(dialog->Top()) || !dialog->Visible(); }));
    EXPECT_TRUE(WaitUntil([&] { return PixelAt(window, kFreeSurface) == kFirstBasicColour; }))
        << "the colour was not chosen";
    EXPECT_TRUE(WaitUntil([&] { return FileBytes(folder / L"Color") == std::to_string(kFirstBasicColour); }))
        << FileBytes(folder / L"Color");
    CloseAndExpectExit(window);

    WindowDriver again = Start(folder);
    EXPECT_TRUE(WaitUntil([&] { return PixelAt(again, kFreeSurface) == kFirstBasicColour; }));
    CloseAndExpectExit(again);
}

// ---- The Trim query -------------------------------------------------------------------

using TrimQueryOutput = HostileInput;

TEST_F(TrimQueryOutput, AnEmptyOrUselessAnswerMeansTrimOff) {
    const struct {
        const char* name;
        const wchar_t* answer;
    } answers[] = {
        {"nothing", L"-"},
        {"an error text", L"Ошибка: отказано в доступе.\\nDisableDeleteNotify = 0"},
        {"control characters", L"\x01\x02\x03\x7f\\n\\n"},
    };
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.name);
        const ScopedEnvironment environment(L"QUILLMERE_TRIM_ANSWER", answer.answer);
        WindowDriver window = Start();
        // Trim off and free to be ticked; the rest of the probe ran as usual.
        ExpectControls(window, {{kTrim, false, true}, {kPageFileClear, true, true}, {kDefragLink, false, true}});
        CloseAndExpectExit(window);
        EXPECT_FALSE(fs::exists(paths_.program.parent_path() / L"trim.txt"));
    }
}

TEST_F(TrimQueryOutput, WhenItsOutputFileCannotBeMadeTrimIsOffAndEverythingElseIsProbed) {
    // A folder in the way of the output file: the program cannot create it.
    const fs::path blocker = paths_.program.parent_path() / L"trim.txt";
    fs::create_directories(blocker);

    WindowDriver window = Start();
    // Trim off; every other box and link as the Windows 7 PC has it.
    ExpectControls(window, {{kTrim, false, true},
                            {kSuperfetch, false, true},
                            {kPrefetcher, false, true},
                            {kHibernation, false, true},
                            {kPageFileClear, true, true},
                            {kSearch, false, true},
                            {kDefragService, false, true},
                            {kSystemRestore, false, true},
                            {kDefragLink, false, true},
                            {kPageFileLink, false, true},
                            {kAhciLink, false, true}});
    // Without its output file the query is not started; nothing else was to be run.
    ::Sleep(500);
    EXPECT_EQ(log_->Commands(), std::vector<std::wstring>{});
    CloseAndExpectExit(window);
    EXPECT_TRUE(fs::is_directory(blocker)) << "left alone";
}

// Percent signs and ampersands in the program's folder change neither what the query runs
// nor where its answer goes.
TEST_F(TrimQueryOutput, AProgramFolderNamedLikeConsoleSyntaxGetsItsAnswer) {
    const fs::path folder = L"C:\\a%PATH%&b";
    const fs::path program = folder / L"quillmere.exe";
    fs::create_directories(folder);
    fs::copy_file(paths_.program, program, fs::copy_options::overwrite_existing);

    WindowDriver window = Start(folder, program);
    ExpectControls(window, {{kTrim, true, true}, {kPageFileClear, true, true}});
    EXPECT_EQ(CommandsOnceThere(1), std::vector<std::wstring>{TrimQueryCommand()});
    const std::vector<LoggedCommand> entries = log_->Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries.front().commandLine, TrimQueryCommand()) << "the whole command line";
    wchar_t systemFolder[MAX_PATH + 1] = {};
    ::GetSystemDirectoryW(systemFolder, MAX_PATH + 1);
    EXPECT_EQ(_wcsicmp(entries.front().toolPath.c_str(), (std::wstring(systemFolder) + L"\\fsutil.exe").c_str()), 0)
        << testing::PrintToString(entries.front().toolPath);
    CloseAndExpectExit(window);
    EXPECT_FALSE(fs::exists(folder / L"trim.txt"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1) << "only the program";
}

// The same on the Windows 8.1 PC, whose other boxes differ from their unticked state.
using TrimQueryOnWindows81 = HostileInput;

TEST_F(TrimQueryOnWindows81, WhenItsOutputFileCannotBeMadeEveryOtherBoxShowsTheRegistry) {
    const fs::path blocker = paths_.program.parent_path() / L"trim.txt";
    fs::create_directories(blocker);

    WindowDriver window = Start();
    // As the Windows 8.1 PC shows with a Trim answer of "off".
    ExpectControls(window, {{kTrim, false, true},
                            {kHibernation, true, true},
                            {kPageFileClear, true, false},
                            {kPageFileLink, false, false},
                            {kAhciLink, false, false},
                            {kSuperfetch, false, true},
                            {kPrefetcher, false, true},
                            {kSearch, false, true},
                            {kDefragService, false, true}});
    EXPECT_EQ(ReadDword(keys::kMemoryManagement, L"ClearPageFileAtShutdown"), 0u) << "the start-up repair ran";
    CloseAndExpectExit(window);
    EXPECT_TRUE(fs::is_directory(blocker)) << "left alone";
}

TEST_F(TrimQueryOnWindows81, AQueryThatNeverEndsIsLeftAfterItsTimeLimit) {
    ASSERT_TRUE(WriteDword(keys::kPrefetchParameters, L"EnableSuperfetch", 0));
    ASSERT_TRUE(WriteDword(keys::kPrefetchParameters, L"EnablePrefetcher", 0));
    const ScopedEnvironment hangs(L"QUILLMERE_TRIM_HANGS", L"1");

    const auto started = std::chrono::steady_clock::now();
    WindowDriver window = Start();  // waits 30 s at most: the 20 s limit and a few seconds more
    const auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_GE(waited, std::chrono::seconds(19)) << "the query was awaited up to its limit";
    ExpectControls(window, {{kTrim, false, true},
                            {kSuperfetch, true, true},
                            {kPrefetcher, true, true},
                            {kHibernation, true, true},
                            {kPageFileClear, true, false},
                            {kSearch, false, true},
                            {kDefragService, false, true}});
    EXPECT_EQ(CommandsOnceThere(2), (std::vector<std::wstring>{TrimQueryCommand(), L"sc stop SysMain"}));
    CloseAndExpectExit(window);

    // The program ended; the query it left is still running.
    const std::vector<DWORD> hung = ProcessesNamed(L"fsutil.exe");
    EXPECT_EQ(hung.size(), 1u);
    for (const DWORD id : hung) EndProcess(id);
}

// ---- Two starts at once ----------------------------------------------------------------

using TwoInstances = HostileInput;

TEST_F(TwoInstances, StartedTogetherOnlyOneOpensAndTheOtherEndsSilently) {
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round + 1));
        std::vector<std::unique_ptr<ProgramProcess>> programs;
        programs.push_back(std::make_unique<ProgramProcess>(paths_.program, paths_.program.parent_path()));
        programs.push_back(std::make_unique<ProgramProcess>(paths_.program, paths_.program.parent_path()));
        ASSERT_TRUE(programs[0]->Started() && programs[1]->Started());

        // One of them ends by itself, without showing anything.
        bool anyDialog = false;
        std::size_t ended = programs.size();
        WaitUntil(
            [&] {
                for (std::size_t i = 0; i < programs.size(); ++i) {
                    if (FindStandardDialog(programs[i]->Id())) anyDialog = true;
                    if (!programs[i]->Running()) ended = i;
                }
                return ended < programs.size();
            },
            std::chrono::seconds(30));
        ASSERT_LT(ended, programs.size()) << "neither instance ended";
        EXPECT_EQ(programs[ended]->WaitForExit(std::chrono::seconds(1)), 0u);
        EXPECT_FALSE(anyDialog) << "a box or dialog showed";

        const std::size_t survivor = 1 - ended;
        const std::optional<HWND> main =
            WindowDriver::WaitForTopWindow(programs[survivor]->Id(), kMainTitle, std::chrono::seconds(30));
        ASSERT_TRUE(main.has_value()) << "no main window";
        WindowDriver window(*main);
        EXPECT_TRUE(WaitUntil([&] { return window.FindControl(kTrim).has_value(); }));
        // The survivor's probe ran to its end although both queried Trim into the same file.
        ExpectControls(window, {{kTrim, true, true}, {kPageFileClear, true, true}});
        EXPECT_TRUE(programs[survivor]->Running());
        window.Close();
        EXPECT_TRUE(programs[survivor]->WaitForExit(std::chrono::seconds(15)).has_value());
        EXPECT_FALSE(fs::exists(paths_.program.parent_path() / L"trim.txt"));
    }
}

// A copy started while another runs ends without a word, and changes nothing on the way: no
// default written, no command started; the running copy goes on working.
TEST_F(TwoInstances, ASecondCopyChangesNothingAndTheFirstWorksOn) {
    WindowDriver window = Start();
    // A value start-up writes as a default where it is missing.
    RemoveValue(keys::kFileSystem, L"NtfsMemoryUsage");
    log_->Clear();

    ProgramProcess second(paths_.program, paths_.program.parent_path());
    ASSERT_TRUE(second.Started());
    bool anyDialog = false;
    EXPECT_TRUE(WaitUntil(
        [&] {
            if (FindStandardDialog(second.Id())) anyDialog = true;
            return !second.Running();
        },
        std::chrono::seconds(30)))
        << "the second copy did not end";
    EXPECT_FALSE(anyDialog) << "the second copy showed a box or dialog";
    EXPECT_FALSE(ValueExists(keys::kFileSystem, L"NtfsMemoryUsage")) << "the second copy wrote a default";
    EXPECT_TRUE(log_->Entries().empty()) << "the second copy started a command";

    // The first copy applies and ends as ever.
    window.Click(window.Control(kApply));
    EXPECT_TRUE(WaitUntil([&] { return ReadDword(keys::kFileSystem, L"NtfsMemoryUsage") == 0u; }))
        << "the first copy's apply wrote nothing";
    CloseAndExpectExit(window);
}

}  // namespace
}  // namespace quillmere::e2e
