// The registry backup the program writes before an apply's first change, checked from
// outside: every key the program may touch is exported with reg.exe before it runs, the
// backup is merged back with reg.exe or restored through the window's system menu, and the
// keys exported again must hold what they held before, value for value.
#include <algorithm>
#include <cstdio>
#include <cwctype>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "platform/text_encoding.h"
#include "profile_expectations.h"
#include "profile_session.h"
#include "program_process.h"
#include "registry_export.h"
#include "support/fakes/registry_store_memory.h"
#include "support/reg_file.h"
#include "system_registry.h"

namespace quillmere::e2e {
namespace {

using namespace captions;
namespace fs = std::filesystem;

constexpr wchar_t kPowerKey[] = L"SYSTEM\\CurrentControlSet\\Control\\Power";
constexpr wchar_t kRegFileHeader[] = L"Windows Registry Editor Version 5.00";

// Every key whose values the program may write; reg.exe exports each with its subkeys.
const std::vector<std::wstring>& TouchedKeys() {
    static const std::vector<std::wstring> list = {
        keys::kMemoryManagement,  // with PrefetchParameters
        keys::kFileSystem,       kPowerKey,           keys::kSysMain,       keys::kSearch, keys::kDefrag, keys::kMsahci,
        keys::kStorahci,  // with StartOverride
        keys::kOptimalLayout,    keys::kBootOptimize, keys::kSystemRestore,
    };
    return list;
}

const wchar_t* const kAllBoxes[] = {kTrim,        kSuperfetch,    kPrefetcher,    kKernel,       kFileCache,
                                    kNtfsMemory,  kBootDefrag,    kLayoutIni,     kShortNames,   kSearch,
                                    kHibernation, kSystemRestore, kDefragService, kPageFileClear};
const wchar_t* const kSpecialActionLinks[] = {kPageFileLink, kAhciLink};

std::wstring Lowered(std::wstring text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
    return text;
}

std::wstring ComputerName() {
    wchar_t name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
    ::GetComputerNameW(name, &size);
    return name;
}

std::wstring Digits(unsigned value, int width) {
    wchar_t text[8] = {};
    std::swprintf(text, 8, L"%0*u", width, value);
    return text;
}

// The time in a backup's name "<computer>-yyyy-MM-dd-HHmmss.reg"; nothing when the name
// does not fit that pattern for this computer.
std::optional<SYSTEMTIME> BackupTime(const std::wstring& fileName, const std::wstring& computer) {
    const std::wstring prefix = Lowered(computer) + L"-";
    const std::wstring pattern = L"dddd-dd-dd-dddddd.reg";
    const std::wstring lowered = Lowered(fileName);
    if (lowered.size() != prefix.size() + pattern.size() || lowered.compare(0, prefix.size(), prefix) != 0) {
        return std::nullopt;
    }
    const std::wstring stamp = lowered.substr(prefix.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const bool fits = pattern[i] == L'd' ? std::iswdigit(stamp[i]) != 0 : stamp[i] == pattern[i];
        if (!fits) return std::nullopt;
    }
    const auto number = [&](std::size_t at, std::size_t length) {
        return static_cast<WORD>(std::stoi(stamp.substr(at, length)));
    };
    SYSTEMTIME time{};
    time.wYear = number(0, 4);
    time.wMonth = number(5, 2);
    time.wDay = number(8, 2);
    time.wHour = number(11, 2);
    time.wMinute = number(13, 2);
    time.wSecond = number(15, 2);
    FILETIME valid{};
    if (!::SystemTimeToFileTime(&time, &valid)) return std::nullopt;
    return time;
}

// Whole seconds since 1601, for comparing local times.
unsigned long long Seconds(const SYSTEMTIME& time) {
    FILETIME file{};
    ::SystemTimeToFileTime(&time, &file);
    return ((static_cast<unsigned long long>(file.dwHighDateTime) << 32) | file.dwLowDateTime) / 10000000ULL;
}

SYSTEMTIME Now() {
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    return now;
}

std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored)) files.push_back(entry.path());
    return files;
}

