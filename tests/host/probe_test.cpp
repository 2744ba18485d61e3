/*
 * Tests the options engine's start-up probe. Each case builds an OptionEngineWorld seeded as a
 * default Windows 7 machine, changes one registry value, file or shell answer, runs the probe, and
 * checks the ticked and locked boxes, the session facts, the registry writes and the shell calls
 * it recorded. The Trim cases drive the fsutil query through the shell's command-end hook, which
 * writes the output file the probe is expected to read and delete while it holds a named lock.
 * LockWatchingFiles wraps the world's files to note how many locks are held at each deletion.
 * Later groups cover the hibernation file, the storage controller class, the page file, filled-in
 * defaults, service keys, single-value readings, failure messages, and the whole program start-up
 * through ProgramWorld.
 */
#include "options/probe.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "options/registry_paths.h"
#include "options/trim_query.h"
#include "platform/app_error.h"
#include "platform/registry_values.h"
#include "support/option_engine_fixture.h"
#include "support/program_world.h"

namespace quillmere::options {
namespace {

using platform::RegistryRoot;
using testing::Awaited;
using testing::OptionEngineWorld;
using testing::Started;
namespace values = platform::registry_values;

// The exact command text the probe is expected to give the shell. Tests compare it wrapped in
// Awaited, so any change to the output path or its quoting must be made here too.
constexpr wchar_t kTrimQuery[] =
    L"fsutil.exe behavior query DisableDeleteNotify > \"C:\\Program Files\\Quillmere\\trim.txt\"";

// Walks kAllOptions in order, so a comparison with a literal vector checks the order of the boxes
// as well as which boxes are ticked.
std::vector<OptionId> TickedBoxes(const OptionEngineWorld& world) {
    std::vector<OptionId> ticked;
    for (const OptionId id : kAllOptions) {
        if (world.Ticked(id)) ticked.push_back(id);
    }
    return ticked;
}

// Works like TickedBoxes but for locked boxes. An empty result means the user can change every
// box.
std::vector<OptionId> LockedBoxes(const OptionEngineWorld& world) {
    std::vector<OptionId> locked;
    for (const OptionId id : kAllOptions) {
        if (world.Locked(id)) locked.push_back(id);
    }
    return locked;
}

// Reports whether the probe recorded the option's registry value as present. This is separate from
// whether the box is ticked: a value can be present and still leave its box unticked.
bool ValuePresent(const OptionEngineWorld& world, OptionId id) {
    return world.session.facts.valuesPresent.Contains(id);
}

// ---- Trim query ---------------------------------------------------------------------

struct TrimCase {
    const char* name;
    // The text the query's output file holds when the query ends. The byte count matters because
    // the reading rule depends on the character positions in the first line.
    std::string output;
    bool trimOn;
};

// The cases pin down the reading rule, which uses the first line only. In the later form a '0' as
// the 28th character counts as on, whatever surrounds it. The Windows 7 form counts only when the
// line ends right after its '0', as the trailing-blank case shows. A final '0' on a 27-character
// line is not enough, and an empty or blank first line means off.
TEST(ProbeTrim, AcceptsBothAnswerFormsAndTheDigitRule) {
    const TrimCase cases[] = {
        {"Windows 7 answer, on", "DisableDeleteNotify = 0\r\n", true},
        {"Windows 7 answer, off", "DisableDeleteNotify = 1\r\n", false},
        {"later answer, on", "NTFS DisableDeleteNotify = 0\r\nReFS DisableDeleteNotify = 0\r\n", true},
        {"later answer, off", "NTFS DisableDeleteNotify = 1\r\n", false},
        {"later answer with a note", "NTFS DisableDeleteNotify = 0  (Disabled)\r\n", true},
        {"empty file", "", false},
        {"first line empty", "\r\nDisableDeleteNotify = 0\r\n", false},
        {"trailing blank", "DisableDeleteNotify = 0 \r\n", false},
        {"27 characters, the last 0", "xxxxxxxxxxxxxxxxxxxxxxxxxx0", false},
        {"any 28th character 0", "xxxxxxxxxxxxxxxxxxxxxxxxxxx0", true},
        {"no line ending", "DisableDeleteNotify = 0", true},
        {"an error message", "The FSUTIL utility requires that you have administrative privileges.", false},
    };
    for (const auto& c : cases) {
        // A fresh world for each case, so neither a file nor a registry write carries over from
        // the previous case.
        OptionEngineWorld world;
        world.SeedWindows7();
        world.AnswerTrimQuery(c.output);
        world.Probe();
        // Both the shown box and the stored fact must agree. The check after them requires the
        // output file to be gone in every case, the empty one included.
        EXPECT_EQ(world.Ticked(OptionId::EnableTrim), c.trimOn) << c.name;
        EXPECT_EQ(world.session.facts.trimEnabled, c.trimOn) << c.name;
        EXPECT_FALSE(world.files.HasFile(world.TrimFilePath())) << c.name << ": the output file is deleted";
    }
}

TEST(ProbeTrim, QueriesIntoTheProgramFolderAndReadsTheFirstLine) {
    OptionEngineWorld world;
    world.SeedWindows7();
    world.AnswerTrimQuery("NTFS DisableDeleteNotify = 1\r\nReFS DisableDeleteNotify = 0\r\n");
    world.Probe();
    // Asserted rather than expected, because calling front() on an empty vector would be undefined
    // behaviour.
    ASSERT_FALSE(world.Commands().empty());
    // The query must be the first command sent, before any service is stopped.
    EXPECT_EQ(world.Commands().front(), Awaited(kTrimQuery));
    EXPECT_FALSE(world.session.facts.trimEnabled) << "only the first line counts";
}

// Builds UTF-16 little-endian output by hand: the byte-order mark FF FE, then each ASCII character
// followed by a zero high byte.
TEST(ProbeTrim, UnicodeOutputIsRead) {
    OptionEngineWorld world;
    world.SeedWindows7();
    // The hook runs when the shell's command ends. Returning true reports that the query finished;
    // the never-ending case below returns false.
    world.shell.SetCommandToEndHook([&world](std::wstring_view) {
        std::vector<std::uint8_t> bytes = {0xFF, 0xFE};
        for (const char c : std::string("DisableDeleteNotify = 0\r\n")) {
            bytes.push_back(static_cast<std::uint8_t>(c));
            bytes.push_back(0);
        }
        world.files.AddFile(world.TrimFilePath(), bytes);
        return true;
    });
    world.Probe();
    // Read as on, which shows the byte-order mark switches the reader to 16-bit characters rather
    // than failing on the zero bytes.
    EXPECT_TRUE(world.session.facts.trimEnabled);
}

// Whatever keeps the answer from being read, Trim counts as off and everything else is
// probed and repaired as usual, so an apply of the shown ticks keeps the user's settings.
TEST(ProbeTrim, WithoutAUsableAnswerTrimIsOffAndTheRestOfTheProbeRuns) {
    // The four ways the answer can be unusable. They differ in whether a file exists, whether it
    // can be opened, and whether the query finished.
    enum class Output { None, Unreadable, Empty, LeftByAQueryThatNeverEnds };
    const struct {
        const char* name;
        Output output;
    } cases[] = {
        {"no output file", Output::None},
        {"an output file that cannot be read", Output::Unreadable},
        {"an empty output file", Output::Empty},
        {"a query that never ends, its answer half written", Output::LeftByAQueryThatNeverEnds},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OptionEngineWorld world;
        world.SeedWindows7();
        // Moves several settings away from Windows' defaults so the assertions can tell that the
        // rest of the probe ran. Superfetch and the prefetcher are turned off, the page file list
        // is removed, and the short-names value is removed so a start-up repair must write it
        // back.
        world.SetDword(paths::kPrefetchParametersKey, L"EnableSuperfetch", 0);
        world.SetDword(paths::kPrefetchParametersKey, L"EnablePrefetcher", 0);
        world.registry.DeleteValue(RegistryRoot::LocalMachine, paths::kMemoryManagementKey, L"PagingFiles");
        world.registry.DeleteValue(RegistryRoot::LocalMachine, paths::kFileSystemKey, L"NtfsDisable8dot3NameCreation");
        // The hook captures c by reference. This is sound because the probe, and so the hook, runs
        // within the same loop iteration.
        world.shell.SetCommandToEndHook([&world, &c](std::wstring_view) {
            switch (c.output) {
            case Output::None: return true;
            case Output::Unreadable:
                world.files.AddTextFile(world.TrimFilePath(), "DisableDeleteNotify = 0\r\n");
                world.files.MakeFileUnopenable(world.TrimFilePath());
                return true;
            case Output::Empty: world.files.AddTextFile(world.TrimFilePath(), ""); return true;
            // Returning false reports a query that did not finish in time. The half-written file
            // must be neither read nor deleted, because the query may still be writing it.
            case Output::LeftByAQueryThatNeverEnds:
                world.files.AddTextFile(world.TrimFilePath(), "DisableDeleteNotify = 0");
                return false;
            }
            // No enumerator reaches this line; it gives the lambda a return on every path.
            return true;
        });

        // An empty text means the probe completed without a failure message.
        ASSERT_EQ(world.ProbeFailure(), L"");

        EXPECT_FALSE(world.Ticked(OptionId::EnableTrim));
        EXPECT_FALSE(world.session.facts.trimEnabled);
        EXPECT_TRUE(world.Ticked(OptionId::DisableSuperfetch));
        EXPECT_TRUE(world.Ticked(OptionId::DisablePrefetcher));
        EXPECT_FALSE(world.Ticked(OptionId::DisableHibernation)) << "the hibernation file is there";
        EXPECT_EQ(world.session.facts.pageFileState, PageFileState::NoPageFile);
        // With PagingFiles removed there is no page file, so only the box for keeping it at
        // shutdown is locked.
        EXPECT_EQ(LockedBoxes(world), std::vector<OptionId>{OptionId::KeepPageFileAtShutdown});
        EXPECT_FALSE(PageFileLinkEnabled(world.session));
        EXPECT_EQ(world.session.facts.ahciState, AhciState::CanEnable);
        // The start-up repairs ran too.
        EXPECT_EQ(world.Dword(paths::kFileSystemKey, L"NtfsDisable8dot3NameCreation"),
                  static_cast<std::uint32_t>(*Option(OptionId::DisableShortNames).startDefault));
        // With Superfetch off, the probe is expected to set the SysMain service to disabled (4)
        // and then stop it, as the second command shows.
        EXPECT_EQ(world.Dword(paths::kSysMainServiceKey, L"Start"), 4u);
        // Exactly two commands, in this order. Nothing beyond the single query is sent for Trim,
        // even when its answer was unusable.
        EXPECT_EQ(world.Commands(), (std::vector<std::wstring>{Awaited(kTrimQuery), Started(L"/c sc stop SysMain")}));

        // An apply of what the window shows leaves the settings found as they were.
        world.Apply(world.Ticks());
        EXPECT_EQ(world.Dword(paths::kPrefetchParametersKey, L"EnableSuperfetch"), 0u);
        EXPECT_EQ(world.Dword(paths::kPrefetchParametersKey, L"EnablePrefetcher"), 0u);
        // Stays 0 because the page-file box was locked ticked while there was no page file.
        EXPECT_EQ(world.Dword(paths::kMemoryManagementKey, L"ClearPageFileAtShutdown"), 0u);
        // The file survives only where it could not be opened or the query was still running. In
        // the other cases it was either never created or is removed.
        EXPECT_EQ(world.files.HasFile(world.TrimFilePath()),
                  c.output == Output::Unreadable || c.output == Output::LeftByAQueryThatNeverEnds)
            << "deleted where it can be; a query still running keeps its file";
    }
}

// A hung query, or another copy holding the lock past the limit, costs at most the time
// limit each. Without the lock the other copy's file is left to it: no query, no answer.
TEST(ProbeTrim, TheLockAndTheQueryAreAwaitedWithinTheTimeLimit) {
    // The shell records the lock's name and its 20000 ms wait limit as one text, so the expected
    // call must match both.
    const platform::ShellCall lockCall{platform::ShellCallKind::HoldNamedLock,
                                       L"Global\\Quillmere.TrimQuery, 20000 ms"};
    {
        SCOPED_TRACE("lock had");
        OptionEngineWorld world;
        world.SeedWindows7();
        world.Probe();
        const std::vector<platform::ShellCall>& calls = world.shell.Calls();
        // Guards the three-element slice below, which would read past the end of a shorter vector.
        ASSERT_GE(calls.size(), 3u);
        // The order matters: take the lock, start the tool, then wait for it with the same 20000
        // ms limit.
        EXPECT_EQ(std::vector<platform::ShellCall>(calls.begin(), calls.begin() + 3),
                  (std::vector<platform::ShellCall>{
                      lockCall,
                      {platform::ShellCallKind::SystemTool, kTrimQuery},
                      {platform::ShellCallKind::WaitForTool, L"20000 ms"},
                  }));
        EXPECT_TRUE(world.Ticked(OptionId::EnableTrim)) << "the query ran and its answer was read";
        // The lock is released by the end of the probe, so a later copy of the program can take
        // it.
        EXPECT_EQ(world.shell.HeldLocks(), 0);
    }
    {
        SCOPED_TRACE("lock not had in time");
        OptionEngineWorld world;
        world.SeedWindows7();
        // Stands in the file another running copy's query would have left, to prove this copy
        // neither reads nor removes it.
        const std::string otherCopysAnswer = "DisableDeleteNotify = 0\r\n";
        world.files.AddFile(world.TrimFilePath(),
                            std::vector<std::uint8_t>(otherCopysAnswer.begin(), otherCopysAnswer.end()));
        // The lock is not obtained within its limit, so this copy must skip the whole query.
        world.shell.SetNamedLockAvailable(false);
        world.Probe();
        EXPECT_EQ(world.shell.Calls().front(), lockCall);
        EXPECT_TRUE(world.shell.TextsOf(platform::ShellCallKind::SystemTool).empty()) << "no query started";
        EXPECT_TRUE(world.shell.TextsOf(platform::ShellCallKind::WaitForTool).empty());
        EXPECT_FALSE(world.Ticked(OptionId::EnableTrim)) << "another copy's answer is not read";
        EXPECT_TRUE(world.files.HasFile(world.TrimFilePath())) << "nor deleted";
        // The rest of the probe runs as ever.
        OptionEngineWorld withLock;
        withLock.SeedWindows7();
        withLock.Probe();
        for (const OptionId id : kAllOptions) {
            if (id == OptionId::EnableTrim) continue;
            EXPECT_EQ(world.Ticked(id), withLock.Ticked(id)) << static_cast<int>(id);
        }
    }
}

// Files as the world has them; notes how many named locks the shell hands out are held at
// each deletion.
class LockWatchingFiles final : public platform::FileSystem {
public:
    // Passes every call through to inner, except that RemoveFile first notes the shell's held-lock
    // count. Both references must outlive this object.
    LockWatchingFiles(platform::FileSystem& inner, const platform::RecordingShellServices& shell)
        : inner_(inner), shell_(shell) {}

