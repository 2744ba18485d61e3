/*
 * Drives the whole program start through ProgramWorld, a set of in-memory registry, files, shell,
 * windows and application. Each test checks what start-up leaves behind: the facts it gathered,
 * the window's layout and colour, the message boxes shown, and whether the application was
 * terminated. The fixture puts the program in C:\Tools, on version 6.1 with a client installation
 * type, and each test changes one input before Start. Cases cover the version and server-edition
 * rules, a value of the wrong type, the saved colour file in many shapes, and the write test on
 * the program folder. They also cover the early exits for a second copy and for a 32-bit build on
 * 64-bit Windows, which touch neither the registry nor the files.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "options/registry_paths.h"
#include "platform/registry_values.h"
#include "support/program_world.h"
#include "ui/program.h"

namespace quillmere::ui {
namespace {

using platform::RegistryRoot;
namespace values = platform::registry_values;

// Suffix appended to a start-up failure's text before the program closes, as the wrong-type case
// assembles it.
constexpr wchar_t kClosing[] = L". Программа будет закрыта.";

// A Windows 7 machine before the program starts, the program in C:\Tools without its help
// file. Nothing answers the Trim query, so Trim shows off; the rest of the probe runs as usual.
const testing::WorldSetup kToolsMachine{
    .programFile = L"C:\\Tools\\quillmere.exe", .helpFile = false, .trimAnswered = false, .forgetStartUpCalls = false};

class StartUpTest : public ::testing::Test, protected testing::ProgramWorld {
protected:
    // The base world is built first and the constructor then overwrites version and installation
    // type, so a test may still change either before Start.
    StartUpTest() : ProgramWorld(kToolsMachine) {
        SetCurrentVersion(values::String(L"6.1"));
        SetInstallationType(L"Client");
    }

    // Takes a RegistryValue rather than a string, so a test can store a value of the wrong type.
    void SetCurrentVersion(platform::RegistryValue value) {
        registry.SetValue(RegistryRoot::LocalMachine, options::paths::kCurrentVersionKey, L"CurrentVersion",
                          std::move(value));
    }
    void SetInstallationType(const std::wstring& type) {
        registry.SetValue(RegistryRoot::LocalMachine, options::paths::kCurrentVersionKey, L"InstallationType",
                          values::String(type));
    }

    // Keeps only the texts of the message boxes, in order, so comparisons ignore captions and
    // icons.
    std::vector<std::wstring> MessageTexts() const {
        std::vector<std::wstring> texts;
        for (const auto& box : windows.messageBoxes) texts.push_back(box.text);
        return texts;
    }
};

TEST_F(StartUpTest, OrdinaryStartPreparesTheWindowAndState) {
    Program& started = Start();
    MainWindow& form = started.MainForm();
    // The facts gathered by start-up's probe, kept in the window's session.
    const options::SystemFacts& facts = form.Session().facts;

    EXPECT_FALSE(application.Terminated());
    EXPECT_TRUE(windows.messageBoxes.empty());
    EXPECT_EQ(facts.windowsVersion, L"6.1");
    EXPECT_FALSE(facts.serverEdition);
    EXPECT_EQ(facts.pageFileState, options::PageFileState::PageFilePresent);
    EXPECT_EQ(facts.ahciState, options::AhciState::CanEnable);
    // The window holds the single-instance handle for as long as the program runs.
    EXPECT_NE(form.instanceMutex, nullptr);
    // Start-up leaves the focus on the Trim box.
    EXPECT_EQ(form.ActiveControl(), &form.OptionBox(options::OptionId::EnableTrim));
    // A fixed layout position; any change to the rows above moves it.
    EXPECT_EQ(form.OptionBox(options::OptionId::EnlargeFileCache).Top(), 91);
    EXPECT_EQ(form.GetColour(), toolkit::colours::kWhite);
    // The load link follows the save link as that measures in its font.
    EXPECT_EQ(form.ControlOf(WindowRole::LoadLink).Left(),
              form.ControlOf(WindowRole::SaveLink).Left() + form.ControlOf(WindowRole::SaveLink).Width() + 1);
    // Negative heights follow the Windows font convention of a character height rather than a cell
    // height.
    EXPECT_EQ(form.OptionBox(options::OptionId::DisableSuperfetch).GetFont().height, -13);
    EXPECT_EQ(form.ControlOf(WindowRole::DescriptionLine).GetFont().height, -13);
    EXPECT_EQ(form.ControlOf(WindowRole::HintMarker).GetFont().height, -12);
    EXPECT_EQ(form.ControlOf(WindowRole::ApplyButton).GetFont().height, -13);
    EXPECT_EQ(started.RestartQuestion().GetColour(), toolkit::colours::kWhite);
    // The write test leaves nothing behind.
    EXPECT_EQ(files.FilePaths(), std::vector<std::wstring>{L"C:\\hiberfil.sys"});
    // The claim is made in the Global namespace, so a copy running in another session also counts
    // as one.
    EXPECT_EQ(shell.TextsOf(platform::ShellCallKind::ClaimSingleInstance),
              std::vector<std::wstring>{L"Global\\quillmereOneInstance32.Default"});
}

TEST_F(StartUpTest, VersionGateComparesTheTextOrdinally) {
    struct Case {
        const wchar_t* version;
        bool runs;
    };
    // "10.0" sorts below "6.1" as text, so it ends the program too.
    const Case cases[] = {{L"6.1", true},  {L"6.2", true},  {L"6.3", true},   {L"7", true},
                          {L"6.0", false}, {L"5.1", false}, {L"10.0", false}, {L"6", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(c.version)));
        // A separate world per case, because Start runs once per world and the fixture's own world
        // is already set up.
        testing::ProgramWorld caseWorld(kToolsMachine);
        caseWorld.registry.SetValue(RegistryRoot::LocalMachine, options::paths::kCurrentVersionKey, L"CurrentVersion",
                                    values::String(c.version));
        Program& started = caseWorld.Start();
        EXPECT_EQ(caseWorld.application.Terminated(), !c.runs);
        EXPECT_TRUE(caseWorld.windows.messageBoxes.empty());
        // A version that ends the program ends start-up there: no Trim query, no probe.
        EXPECT_EQ(caseWorld.shell.TextsOf(platform::ShellCallKind::SystemTool).size(), c.runs ? 1u : 0u);
        // After a refusal the version fact stays empty.
        EXPECT_EQ(started.MainForm().Session().facts.windowsVersion, c.runs ? c.version : L"");
    }
}

TEST_F(StartUpTest, MissingVersionEndsTheProgramSilently) {
    // An absent value refuses like an old version: no message, just the end.
    registry.DeleteValue(RegistryRoot::LocalMachine, options::paths::kCurrentVersionKey, L"CurrentVersion");
    Start();
    EXPECT_TRUE(application.Terminated());
    EXPECT_TRUE(windows.messageBoxes.empty());
}

TEST_F(StartUpTest, OnlyTheExactServerWordsMarkAServerEdition) {
    struct Case {
        const wchar_t* type;
        bool server;
    };
    // Only "Server" and "server" match; other casings, longer texts and the empty text count as a
    // client.
    const Case cases[] = {{L"Client", false}, {L"Server", true},       {L"server", true},
                          {L"SERVER", false}, {L"Server Core", false}, {L"", false}};
    for (const auto& c : cases) {
        SetInstallationType(c.type);
        // Dropping the previous Program lets Start build a new one in the same world, which then
        // reads the changed type.
        program.reset();
        EXPECT_EQ(Start().MainForm().Session().facts.serverEdition, c.server)
            << ::testing::PrintToString(std::wstring(c.type));
    }
}

TEST_F(StartUpTest, WrongTypedVersionTakesTheFailurePath) {
    // A DWORD where text is expected ends start-up with a message, unlike an old or missing
    // version.
    SetCurrentVersion(values::Dword(6));
    Start();
    EXPECT_EQ(MessageTexts(),
              std::vector<std::wstring>{std::wstring(L"Invalid data type for 'CurrentVersion'") + kClosing});
    EXPECT_EQ(windows.messageBoxes.front().caption, L"Quillmere");
    EXPECT_TRUE(application.Terminated());
    EXPECT_TRUE(shell.TextsOf(platform::ShellCallKind::SystemTool).empty()) << "no Trim query after the failure";
}

TEST_F(StartUpTest, SavedColourReachesTheWindowAndTheDialogs) {
    // The colour file lies beside the program. Its leading blank and line break are skipped, and
    // the number 255 gives red, as kRed below shows.
    files.AddTextFile(L"C:\\Tools\\Color", " \r\n255\r\n");
    Program& started = Start();
    EXPECT_FALSE(application.Terminated());
    // The saved colour reaches the main form and all four dialogs alike.
    const std::vector<const toolkit::Form*> forms{&started.MainForm(), &started.RestartQuestion(),
                                                  &started.AppliedNotice(), &started.StateFileNotice(),
                                                  &started.DamagedFileNotice()};
    for (std::size_t i = 0; i < forms.size(); ++i) {
        EXPECT_EQ(forms[i]->GetColour(), toolkit::colours::kRed) << "window " << i;
    }
}

TEST_F(StartUpTest, EmptyColourFileGivesBlack) {
    // Blanks alone give black rather than the white that a file holding no number gives.
    files.AddTextFile(L"C:\\Tools\\Color", "  \n");
    EXPECT_EQ(Start().MainForm().GetColour(), toolkit::colours::kBlack);
}

// A colour file that is damaged or held by another program counts as none: the windows
// open white, and the file is left for the next colour chosen to replace.
TEST_F(StartUpTest, ColourFileThatIsNoNumberLeavesTheWindowsWhite) {
    // Start-up neither rewrites nor deletes a file it cannot read as a number.
    files.AddTextFile(L"C:\\Tools\\Color", "red");
    Program& started = Start();
    EXPECT_TRUE(MessageTexts().empty());
    EXPECT_FALSE(application.Terminated());
    EXPECT_EQ(started.MainForm().GetColour(), toolkit::colours::kWhite);
    EXPECT_EQ(started.RestartQuestion().GetColour(), toolkit::colours::kWhite);
    EXPECT_EQ(files.FileText(L"C:\\Tools\\Color"), "red");
}

TEST_F(StartUpTest, ColourFileThatCannotBeOpenedLeavesTheWindowsWhite) {
    files.AddTextFile(L"C:\\Tools\\Color", "255");
    // A file that cannot be opened is treated like no file, and its content stays.
    files.MakeFileUnopenable(L"C:\\Tools\\Color");
    Program& started = Start();
    EXPECT_TRUE(MessageTexts().empty());
    EXPECT_FALSE(application.Terminated());
    EXPECT_EQ(started.MainForm().GetColour(), toolkit::colours::kWhite);
    EXPECT_EQ(files.FileText(L"C:\\Tools\\Color"), "255");
}

// Whatever lies under the name "Color", start-up goes on: a number gives its colour;
// anything else, like a folder of that name, leaves the windows white.
TEST_F(StartUpTest, ColourFileOfAnyShapeGivesAColourAndStartUpGoesOn) {
    // 100 << 20 is 104,857,600 bytes.
    constexpr std::size_t kHuge = std::size_t{100} << 20;
    // Pads `start` with the filler up to kHuge minus the tail's length, then appends the tail, so
    // the result is exactly kHuge long. For example, huge("", ' ', "255") is 104,857,597 blanks
    // followed by "255".
    const auto huge = [](std::string start, char filler, std::string end = {}) {
        start.resize(kHuge - end.size(), filler);
        return start + end;
    };
    // Builds UTF-16LE bytes: the FF FE mark, then each ASCII character followed by a zero byte.
    const auto utf16 = [](std::string_view ascii) {
        std::string bytes = "\xFF\xFE";
        for (const char c : ascii) bytes += std::string{c, '\0'};
        return bytes;
    };
    // Each row gives what lies under the name Color and the colour expected. Rows whose text is no
    // number, including a run of digits 100 MB long, give white.
    const struct {
        const char* name;
        std::optional<std::string> content;  // nullopt: a folder of that name
        bool readOnly;
        toolkit::Colour colour;
    } cases[] = {
        {"a folder of that name", std::nullopt, false, toolkit::colours::kWhite},
        {"read-only", "255", true, toolkit::colours::kRed},
        {"100 MB of blanks before the number", huge("", ' ', "255"), false, toolkit::colours::kRed},
        {"100 MB of text after the number", huge("255\r\n", 'x'), false, toolkit::colours::kRed},
        {"100 MB of digits", huge("", '7'), false, toolkit::colours::kWhite},
        // Odd, as the rules have it: a zero byte is a character below 33, like a blank.
        {"zero bytes around the number",
         std::string("\0\0"
                     "255"
                     "\0"
                     "red",
                     9),
         false, toolkit::colours::kRed},
        // Odd, as the rules have it: the file is no text in an encoding; a mark is no blank.
        {"UTF-16 with its mark", utf16("255"), false, toolkit::colours::kWhite},
        {"UTF-8 with its mark",
         "\xEF\xBB\xBF"
         "255",
         false, toolkit::colours::kWhite},
        {"binary", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), false, toolkit::colours::kWhite},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::ProgramWorld caseWorld(kToolsMachine);
        platform::MemoryFileSystem caseFiles;
        // A fresh in-memory file system for each case, with C:\Tools as its current folder.
        caseWorld.UseFiles(caseFiles);
        caseFiles.SetCurrentDirectory(L"C:\\Tools");
        if (c.content) {
            caseFiles.AddTextFile(L"C:\\Tools\\Color", *c.content);
        } else {
            caseFiles.AddDirectory(L"C:\\Tools\\Color");
        }
        // Read-only is applied only to files; the folder row leaves its readOnly false.
        if (c.readOnly) caseFiles.MakeFileReadOnly(L"C:\\Tools\\Color");

        Program& started = caseWorld.Start();

        EXPECT_TRUE(caseWorld.windows.messageBoxes.empty());
        EXPECT_FALSE(caseWorld.application.Terminated());
        EXPECT_EQ(started.MainForm().GetColour(), c.colour);
        // Nothing under the name is ever removed: a file is there afterwards exactly when the case
        // made one.
        EXPECT_EQ(caseFiles.FileBytes(L"C:\\Tools\\Color").has_value(), c.content.has_value()) << "kept";
    }
}

TEST_F(StartUpTest, ExistingOneLetterFileKeepsItsContent) {
    // An existing file with a one-letter name in the program folder must come through the write
    // test untouched.
    files.AddTextFile(L"C:\\Tools\\C", "precious");
    Start();
    EXPECT_FALSE(application.Terminated());
    EXPECT_TRUE(windows.messageBoxes.empty());
    EXPECT_EQ(files.FileText(L"C:\\Tools\\C"), std::optional<std::string>("precious"));
    // Only the one-letter file is left beside the machine's own: the scratch file that
    // proved write access is gone.
    EXPECT_EQ(files.FilePaths().size(), 2u);
}

TEST_F(StartUpTest, UnwritableDirectoryStopsBeforeAnyRegistryRead) {
    // With the program folder read-only the write test fails. The counters are reset so they count
    // only this start's registry use.
    files.MakeDirectoryReadOnly(L"C:\\Tools");
    registry.ResetCounters();
    Program& started = Start();
    ASSERT_EQ(windows.messageBoxes.size(), 1u);
    EXPECT_EQ(windows.messageBoxes.front().text, L"Запуск программы невозможен! Программа будет закрыта.");
    EXPECT_EQ(windows.messageBoxes.front().caption, L"Quillmere");
    EXPECT_TRUE(application.Terminated());
    // No key was opened, so the refusal came before any registry access.
    EXPECT_EQ(registry.Counters().opens, 0u);
    EXPECT_TRUE(started.MainForm().Session().facts.windowsVersion.empty());
    EXPECT_TRUE(shell.TextsOf(platform::ShellCallKind::SystemTool).empty());
}

TEST_F(StartUpTest, ASecondCopyEndsSilentlyAndTouchesNothing) {
    // ClearCalls drops what was logged while the world was built, so the log holds start-up's
    // calls alone.
    shell.SetInstanceClaimed(false);
    shell.ClearCalls();
    registry.ResetCounters();
    Start();
    EXPECT_TRUE(application.Terminated());
    EXPECT_TRUE(windows.messageBoxes.empty());
    EXPECT_EQ(registry.Counters().opens, 0u) << "no registry read or write";
    // The claim is the only shell call: start-up stops as soon as the claim is refused.
    EXPECT_EQ(shell.Calls(), (std::vector<platform::ShellCall>{{platform::ShellCallKind::ClaimSingleInstance,
                                                                L"Global\\quillmereOneInstance32.Default"}}));
    EXPECT_EQ(files.FilePaths(), std::vector<std::wstring>{L"C:\\hiberfil.sys"})
        << "no file written, not even the write test's";
}

TEST_F(StartUpTest, The32BitProgramOn64BitWindowsSaysWhichProgramFitsAndTouchesNothing) {
    // Under WOW64 the refusal comes before even the single-instance claim, so the shell log stays
    // empty.
    shell.SetRunningUnderWow64(true);
    shell.ClearCalls();
    registry.ResetCounters();
    Start();
    EXPECT_TRUE(application.Terminated());
    ASSERT_EQ(windows.messageBoxes.size(), 1u);
    EXPECT_EQ(windows.messageBoxes[0].text,
              L"Эта версия Quillmere работает только в 32-разрядной Windows. Для 64-разрядной Windows запустите "
              L"quillmere64.exe.");
    EXPECT_EQ(windows.messageBoxes[0].caption, L"Quillmere");
    // An information icon, not an error one.
    EXPECT_EQ(windows.messageBoxes[0].icon, toolkit::MessageIcon::Information);
    EXPECT_EQ(registry.Counters().opens, 0u);
    EXPECT_TRUE(shell.Calls().empty()) << "not even the single-instance claim";
    EXPECT_EQ(files.FilePaths(), std::vector<std::wstring>{L"C:\\hiberfil.sys"});
}

}  // namespace
}  // namespace quillmere::ui