// A UTF-16LE file's text after its byte-order mark, split at CRLF.
std::vector<std::wstring> Utf16Lines(const std::string& bytes) {
    const std::vector<std::uint8_t> units(bytes.begin() + std::min<std::size_t>(2, bytes.size()), bytes.end());
    const std::wstring text = FromUtf16(Utf16FromLeBytes(units));
    std::vector<std::wstring> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(L"\r\n", start)) != std::wstring::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

bool HasCyrillic(const std::wstring& text) {
    return std::any_of(text.begin(), text.end(), [](wchar_t c) { return c >= 0x0400 && c <= 0x04FF; });
}

bool Within(const std::wstring& key, const std::wstring& touched) {
    const std::wstring lowered = Lowered(key);
    const std::wstring root = Lowered(touched);
    return lowered == root || lowered.rfind(root + L"\\", 0) == 0;
}

// The keys of the AHCI driver's values, which no backup undoes: the driver set to start at
// boot is harmless in IDE mode, its absence fatal in AHCI mode.
const std::vector<std::wstring>& AhciKeys() {
    static const std::vector<std::wstring> list = {keys::kMsahci, keys::kStorahci};
    return list;
}

// The registry as a backup brings it back: every key as before the run, but the AHCI
// driver's, as the run left them.
RegistrySnapshot AsBeforeButTheAhciPreparation(RegistrySnapshot before, const RegistrySnapshot& afterTheRun) {
    for (const std::wstring& key : AhciKeys()) before[key] = afterTheRun.at(key);
    return before;
}

// Checks each key's export against what it was; names the key that differs.
void ExpectSameRegistry(const RegistrySnapshot& actual, const RegistrySnapshot& expected) {
    for (const auto& [key, content] : expected) {
        SCOPED_TRACE(ToUtf8(key));
        const auto found = actual.find(key);
        ASSERT_NE(found, actual.end());
        EXPECT_EQ(found->second, content);
    }
}

// "ticked" or "unticked", then "locked" for a disabled box, by caption.
using BoxStates = std::map<std::wstring, std::wstring>;

BoxStates ShownBoxes(const WindowDriver& window) {
    BoxStates states;
    for (const wchar_t* caption : kAllBoxes) {
        const std::optional<ControlView> box = window.FindControl(caption);
        if (!box) {
            ADD_FAILURE() << "no box " << ::testing::PrintToString(std::wstring(caption));
            continue;
        }
        states[caption] = std::wstring(box->checked ? L"ticked" : L"unticked") + (box->enabled ? L"" : L", locked");
    }
    return states;
}

// A value as the registry editor writes data of any type: "name"=hex(type):xx,xx,... over
// lines continued by a backslash.
std::vector<std::wstring> HexValueLines(const std::wstring& name, unsigned type, const std::vector<BYTE>& bytes) {
    std::vector<std::wstring> lines = {L"\"" + name + L"\"=hex(" + std::to_wstring(type) + L"):"};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0 && i % 24 == 0) {
            lines.back() += L"\\";
            lines.push_back(L"  ");
        }
        wchar_t byte[4] = {};
        std::swprintf(byte, 4, L"%02x", bytes[i]);
        lines.back() += byte;
        if (i + 1 < bytes.size()) lines.back() += L",";
    }
    return lines;
}

void Append(std::vector<std::wstring>& lines, const std::vector<std::wstring>& more) {
    lines.insert(lines.end(), more.begin(), more.end());
}

std::wstring MachineKeyLine(const std::wstring& key, bool removed = false) {
    return std::wstring(removed ? L"[-" : L"[") + L"HKEY_LOCAL_MACHINE\\" + key + L"]";
}