    std::wstring CurrentDirectory() override { return inner_.CurrentDirectory(); }
    bool FileExists(std::wstring_view path) override { return inner_.FileExists(path); }
    platform::CreateOutcome CreateNewEmptyFile(std::wstring_view path) override {
        return inner_.CreateNewEmptyFile(path);
    }
    // The count is taken before delegating, so it is recorded for every removal attempt, including
    // one that fails.
    bool RemoveFile(std::wstring_view path) override {
        locksHeldAtRemoval.push_back(shell_.HeldLocks());
        return inner_.RemoveFile(path);
    }
    std::optional<std::vector<std::uint8_t>> ReadFile(std::wstring_view path) override { return inner_.ReadFile(path); }
    void WriteFile(std::wstring_view path, const std::vector<std::uint8_t>& bytes) override {
        inner_.WriteFile(path, bytes);
    }
    bool AppendToFile(std::wstring_view path, const std::vector<std::uint8_t>& bytes) override {
        return inner_.AppendToFile(path, bytes);
    }
    std::optional<std::wstring> FindFile(std::wstring_view pattern) override { return inner_.FindFile(pattern); }
    std::vector<std::wstring> FindFiles(std::wstring_view pattern) override { return inner_.FindFiles(pattern); }
    bool MakeDirectory(std::wstring_view path) override { return inner_.MakeDirectory(path); }
    bool MakePrivateDirectory(std::wstring_view path) override { return inner_.MakePrivateDirectory(path); }
    std::optional<std::uint64_t> FileSize(std::wstring_view path) override { return inner_.FileSize(path); }
    bool WriteNewFile(std::wstring_view path, const std::vector<std::uint8_t>& bytes) override {
        return inner_.WriteNewFile(path, bytes);
    }
    std::optional<std::wstring> FileOwner(std::wstring_view path) override { return inner_.FileOwner(path); }
    std::wstring CurrentAccount() override { return inner_.CurrentAccount(); }