// What the cases below rest on, without the program: from a UTF-16 file, reg.exe merges
// every form a backup uses (a dword, a text, hex(2) and hex(7) data over continued lines, a
// removed value, a removed key) so that the exports compare equal to what they were.
// From an 8-bit file Wine's reg.exe and regedit take hex(2) and hex(7) bytes for 8-bit text,
// one character a byte, and read quoted text in the ANSI code page: a backup is UTF-16.
TEST(RegistryBackupHarness, RegToolMergesEveryFormABackupUses) {
    // Windows keeps the layout file's path as REG_EXPAND_SZ; the profile has no such key.
    ASSERT_TRUE(
        WriteText(keys::kOptimalLayout, L"LayoutFilePath", REG_EXPAND_SZ, L"%SystemRoot%\\Prefetch\\Layout.ini"));
    const std::vector<std::wstring> touched = {keys::kMemoryManagement, keys::kFileSystem, keys::kOptimalLayout,
                                               keys::kBootOptimize, keys::kSystemRestore};
    const RegistrySnapshot before = ExportKeys(touched);
    ASSERT_EQ(before.at(keys::kSystemRestore), kAbsentKey);
    ASSERT_FALSE(ValueExists(keys::kFileSystem, L"NtfsMemoryUsage"));
    const std::optional<std::vector<BYTE>> pagingFiles = ReadBytes(keys::kMemoryManagement, L"PagingFiles");
    const std::optional<std::vector<BYTE>> layoutPath = ReadBytes(keys::kOptimalLayout, L"LayoutFilePath");
    ASSERT_TRUE(pagingFiles.has_value() && layoutPath.has_value());

    // What a run of the program may leave.
    static constexpr wchar_t kOtherPageFile[] = L"D:\\pagefile.sys 1024 2048\0";
    ASSERT_TRUE(WriteValue(keys::kMemoryManagement, L"ClearPageFileAtShutdown", REG_DWORD, {1, 0, 0, 0}));
    ASSERT_TRUE(WriteText(keys::kMemoryManagement, L"PagingFiles", REG_MULTI_SZ,
                          std::wstring(kOtherPageFile, std::size(kOtherPageFile) - 1)));
    ASSERT_TRUE(WriteValue(keys::kFileSystem, L"NtfsMemoryUsage", REG_DWORD, {2, 0, 0, 0}));
    ASSERT_TRUE(WriteValue(keys::kOptimalLayout, L"EnableAutoLayout", REG_DWORD, {0, 0, 0, 0}));
    ASSERT_TRUE(WriteText(keys::kOptimalLayout, L"LayoutFilePath", REG_EXPAND_SZ, L"C:\\Layout.ini"));
    ASSERT_TRUE(WriteText(keys::kBootOptimize, L"Enable", REG_SZ, L"N"));
    ASSERT_TRUE(WriteValue(keys::kSystemRestore, L"DisableSR", REG_DWORD, {1, 0, 0, 0}));
    ASSERT_NE(ExportKeys(touched), before);

    // The way back, written as the program's backup is.
    std::vector<std::wstring> lines = {kRegFileHeader,
                                       L"",
                                       L"; Резервная копия, записанная вручную",
                                       L"",
                                       MachineKeyLine(keys::kMemoryManagement),
                                       L"\"ClearPageFileAtShutdown\"=dword:00000000"};
    Append(lines, HexValueLines(L"PagingFiles", REG_MULTI_SZ, *pagingFiles));
    Append(lines, {L"", MachineKeyLine(keys::kFileSystem), L"\"NtfsMemoryUsage\"=-", L"",
                   MachineKeyLine(keys::kOptimalLayout), L"\"EnableAutoLayout\"=-"});
    Append(lines, HexValueLines(L"LayoutFilePath", REG_EXPAND_SZ, *layoutPath));
    Append(lines, {L"", MachineKeyLine(keys::kBootOptimize), L"\"Enable\"=\"Y\"", L"",
                   MachineKeyLine(keys::kSystemRestore, true), L""});
    const fs::path file = fs::temp_directory_path() / L"hand-written-backup.reg";
    WriteFileBytes(file, RegFileBytes(lines));
    ASSERT_TRUE(ImportRegFile(file));
    ExpectSameRegistry(ExportKeys(touched), before);
    EXPECT_EQ(ReadBytes(keys::kMemoryManagement, L"PagingFiles"), pagingFiles) << "hex(7) bytes changed on the way";
    EXPECT_EQ(ReadBytes(keys::kOptimalLayout, L"LayoutFilePath"), layoutPath) << "hex(2) bytes changed on the way";
}

// The data of a REG_MULTI_SZ that went through an 8-bit .reg file into Wine's regedit, which
// took each of its hex bytes for a character (sandbox/prefix.sh): the bytes Windows keeps.
// Nothing for any other data.
std::optional<std::vector<BYTE>> AsWindowsKeepsIt(const std::vector<BYTE>& imported) {
    std::vector<BYTE> bytes;
    for (std::size_t i = 0; i + 1 < imported.size(); i += 2) {
        if (imported[i + 1] != 0) return std::nullopt;
        bytes.push_back(imported[i]);
    }
    // The bytes of UTF-16 text of ASCII characters, as the fixtures' page-file lists are.
    if (bytes.empty() || bytes.size() % 2 != 0) return std::nullopt;
    for (std::size_t i = 1; i < bytes.size(); i += 2) {
        if (bytes[i] != 0) return std::nullopt;
    }
    return bytes;
}

class RegistryBackup : public ProfileSession {
protected:
    // A restore refuses a backup whose page-file list names anything but page files: the
    // profile's list, imported one character a byte, is given the form Windows keeps.
    void SetUp() override {
        ProfileSession::SetUp();
        const std::optional<std::vector<BYTE>> imported = ReadBytes(keys::kMemoryManagement, L"PagingFiles");
        const std::optional<std::vector<BYTE>> windows = imported ? AsWindowsKeepsIt(*imported) : std::nullopt;
        if (windows) {
            ASSERT_TRUE(WriteValue(keys::kMemoryManagement, L"PagingFiles", REG_MULTI_SZ, *windows));
        }
    }

    fs::path BackupFolder() const { return paths_.program.parent_path() / L"Backups"; }

    // Ticks every enabled box not yet ticked and arms each special action that is offered.
    void ChangeEverything(const WindowDriver& window) {
        for (const wchar_t* caption : kAllBoxes) {
            const std::optional<ControlView> box = window.FindControl(caption);
            if (box && box->enabled && !box->checked) window.Click(*box);
        }
        for (const wchar_t* caption : kSpecialActionLinks) {
            const std::optional<ControlView> link = window.FindControl(caption);
            if (link && link->enabled) window.Click(*link);
        }
    }

    // Starts the program, changes all it can, applies and leaves declining the restart.
    // What the boxes showed at the start.
    BoxStates RunChangingEverything() {
        WindowDriver window = Start();
        const BoxStates shown = ShownBoxes(window);
        ChangeEverything(window);
        ApplyAndAcknowledge(window);
        ExitDecliningRestart(window);
        return shown;
    }

    // The one file in the backup folder; empty, with a failure, when there is not exactly one.
    fs::path TheOnlyBackup() const {
        const std::vector<fs::path> files = FilesIn(BackupFolder());
        if (files.size() != 1) {
            ADD_FAILURE() << files.size() << " files in " << BackupFolder().string() << ", one backup expected";
            return {};
        }
        return files.front();
    }