    // Public so the test can read it after the query. There is one entry per RemoveFile call.
    std::vector<int> locksHeldAtRemoval;

private:
    platform::FileSystem& inner_;
    const platform::RecordingShellServices& shell_;
};

// Copies of the program started together share the output file: each holds the query's
// lock from before the query until its output is read and deleted, whatever the outcome.
TEST(ProbeTrim, QueryReadAndDeletionHappenUnderTheLockOtherCopiesWaitFor) {
    struct Case {
        const char* name;
        // nullopt means the query leaves no file at all. Otherwise this is the text it writes.
        std::optional<std::string> output;
        // When true, the written file is made unopenable, so both reading and deleting it are
        // expected to fail.
        bool unreadable;
    };
    const Case cases[] = {
        {"answered", "DisableDeleteNotify = 0\r\n", false},
        {"no output", std::nullopt, false},
        {"output that cannot be read", "DisableDeleteNotify = 0\r\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OptionEngineWorld world;
        world.SeedWindows7();
        std::vector<int> locksHeldAtQuery;
        // Notes the held-lock count at the moment the query ends, which proves the lock was taken
        // before the tool ran.
        world.shell.SetCommandToEndHook([&](std::wstring_view) {
            locksHeldAtQuery.push_back(world.shell.HeldLocks());
            if (c.output) world.files.AddTextFile(world.TrimFilePath(), *c.output);
            if (c.unreadable) world.files.MakeFileUnopenable(world.TrimFilePath());
            return true;
        });
        // TrimQuery is built directly on the wrapper so that every deletion it makes passes
        // through the lock count.
        LockWatchingFiles files(world.files, world.shell);
        TrimQuery query(world.shell, files);
        // An answer exists only when a file was written and could be opened.
        EXPECT_EQ(query.Answer().has_value(), c.output && !c.unreadable);

        ASSERT_FALSE(world.shell.Calls().empty());
        EXPECT_EQ(world.shell.Calls().front().kind, platform::ShellCallKind::HoldNamedLock);
        // Exactly one entry: the command ended once, with exactly one lock held.
        EXPECT_EQ(locksHeldAtQuery, std::vector<int>{1});
        // Whatever output there is goes, under the lock, where it can.
        EXPECT_EQ(files.locksHeldAtRemoval, c.output ? std::vector<int>{1} : std::vector<int>{});
        EXPECT_EQ(world.shell.HeldLocks(), 0) << "released at the end";
    }
}

// ---- Hibernation file ---------------------------------------------------------------

TEST(ProbeHibernation, TicksUnlessTheFileIsFoundByItsExactName) {
    struct Case {
        const char* name;
        std::wstring windowsDirectory;
        std::optional<std::wstring> file;
        // The expected tick. The box ticks only when the probe does not find the hibernation file.
        bool ticked;
    };
    // The probe looks only for the lower-case name at the root of the drive the Windows directory
    // is on. A different spelling, or a file on another drive, counts as absent.
    const Case cases[] = {
        {"file present", L"C:\\Windows", L"C:\\hiberfil.sys", false},
        {"no file", L"C:\\Windows", std::nullopt, true},
        {"other spelling", L"C:\\Windows", L"C:\\HIBERFIL.SYS", true},
        {"file on another drive than the system's", L"D:\\Windows", L"C:\\hiberfil.sys", true},
        {"system drive D", L"D:\\Windows", L"D:\\hiberfil.sys", false},
    };
    for (const auto& c : cases) {
        OptionEngineWorld world;
        world.SeedWindows7();
        // The seeded machine has the file on C:. It is removed so that each case starts with only
        // the file it adds.
        ASSERT_TRUE(world.files.RemoveFile(L"C:\\hiberfil.sys"));
        // Sets the system drive the probe derives the hibernation file's location from.
        world.shell.SetWindowsDirectory(c.windowsDirectory);
        if (c.file) world.files.AddFile(*c.file);
        world.Probe();
        EXPECT_EQ(world.Ticked(OptionId::DisableHibernation), c.ticked) << c.name;
    }
}

// ---- IDE/ATA controllers ------------------------------------------------------------

TEST(ProbeControllers, ClassifiesTheControllerClass) {
    struct Subkey {
        std::wstring name;
        std::optional<std::wstring> infSection;
    };
    struct Case {
        const char* name;
        std::vector<Subkey> subkeys;
        bool classKeyExists;
        // The expected AHCI state. The link is expected to be enabled only when the state is
        // CanEnable.
        AhciState state;
        bool linkEnabled;
    };
    // The cases show three rules. First, the first subkey in order must be an instance: no
    // subkeys, or a first subkey named Properties or Configuration, gives NotApplicable whatever
    // follows. Second, each instance's InfSection must match one of the listed spellings exactly;
    // any other name, including a longer one that begins the same way, gives OtherDriverInUse.
    // Third, subkeys without a section are skipped.
    const Case cases[] = {
        {"standard sections",
         {{L"0000", L"pciide_Inst"}, {L"0001", L"atapi_Inst"}, {L"0002", L"atapi_Inst"}},
         true,
         AhciState::CanEnable,
         true},
        {"every standard spelling",
         {{L"0000", L"atapi_Inst_Server"},
          {L"0001", L"atapi_inst"},
          {L"0002", L"atapi_inst_server"},
          {L"0003", L"pciide_inst"},
          {L"0004", L"Atapi_Inst"},
          {L"0005", L"Atapi_Inst_Server"},
          {L"0006", L"Pciide_Inst"},
          {L"0007", L"PciIde_Inst"}},
         true,
         AhciState::CanEnable,
         true},
        {"one other section",
         {{L"0000", L"pciide_Inst"}, {L"0001", L"atapi_Inst"}, {L"0002", L"msahci_Inst"}},
         true,
         AhciState::OtherDriverInUse,
         false},
        // Windows 7's own Intel IDE driver with its two channels on atapi.
        {"Intel IDE controller",
         {{L"0000", L"intelide_Inst"}, {L"0001", L"atapi_Inst"}, {L"0002", L"atapi_Inst"}},
         true,
         AhciState::CanEnable,
         true},
        {"every Intel, VIA and CMD spelling",
         {{L"0000", L"intelide_Inst"},
          {L"0001", L"intelide_inst"},
          {L"0002", L"Intelide_Inst"},
          {L"0003", L"IntelIde_Inst"},
          {L"0004", L"viaide_Inst"},
          {L"0005", L"viaide_inst"},
          {L"0006", L"Viaide_Inst"},
          {L"0007", L"ViaIde_Inst"},
          {L"0008", L"cmdide_Inst"},
          {L"0009", L"cmdide_inst"},
          {L"0010", L"Cmdide_Inst"},
          {L"0011", L"CmdIde_Inst"}},
         true,
         AhciState::CanEnable,
         true},
        {"Intel IDE beside Intel's RAID driver",
         {{L"0000", L"intelide_Inst"}, {L"0001", L"iaStor"}},
         true,
         AhciState::OtherDriverInUse,
         false},
        {"Intel IDE beside the AHCI driver",
         {{L"0000", L"intelide_Inst"}, {L"0001", L"msahci_Inst"}},
         true,
         AhciState::OtherDriverInUse,
         false},
        {"case matters", {{L"0000", L"ATAPI_INST"}}, true, AhciState::OtherDriverInUse, false},
        {"case matters for Intel IDE too", {{L"0000", L"INTELIDE_INST"}}, true, AhciState::OtherDriverInUse, false},
        {"a name that only begins like Intel IDE",
         {{L"0000", L"intelide_Inst_Raid"}},
         true,
         AhciState::OtherDriverInUse,
         false},
        {"subkey without a section",
         {{L"0000", L"pciide_Inst"}, {L"0001", std::nullopt}},
         true,
         AhciState::CanEnable,
         true},
        {"Properties comes after the instances",
         {{L"0000", L"pciide_Inst"}, {L"Properties", std::nullopt}},
         true,
         AhciState::CanEnable,
         true},
        {"first subkey Properties",
         {{L"Properties", std::nullopt}, {L"Zz", L"pciide_Inst"}},
         true,
         AhciState::NotApplicable,
         false},
        {"first subkey Configuration, another driver",
         {{L"Configuration", std::nullopt}, {L"Zz", L"iaStor"}},
         true,
         AhciState::NotApplicable,
         false},
        {"no subkeys", {}, true, AhciState::NotApplicable, false},
        {"no class key", {}, false, AhciState::NotApplicable, false},
    };
    const std::wstring classKey = paths::kStorageControllerClassKey;
    for (const auto& c : cases) {
        OptionEngineWorld world;
        world.SeedWindows7();
        // Removes the seeded class key, then recreates it only when the case wants it, so the
        // no-class-key case really has none.
        world.registry.DeleteKey(RegistryRoot::LocalMachine, classKey);
        if (c.classKeyExists) world.registry.CreateKey(RegistryRoot::LocalMachine, classKey);
        for (const auto& subkey : c.subkeys) {
            // The subkey is created even when it has no InfSection, so that the skipped-subkey
            // cases are exercised.
            world.registry.CreateKey(RegistryRoot::LocalMachine, classKey + L"\\" + subkey.name);
            if (subkey.infSection)
                world.Set(classKey + L"\\" + subkey.name, L"InfSection", values::String(*subkey.infSection));
        }
        world.Probe();

        EXPECT_EQ(world.session.facts.ahciState, c.state) << c.name;
        EXPECT_EQ(AhciLinkEnabled(world.session), c.linkEnabled) << c.name;
        // The probe must only read here. Where the class key is absent it must stay absent.
        EXPECT_EQ(world.registry.KeyExists(RegistryRoot::LocalMachine, classKey), c.classKeyExists)
            << c.name << ": the class key is never created";
    }
}

// ---- Page file ----------------------------------------------------------------------

TEST(ProbePageFile, AnEmptyFirstEntryOrNoEntryMeansNoPageFile) {
    struct Case {
        const char* name;
        std::optional<platform::RegistryValue> pagingFiles;
        bool pageFile;
    };
    // A page file counts only when the first entry is non-empty. An empty first entry hides later
    // entries, and an empty list, a missing value or a multi-string with no data bytes all count
    // as none.
    const Case cases[] = {
        {"configured", values::MultiString({L"?:\\pagefile.sys"}), true},
        {"configured with sizes", values::MultiString({L"C:\\pagefile.sys 2048 4096", L"D:\\pagefile.sys 0 0"}), true},
        {"one empty entry", values::MultiString({L""}), false},
        {"empty first entry before another", values::MultiString({L"", L"D:\\pagefile.sys"}), false},
        {"value absent", std::nullopt, false},
        {"empty list", values::MultiString({}), false},
        {"no data at all", values::Raw(platform::registry_type::kMultiString, {}), false},
    };
    for (const auto& c : cases) {
        OptionEngineWorld world;
        world.SeedWindows7();
        // Starts the value at 1 so that the forced write to 0 in the no-page-file cases is
        // visible.
        world.SetDword(paths::kMemoryManagementKey, L"ClearPageFileAtShutdown", 1);
        world.registry.DeleteValue(RegistryRoot::LocalMachine, paths::kMemoryManagementKey, L"PagingFiles");
        // The absent case leaves the value deleted. The raw case stores a multi-string type with
        // no data bytes at all.
        if (c.pagingFiles) world.Set(paths::kMemoryManagementKey, L"PagingFiles", *c.pagingFiles);

        ASSERT_EQ(world.ProbeFailure(), L"") << c.name;

        EXPECT_EQ(world.session.facts.pageFileState,
                  c.pageFile ? PageFileState::PageFilePresent : PageFileState::NoPageFile)
            << c.name;
        EXPECT_EQ(PageFileLinkEnabled(world.session), c.pageFile) << c.name;
        // The box is locked exactly when there is no page file.
        EXPECT_EQ(!world.Locked(OptionId::KeepPageFileAtShutdown), c.pageFile) << c.name;
        // Without a page file there is nothing to clear: the value is forced to 0 and the box ticked.
        EXPECT_EQ(world.Dword(paths::kMemoryManagementKey, L"ClearPageFileAtShutdown"), c.pageFile ? 1u : 0u) << c.name;
        EXPECT_EQ(world.Ticked(OptionId::KeepPageFileAtShutdown), !c.pageFile) << c.name;
    }
}

// ---- Defaults and service keys ------------------------------------------------------

TEST(ProbeDefaults, WritesOnlyTheMissingValuesAndTheyShowAsWindowsOwnSettings) {
    OptionEngineWorld world;
    world.SeedWindows7();
    std::size_t removed = 0;
    // Deletes every value that has a start default, so the probe has to fill in each of them.
    for (const OptionInfo& option : OptionCatalogue()) {
        if (!option.startDefault) continue;
        // The delete's result is discarded. The count goes up for every option that has a start
        // default, so the expected number of writes is one per such option.
        static_cast<void>(world.registry.DeleteValue(RegistryRoot::LocalMachine, option.key, option.value));
        ++removed;
    }
    world.Probe();
    const std::vector<std::wstring> writes = world.loggedRegistry.Writes();
    // The probe writes each default once and writes nothing else.
    EXPECT_EQ(writes.size(), removed) << "each missing value once, nothing else";
    // After the probe, every value with a start default must be readable again.
    for (const OptionInfo& option : OptionCatalogue()) {
        if (option.startDefault) {
            EXPECT_TRUE(world.Dword(option.key, option.value)) << "CheckBox" << Number(option.id);
        }
    }
    // The defaults are Windows' own: only Trim and the page file's keeping show ticked.
    EXPECT_EQ(TickedBoxes(world), (std::vector<OptionId>{OptionId::EnableTrim, OptionId::KeepPageFileAtShutdown}));

    OptionEngineWorld present;
    present.SeedWindows7();
    for (const OptionInfo& option : OptionCatalogue()) {
        if (option.startDefault)
            present.SetDword(option.key, option.value, static_cast<std::uint32_t>(*option.startDefault + 1));
    }
    present.Probe();
    EXPECT_EQ(present.loggedRegistry.Writes(), std::vector<std::wstring>{}) << "nothing to fill in, nothing written";
}

TEST(ProbeServices, MissingServiceValuesDisableTheirBoxes) {
    struct Case {
        const char* name;
        const wchar_t* key;
        std::vector<const wchar_t*> removed;
        OptionId box;
        bool defragLinkEnabled;
    };
    // A missing service key, or either of its values, ticks and locks the box. Only the missing
    // defragmentation key also disables the defragmenter link.
    const Case cases[] = {
        {"no search service", paths::kSearchServiceKey, {}, OptionId::DisableSearchIndexing, true},
        {"search service without Start", paths::kSearchServiceKey, {L"Start"}, OptionId::DisableSearchIndexing, true},
        {"search service without DelayedAutoStart",
         paths::kSearchServiceKey,
         {L"DelayedAutoStart"},
         OptionId::DisableSearchIndexing,
         true},
        {"no defragmentation service", paths::kDefragServiceKey, {}, OptionId::DisableDefragService, false},
    };
    for (const auto& c : cases) {
        OptionEngineWorld world;
        world.SeedWindows7();
        // An empty removed list means the whole service key is deleted rather than single values.
        if (c.removed.empty()) {
            world.registry.DeleteKey(RegistryRoot::LocalMachine, c.key);
        } else {
            for (const wchar_t* value : c.removed) world.registry.DeleteValue(RegistryRoot::LocalMachine, c.key, value);
        }
        world.Probe();
        EXPECT_TRUE(world.Ticked(c.box)) << c.name;
        EXPECT_TRUE(world.Locked(c.box)) << c.name;
        EXPECT_EQ(DefragmenterLinkEnabled(world.session), c.defragLinkEnabled) << c.name;
        // The probe recreates the missing key. When the key was deleted whole, it comes back with
        // no values.
        EXPECT_TRUE(world.registry.KeyExists(RegistryRoot::LocalMachine, c.key)) << c.name;
        if (c.removed.empty()) {
            EXPECT_TRUE(world.registry.ValueNames(RegistryRoot::LocalMachine, c.key).empty()) << c.name;
        }
        // Only the query runs; a missing service is never stopped.
        EXPECT_EQ(world.Commands(), std::vector<std::wstring>{Awaited(kTrimQuery)}) << c.name;
    }
}

TEST(ProbeServices, DisabledServicesAreStopped) {
    OptionEngineWorld world;
    world.SeedWindows7();
    world.SetDword(paths::kPrefetchParametersKey, L"EnableSuperfetch", 0);
    // A Start value of 4 marks the defragmentation service as disabled.
    world.SetDword(paths::kDefragServiceKey, L"Start", 4);
    world.Probe();

    EXPECT_TRUE(world.Ticked(OptionId::DisableSuperfetch));
    EXPECT_TRUE(world.Ticked(OptionId::DisableDefragService));
    // Disabled by the user but not missing, so the box stays changeable while the defragmenter
    // link is disabled.
    EXPECT_FALSE(world.Locked(OptionId::DisableDefragService));
    EXPECT_FALSE(DefragmenterLinkEnabled(world.session));
    // The timeline shows the order: the query, then the default fill-in, then the SysMain change,
    // then the stop commands, with SysMain stopped before defragsvc.
    EXPECT_EQ(world.Timeline(), (std::vector<std::wstring>{
                                    Awaited(kTrimQuery),
                                    testing::SetNote(paths::kFileSystemKey, L"NtfsMemoryUsage", 0),
                                    testing::SetNote(paths::kSysMainServiceKey, L"Start", 4),
                                    Started(L"/c sc stop SysMain"),
                                    Started(L"/c sc stop defragsvc"),
                                }));
}

// ---- Option readings ----------------------------------------------------------------

TEST(ProbeReadings, WindowsDefaultsTickOnlyWhatIsInForce) {
    OptionEngineWorld world;
    world.SeedWindows7();
    world.Probe();
    // A default machine ticks only Trim and keeping the page file at shutdown, locks nothing and
    // enables all three links.
    EXPECT_EQ(TickedBoxes(world), (std::vector<OptionId>{OptionId::EnableTrim, OptionId::KeepPageFileAtShutdown}));
    EXPECT_TRUE(LockedBoxes(world).empty());
    EXPECT_TRUE(DefragmenterLinkEnabled(world.session));
    EXPECT_TRUE(PageFileLinkEnabled(world.session));
    EXPECT_TRUE(AhciLinkEnabled(world.session));
    // Of the three tracked values, only the boot-defragmentation one exists on the seeded machine.
    EXPECT_FALSE(ValuePresent(world, OptionId::DisableLayoutIni));
    EXPECT_TRUE(ValuePresent(world, OptionId::DisableBootDefrag));
    EXPECT_FALSE(ValuePresent(world, OptionId::DisableSystemRestore));
    EXPECT_EQ(world.Commands(), std::vector<std::wstring>{Awaited(kTrimQuery)});
    // Reading a missing value creates its key, never the value.
    EXPECT_TRUE(world.registry.KeyExists(RegistryRoot::LocalMachine, paths::kOptimalLayoutKey));
    EXPECT_TRUE(world.registry.KeyExists(RegistryRoot::LocalMachine, paths::kSystemRestorePolicyKey));
    EXPECT_TRUE(world.registry.ValueNames(RegistryRoot::LocalMachine, paths::kOptimalLayoutKey).empty());
}

// Sets every value to the number that ticks its box. Trim is already on through the default query
// answer.
TEST(ProbeReadings, EveryTweakInForceTicksEveryBox) {
    OptionEngineWorld world;
    world.SeedWindows7();
    world.SetDword(paths::kOptimalLayoutKey, L"EnableAutoLayout", 0);
    world.SetDword(paths::kSearchServiceKey, L"Start", 4);
    world.Set(paths::kBootOptimizeKey, L"Enable", values::String(L"N"));
    world.SetDword(paths::kMemoryManagementKey, L"LargeSystemCache", 1);
    world.SetDword(paths::kMemoryManagementKey, L"DisablePagingExecutive", 1);
    world.SetDword(paths::kPrefetchParametersKey, L"EnableSuperfetch", 0);
    world.SetDword(paths::kPrefetchParametersKey, L"EnablePrefetcher", 0);
    world.SetDword(paths::kSystemRestorePolicyKey, L"DisableSR", 1);
    world.SetDword(paths::kFileSystemKey, L"NtfsDisable8dot3NameCreation", 1);
    world.SetDword(paths::kFileSystemKey, L"NtfsMemoryUsage", 2);
    world.SetDword(paths::kDefragServiceKey, L"Start", 4);
    // Without the hibernation file, its box ticks too, so every one of the kOptionCount boxes is
    // ticked.
    ASSERT_TRUE(world.files.RemoveFile(L"C:\\hiberfil.sys"));

    world.Probe();

    EXPECT_EQ(TickedBoxes(world).size(), static_cast<std::size_t>(kOptionCount));
    EXPECT_TRUE(LockedBoxes(world).empty());
    EXPECT_TRUE(ValuePresent(world, OptionId::DisableLayoutIni));
    EXPECT_TRUE(ValuePresent(world, OptionId::DisableBootDefrag));
    EXPECT_TRUE(ValuePresent(world, OptionId::DisableSystemRestore));
}

// Each value is tried with the number that ticks its box and with another number. The other number
// is chosen next to or opposite the ticking one, to show that only the exact number ticks.
TEST(ProbeReadings, EachValueTicksOnlyOnItsOwnNumber) {
    struct Case {
        const wchar_t* key;
        const wchar_t* name;
        std::uint32_t tickedBy;
        std::uint32_t other;
        OptionId box;
    };
    const Case cases[] = {
        {paths::kOptimalLayoutKey, L"EnableAutoLayout", 0, 1, OptionId::DisableLayoutIni},
        {paths::kSearchServiceKey, L"Start", 4, 3, OptionId::DisableSearchIndexing},
        {paths::kMemoryManagementKey, L"LargeSystemCache", 1, 2, OptionId::EnlargeFileCache},
        {paths::kMemoryManagementKey, L"DisablePagingExecutive", 1, 2, OptionId::KeepKernelInMemory},
        {paths::kPrefetchParametersKey, L"EnableSuperfetch", 0, 1, OptionId::DisableSuperfetch},
        {paths::kPrefetchParametersKey, L"EnablePrefetcher", 0, 2, OptionId::DisablePrefetcher},
        {paths::kSystemRestorePolicyKey, L"DisableSR", 1, 0, OptionId::DisableSystemRestore},
        {paths::kFileSystemKey, L"NtfsDisable8dot3NameCreation", 1, 0, OptionId::DisableShortNames},
        {paths::kFileSystemKey, L"NtfsMemoryUsage", 2, 1, OptionId::RaiseNtfsMemoryLimit},
        {paths::kDefragServiceKey, L"Start", 4, 2, OptionId::DisableDefragService},
        {paths::kMemoryManagementKey, L"ClearPageFileAtShutdown", 0, 1, OptionId::KeepPageFileAtShutdown},
    };
    for (const auto& c : cases) {
        for (const std::uint32_t value : {c.tickedBy, c.other}) {
            // A separate world for each number, so the first probe's writes cannot affect the
            // second.
            OptionEngineWorld world;
            world.SeedWindows7();
            world.SetDword(c.key, c.name, value);
            world.Probe();
            EXPECT_EQ(world.Ticked(c.box), value == c.tickedBy) << testing::SetNote(c.key, c.name, value).c_str();
        }
    }
}

TEST(ProbeReadings, BootOptimiseNeedsAnUpperCaseN) {
    struct Case {
        const wchar_t* enable;
        bool ticked;
    };
    for (const Case c :
         {Case{L"N", true}, Case{L"n", false}, Case{L"Y", false}, Case{L"No", false}, Case{L"", false}}) {
        OptionEngineWorld world;
        world.SeedWindows7();
        world.Set(paths::kBootOptimizeKey, L"Enable", values::String(c.enable));
        world.Probe();
        EXPECT_EQ(world.Ticked(OptionId::DisableBootDefrag), c.ticked)
            << testing::SetNote(L"", L"Enable", c.enable).c_str();
        // The value is recorded as present whatever its text, so presence and ticking are
        // separate.
        EXPECT_TRUE(ValuePresent(world, OptionId::DisableBootDefrag));
    }
}

TEST(ProbeReadings, ServerEditionLeavesSystemProtectionAlone) {
    OptionEngineWorld world;
    world.SeedWindows7();
    world.serverEdition = true;
    world.Probe();
    // On a server edition the System Restore box is ticked and locked without being read.
    EXPECT_TRUE(world.Ticked(OptionId::DisableSystemRestore));
    EXPECT_TRUE(world.Locked(OptionId::DisableSystemRestore));
    EXPECT_FALSE(ValuePresent(world, OptionId::DisableSystemRestore));
    // The System Restore key is not created either, unlike the default probe, which creates it
    // when reading a missing value.
    EXPECT_FALSE(world.registry.KeyExists(RegistryRoot::LocalMachine, paths::kSystemRestorePolicyKey));
}

// ---- Failures -----------------------------------------------------------------------

TEST(ProbeFailures, AValueOfTheWrongTypeEndsTheProbeWithItsMessage) {
    struct Case {
        const wchar_t* key;
        const wchar_t* name;
        platform::RegistryValue value;
        std::wstring message;
    };
    const std::wstring classKey = std::wstring(paths::kStorageControllerClassKey) + L"\\0001";
    const auto text = values::String(L"0");
    const auto number = values::Dword(0);
    // Most values fail with "Invalid data type for" followed by the quoted value name. PagingFiles
    // has its own message.
    const Case cases[] = {
        {classKey.c_str(), L"InfSection", number, L"Invalid data type for 'InfSection'"},
        {paths::kMemoryManagementKey, L"PagingFiles", values::String(L"C:\\pagefile.sys"),
         L"Error RegistryExt Invalid RegType on PagingFiles"},
        {paths::kOptimalLayoutKey, L"EnableAutoLayout", text, L"Invalid data type for 'EnableAutoLayout'"},
        {paths::kSearchServiceKey, L"Start", text, L"Invalid data type for 'Start'"},
        {paths::kBootOptimizeKey, L"Enable", number, L"Invalid data type for 'Enable'"},
        {paths::kMemoryManagementKey, L"LargeSystemCache", text, L"Invalid data type for 'LargeSystemCache'"},
        {paths::kMemoryManagementKey, L"DisablePagingExecutive", text,
         L"Invalid data type for 'DisablePagingExecutive'"},
        {paths::kPrefetchParametersKey, L"EnableSuperfetch", text, L"Invalid data type for 'EnableSuperfetch'"},
        {paths::kPrefetchParametersKey, L"EnablePrefetcher", text, L"Invalid data type for 'EnablePrefetcher'"},
        {paths::kSystemRestorePolicyKey, L"DisableSR", text, L"Invalid data type for 'DisableSR'"},
        {paths::kFileSystemKey, L"NtfsDisable8dot3NameCreation", text,
         L"Invalid data type for 'NtfsDisable8dot3NameCreation'"},
        {paths::kFileSystemKey, L"NtfsMemoryUsage", text, L"Invalid data type for 'NtfsMemoryUsage'"},
        {paths::kDefragServiceKey, L"Start", text, L"Invalid data type for 'Start'"},
        {paths::kMemoryManagementKey, L"ClearPageFileAtShutdown", text,
         L"Invalid data type for 'ClearPageFileAtShutdown'"},
    };
    for (const auto& c : cases) {
        OptionEngineWorld world;
        world.SeedWindows7();
        world.Set(c.key, c.name, c.value);
        // The failing value's text becomes the probe's failure message.
        EXPECT_EQ(world.ProbeFailure(), c.message) << testing::SetNote(c.key, c.name, 0).c_str();
    }
}

// Defaults are written before the readings. The wrong-typed EnableSuperfetch then stops the probe:
// the missing System Restore key is not created by a later reading, and SysMain is neither changed
// nor stopped.
TEST(ProbeFailures, TheDefaultsComeBeforeAFailingReadingAndNothingAfterIt) {
    OptionEngineWorld world;
    world.SeedWindows7();
    world.registry.DeleteKey(RegistryRoot::LocalMachine, paths::kSystemRestorePolicyKey);
    world.registry.DeleteValue(RegistryRoot::LocalMachine, paths::kFileSystemKey, L"NtfsMemoryUsage");
    world.Set(paths::kPrefetchParametersKey, L"EnableSuperfetch", values::String(L"0"));
    EXPECT_EQ(world.ProbeFailure(), L"Invalid data type for 'EnableSuperfetch'");
    EXPECT_EQ(world.loggedRegistry.Writes(),
              std::vector<std::wstring>{testing::SetNote(paths::kFileSystemKey, L"NtfsMemoryUsage", 0)});
    EXPECT_FALSE(world.registry.KeyExists(RegistryRoot::LocalMachine, paths::kSystemRestorePolicyKey));
    EXPECT_EQ(world.Commands(), std::vector<std::wstring>{Awaited(kTrimQuery)}) << "SysMain not stopped";
}

TEST(ProbeFailures, AWriteThatFailsEndsTheProbe) {
    struct Case {
        const char* name;
        const wchar_t* deniedKey;
        std::uint32_t superfetch;
        std::wstring message;
    };
    // A refused write fails the probe with a "Failed to set data" message. The first case uses
    // Superfetch 3 so SysMain is left alone and only the default write is refused. The second case
    // uses 0 so the SysMain Start write is the one refused.
    const Case cases[] = {
        {"default", paths::kFileSystemKey, 3, L"Failed to set data for 'NtfsMemoryUsage'"},
        {"SysMain start", paths::kSysMainServiceKey, 0, L"Failed to set data for 'Start'"},
    };
    for (const auto& c : cases) {
        OptionEngineWorld world;
        world.SeedWindows7();
        world.SetDword(paths::kPrefetchParametersKey, L"EnableSuperfetch", c.superfetch);
        world.registry.DenyWrites(RegistryRoot::LocalMachine, c.deniedKey);
        EXPECT_EQ(world.ProbeFailure(), c.message) << c.name;
        // Neither failing write is followed by a stop command.
        EXPECT_EQ(world.Commands(), std::vector<std::wstring>{Awaited(kTrimQuery)}) << c.name << ": no service stopped";
    }
}

// ---- Through the main window's start-up ----------------------------------------------

TEST(ProbeAtStartUp, TheWindowShowsWhatTheProbeFound) {
    // ProgramWorld runs the whole start-up, so the boxes checked are the main window's own
    // controls rather than the engine's session.
    testing::ProgramWorld world;
    world.registry.SetValue(RegistryRoot::LocalMachine, paths::kDefragServiceKey, L"Start", values::Dword(4));
    world.Start();
    ui::MainWindow& window = world.Main();
    EXPECT_TRUE(window.OptionBox(OptionId::EnableTrim).Checked());
    EXPECT_TRUE(window.OptionBox(OptionId::DisableDefragService).Checked());
    EXPECT_FALSE(window.OptionBox(OptionId::DisableSuperfetch).Checked());
    EXPECT_FALSE(window.ControlOf(ui::WindowRole::DefragmenterLink).Enabled());
    EXPECT_TRUE(window.ControlOf(ui::WindowRole::PageFileLink).Enabled());
    // The window starts with its ticks equal to what the session records as applied, so nothing is
    // pending.
    EXPECT_EQ(window.Ticks(), window.Session().applied);
}

// The PC the AHCI link is for: Windows 7 in IDE mode on its own Intel IDE driver.
TEST(ProbeAtStartUp, AnIntelIdeControllerOffersTheAhciSwitch) {
    testing::ProgramWorld world;
    // The instance subkey is named 0000 with one of the accepted spellings, so the AHCI state
    // should be CanEnable.
    world.registry.SetValue(RegistryRoot::LocalMachine, std::wstring(paths::kStorageControllerClassKey) + L"\\0000",
                            L"InfSection", values::String(L"intelide_Inst"));
    world.Start();
    ui::MainWindow& window = world.Main();
    ASSERT_FALSE(world.application.Terminated());
    EXPECT_EQ(window.Session().facts.ahciState, AhciState::CanEnable);
    ASSERT_TRUE(window.ControlOf(ui::WindowRole::AhciLink).Enabled());

    // Clicking the link and applying sets the msahci service's Start value to 0.
    window.ControlOf(ui::WindowRole::AhciLink).UserClick();
    window.Apply();
    EXPECT_EQ(world.registry.GetValue(RegistryRoot::LocalMachine, paths::kMsahciServiceKey, L"Start"),
              values::Dword(0));
}

// A probe failure is shown in one message box: the probe's message followed by a fixed closing
// sentence, under the program's caption. The application is then terminated.
TEST(ProbeAtStartUp, AFailureIsReportedAndTheProgramEnds) {
    testing::ProgramWorld world;
    world.registry.SetValue(RegistryRoot::LocalMachine, paths::kPrefetchParametersKey, L"EnableSuperfetch",
                            values::String(L"0"));
    world.Start();
    ASSERT_EQ(world.windows.messageBoxes.size(), 1u);
    EXPECT_EQ(world.windows.messageBoxes[0].text,
              L"Invalid data type for 'EnableSuperfetch'. Программа будет закрыта.");
    EXPECT_EQ(world.windows.messageBoxes[0].caption, L"Quillmere");
    EXPECT_TRUE(world.application.Terminated());
}

}  // namespace
}  // namespace quillmere::options