    // The name holds this computer and a time of the run; the text is the registry editor's.
    void ExpectBackupNameAndFormat(const fs::path& backup, const SYSTEMTIME& started, const SYSTEMTIME& ended) const {
        const std::optional<SYSTEMTIME> taken = BackupTime(backup.filename().wstring(), ComputerName());
        EXPECT_TRUE(taken.has_value()) << backup.filename().string() << " is not <computer>-yyyy-MM-dd-HHmmss.reg for "
                                       << ToUtf8(ComputerName());
        if (taken) {
            EXPECT_GE(Seconds(*taken), Seconds(started));
            EXPECT_LE(Seconds(*taken), Seconds(ended));
        }

        const std::string bytes = FileBytes(backup);
        ASSERT_GE(bytes.size(), 2u);
        EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE") << "not UTF-16LE with a byte-order mark";
        const std::vector<std::wstring> lines = Utf16Lines(bytes);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(ToUtf8(lines.front()), ToUtf8(kRegFileHeader));
        for (const std::wstring& line : lines) {
            EXPECT_EQ(line.find(L'\n'), std::wstring::npos) << "a line break without CR: " << ToUtf8(line);
        }
        const auto firstKey =
            std::find_if(lines.begin(), lines.end(), [](const std::wstring& line) { return line.rfind(L"[", 0) == 0; });
        // The time it was written, in a comment above the keys, as its name tells it.
        if (taken) {
            const std::wstring timeLine = L"; Время: " + Digits(taken->wYear, 4) + L"-" + Digits(taken->wMonth, 2) +
                                          L"-" + Digits(taken->wDay, 2) + L" " + Digits(taken->wHour, 2) + L":" +
                                          Digits(taken->wMinute, 2) + L":" + Digits(taken->wSecond, 2);
            EXPECT_NE(std::find(lines.begin(), firstKey, timeLine), firstKey) << "no line " << ToUtf8(timeLine);
        }
        EXPECT_NE(firstKey, lines.end()) << "the backup names no key";
        EXPECT_TRUE(std::any_of(lines.begin(), firstKey, [](const std::wstring& line) {
            return line.rfind(L";", 0) == 0 && HasCyrillic(line);
        })) << "no Russian comment above the keys";

        // Whatever the backup restores lies in a key this test compares.
        const std::wstring machine = L"HKEY_LOCAL_MACHINE\\";
        for (auto line = firstKey; line != lines.end(); ++line) {
            if (line->rfind(L"[", 0) != 0) continue;
            const bool removal = line->rfind(L"[-", 0) == 0;
            std::wstring key = line->substr(removal ? 2 : 1);
            key = key.substr(0, key.rfind(L']'));
            SCOPED_TRACE(ToUtf8(key));
            ASSERT_EQ(key.rfind(machine, 0), 0u) << "a key outside HKEY_LOCAL_MACHINE";
            key = key.substr(machine.size());
            // A key the program made on the way to a touched one goes with it: the touched
            // key's export shows whether that was right.
            EXPECT_TRUE(std::any_of(TouchedKeys().begin(), TouchedKeys().end(), [&](const std::wstring& touched) {
                return Within(key, touched) || (removal && Within(touched, key));
            })) << "a key the test does not export";
        }
        platform::MemoryRegistryStore store;
        EXPECT_NO_THROW(quillmere::testing::LoadRegText(bytes, store));
    }

    // One run that changes everything, then its backup merged with reg.exe: every touched key
    // as `before`, exported before the run.
    void ExpectRoundTripThroughTheRegistryTool(const RegistrySnapshot& before) {
        ASSERT_TRUE(FilesIn(BackupFolder()).empty()) << "a backup before the first run";
        const SYSTEMTIME started = Now();
        RunChangingEverything();
        const SYSTEMTIME ended = Now();
        const RegistrySnapshot afterTheRun = ExportKeys(TouchedKeys());
        ASSERT_NE(afterTheRun, before) << "the run changed nothing: a round trip would prove nothing";

        const fs::path backup = TheOnlyBackup();
        ASSERT_FALSE(backup.empty());
        ExpectBackupNameAndFormat(backup, started, ended);
        ASSERT_TRUE(ImportRegFile(backup)) << "reg import refused " << backup.string();
        ExpectSameRegistry(ExportKeys(TouchedKeys()), AsBeforeButTheAhciPreparation(before, afterTheRun));
    }

    // Alt+Space opens the system menu on its first item; Up goes round to the last one.
    void ChooseLastSystemMenuItem(const WindowDriver& window) {
        window.Focus(window.Control(kApply));
        window.PressKey(VK_SPACE, {VK_MENU});
        std::optional<HWND> menu;
        ASSERT_TRUE(WaitUntil([&] { return (menu = FindOpenMenu(process_->Id())).has_value(); }))
            << "Alt+Space opened no system menu";
        SaveScreenshot(WindowDriver(*menu), L"system-menu");
        window.PressKey(VK_UP);
        window.PressKey(VK_RETURN);
    }

    // Closes a menu left open, as Escape does.
    void CloseMenuIfOpen(const WindowDriver& window) {
        if (FindOpenMenu(process_->Id())) window.PressKey(VK_ESCAPE);
        EXPECT_TRUE(WaitUntil([&] { return !FindOpenMenu(process_->Id()).has_value(); }));
    }

    // The next message box of the program after `previous` has gone.
    std::optional<WindowDriver> NextMessageBox(HWND previous) {
        EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(previous); })) << "the message box stays";
        return WaitForMessageBox(std::chrono::seconds(10));
    }

    // Clicks the message box's button of this id.
    void Answer(const WindowDriver& box, int id) {
        const std::optional<ControlView> button = MessageBoxButton(box, id);
        ASSERT_TRUE(button.has_value()) << "the message box has no button " << id;
        box.Click(*button);
    }
};

// A: everything the Windows 7 PC offers is changed; reg.exe merges the backup and the
// registry is as before the program ran.
TEST_F(RegistryBackup, MergedWithTheRegistryToolTheBackupBringsBackEveryValue) {
    ASSERT_EQ(ReadDword(keys::kMsahci, L"Start"), 3u);
    ExpectRoundTripThroughTheRegistryTool(ExportKeys(TouchedKeys()));
    EXPECT_EQ(ReadDword(keys::kMsahci, L"Start"), 0u) << "the AHCI driver no longer starts at boot";
}

// The command line's restore of a backup written after the AHCI link: everything the run
// changed comes back, but the AHCI driver still starts at boot, so a PC switched to AHCI in
// its firmware meanwhile still boots.
TEST_F(RegistryBackup, CommandLineRestoreAfterTheAhciLinkLeavesTheDriverStartingAtBoot) {
    ASSERT_EQ(ReadDword(keys::kMsahci, L"Start"), 3u);
    const RegistrySnapshot before = ExportKeys(TouchedKeys());
    RunChangingEverything();
    ASSERT_EQ(ReadDword(keys::kMsahci, L"Start"), 0u) << "the run did not prepare AHCI";
    const RegistrySnapshot expected = AsBeforeButTheAhciPreparation(before, ExportKeys(TouchedKeys()));
    const fs::path backup = TheOnlyBackup();
    ASSERT_FALSE(backup.empty());

    ProgramProcess restore(paths_.program, paths_.program.parent_path(), L"/restore \"" + backup.wstring() + L"\"");
    ASSERT_TRUE(restore.Started());
    EXPECT_EQ(restore.WaitForExit(std::chrono::seconds(60)), std::optional<DWORD>(3010));
    EXPECT_EQ(ReadDword(keys::kMsahci, L"Start"), 0u) << "the restore undid the AHCI preparation";
    ExpectSameRegistry(ExportKeys(TouchedKeys()), expected);
}

// B: the second run restores the first run's backup through the system menu: a yes/no
// question naming the backup's time, the values written back, the boxes showing them, the
// restart question, and "No" keeps the window.
TEST_F(RegistryBackup, SystemMenuRestoresTheNewestBackupAndTheBoxesShowIt) {
    const RegistrySnapshot before = ExportKeys(TouchedKeys());
    const BoxStates shownBefore = RunChangingEverything();
    const RegistrySnapshot expected = AsBeforeButTheAhciPreparation(before, ExportKeys(TouchedKeys()));
    const fs::path backup = TheOnlyBackup();
    ASSERT_FALSE(backup.empty());
    const std::optional<SYSTEMTIME> taken = BackupTime(backup.filename().wstring(), ComputerName());
    ASSERT_TRUE(taken.has_value()) << backup.string();

    WindowDriver window = Start();
    ASSERT_NE(ShownBoxes(window), shownBefore) << "the second run does not show the first run's changes";
    ChooseLastSystemMenuItem(window);
    std::optional<WindowDriver> question = WaitForMessageBox(std::chrono::seconds(10));
    ASSERT_TRUE(question.has_value()) << "the last item of the system menu asked nothing";
    EXPECT_EQ(ToUtf8(question->Title()), "Quillmere");
    const std::wstring text = MessageBoxText(*question);
    const std::wstring dotted = Digits(taken->wDay, 2) + L"." + Digits(taken->wMonth, 2) + L"." +
                                Digits(taken->wYear, 4);
    const std::wstring iso = Digits(taken->wYear, 4) + L"-" + Digits(taken->wMonth, 2) + L"-" + Digits(taken->wDay, 2);
    const std::wstring clock = Digits(taken->wHour, 2) + L":" + Digits(taken->wMinute, 2);
    EXPECT_TRUE(text.find(dotted) != std::wstring::npos || text.find(iso) != std::wstring::npos)
        << "the question does not name the backup's date: " << ToUtf8(text);
    EXPECT_NE(text.find(clock), std::wstring::npos) << "the question does not name the backup's time: " << ToUtf8(text);
    EXPECT_TRUE(MessageBoxButton(*question, IDNO).has_value()) << "not a yes/no question";
    SaveScreenshot(*question, L"restore-question");
    Answer(*question, IDYES);

    std::optional<WindowDriver> restart = NextMessageBox(question->Top());
    ASSERT_TRUE(restart.has_value()) << "no restart question after the restore";
    EXPECT_NE(MessageBoxText(*restart).find(kRestartQuestion), std::wstring::npos) << ToUtf8(MessageBoxText(*restart));
    EXPECT_TRUE(MessageBoxButton(*restart, IDYES).has_value()) << "not a yes/no question";
    Answer(*restart, IDNO);
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(restart->Top()) && window.Enabled(); }));
    EXPECT_TRUE(process_->Running()) << "\"No\" to the restart closed the program";

    EXPECT_EQ(ShownBoxes(window), shownBefore) << "the boxes do not show the restored system";
    SaveScreenshot(window, L"restored");
    ExpectSameRegistry(ExportKeys(TouchedKeys()), expected);
    EXPECT_EQ(ReadDword(keys::kMsahci, L"Start"), 0u) << "the AHCI driver no longer starts at boot";

    // Leaving: the restore applied nothing the exit would act on; a question is declined.
    window.Click(window.Control(kExit));
    if (std::optional<WindowDriver> asked = WaitForDialog(window, std::chrono::seconds(2))) {
        if (const std::optional<ControlView> no = asked->FindControl(kNo)) asked->Click(*no);
    }
    ExpectExit();
    ExpectSameRegistry(ExportKeys(TouchedKeys()), expected);
}

// C: without a backup of this computer the item is greyed: choosing it asks nothing and
// writes nothing. A backup of a computer whose name only begins with this one's is not one.
struct WithoutOwnBackup {
    const char* what;
    bool otherComputersBackup;
};

void PrintTo(const WithoutOwnBackup& situation, std::ostream* out) { *out << situation.what; }

class RegistryBackupWithoutOwnBackup : public RegistryBackup, public ::testing::WithParamInterface<WithoutOwnBackup> {};

TEST_P(RegistryBackupWithoutOwnBackup, TheSystemMenuItemDoesNothing) {
    if (GetParam().otherComputersBackup) {
        fs::create_directories(BackupFolder());
        WriteFileBytes(BackupFolder() / (ComputerName() + L"-2-2020-01-02-030405.reg"),
                       RegFileBytes({kRegFileHeader, L"", L"; Резервная копия другого компьютера", L"",
                                     L"[HKEY_LOCAL_MACHINE\\" + std::wstring(keys::kPrefetchParameters) + L"]",
                                     L"\"EnablePrefetcher\"=dword:00000000", L""}));
    }
    const std::vector<fs::path> backups = FilesIn(BackupFolder());
    WindowDriver window = Start();
    const RegistrySnapshot before = ExportKeys(TouchedKeys());
    ChooseLastSystemMenuItem(window);
    if (const std::optional<WindowDriver> shown = WaitForMessageBox(std::chrono::seconds(3))) {
        FAIL() << "choosing the greyed item showed \"" << ToUtf8(shown->Title())
               << "\": " << ToUtf8(MessageBoxText(*shown));
    }
    CloseMenuIfOpen(window);
    EXPECT_TRUE(window.Enabled());
    ExpectSameRegistry(ExportKeys(TouchedKeys()), before);
    EXPECT_EQ(ReadDword(keys::kPrefetchParameters, L"EnablePrefetcher"), 3u);
    ExitWithoutQuestion(window);
    EXPECT_EQ(FilesIn(BackupFolder()), backups) << "a run without apply wrote a backup";
}

INSTANTIATE_TEST_SUITE_P(, RegistryBackupWithoutOwnBackup,
                         ::testing::Values(WithoutOwnBackup{"NoBackupFolder", false},
                                           WithoutOwnBackup{"OtherComputersBackup", true}),
                         [](const auto& info) { return std::string(info.param.what); });

// A backup cut off inside a value is refused with an OK box, and not even its first,
// whole value is written.
TEST_F(RegistryBackup, ADamagedBackupIsRefusedAndNothingIsWritten) {
    fs::create_directories(BackupFolder());
    WriteFileBytes(BackupFolder() / (ComputerName() + L"-2020-01-02-030405.reg"),
                   RegFileBytes({kRegFileHeader, L"", L"; Резервная копия, оборванная на середине значения", L"",
                                 L"[HKEY_LOCAL_MACHINE\\" + std::wstring(keys::kPrefetchParameters) + L"]",
                                 L"\"EnablePrefetcher\"=dword:00000000", L"",
                                 L"[HKEY_LOCAL_MACHINE\\" + std::wstring(keys::kMemoryManagement) + L"]",
                                 L"\"PagingFiles\"=hex(7):43,00,3a,00,5c,00,\\"}));
    WindowDriver window = Start();
    const RegistrySnapshot before = ExportKeys(TouchedKeys());
    ChooseLastSystemMenuItem(window);
    std::optional<WindowDriver> box = WaitForMessageBox(std::chrono::seconds(10));
    ASSERT_TRUE(box.has_value()) << "the system menu's last item showed nothing";
    if (MessageBoxButton(*box, IDYES)) {  // asked first, read after the answer
        Answer(*box, IDYES);
        box = NextMessageBox(box->Top());
        ASSERT_TRUE(box.has_value()) << "no refusal after \"Yes\"";
    }
    EXPECT_EQ(ToUtf8(box->Title()), "Quillmere");
    EXPECT_FALSE(MessageBoxButton(*box, IDYES).has_value()) << "the refusal asks a question";
    SaveScreenshot(*box, L"damaged-backup");
    Answer(*box, IDOK);
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(box->Top()) && window.Enabled(); }));
    EXPECT_FALSE(WaitForMessageBox(std::chrono::seconds(1)).has_value()) << "a restart question after a refusal";
    EXPECT_EQ(ReadDword(keys::kPrefetchParameters, L"EnablePrefetcher"), 3u);
    ExpectSameRegistry(ExportKeys(TouchedKeys()), before);
    ExitWithoutQuestion(window);
}

// A on Windows 8.1, already on AHCI (storahci and its StartOverride), without a page file.
using RegistryBackupOnWindows81 = RegistryBackup;

TEST_F(RegistryBackupOnWindows81, MergedWithTheRegistryToolTheBackupBringsBackEveryValue) {
    const RegistrySnapshot before = ExportKeys(TouchedKeys());
    ASSERT_NE(before.at(keys::kStorahci), kAbsentKey) << "the profile is not on AHCI";
    ExpectRoundTripThroughTheRegistryTool(before);
}

}  // namespace
}  // namespace quillmere::e2e
