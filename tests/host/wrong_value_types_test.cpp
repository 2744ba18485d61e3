// Every registry value the program reads, held in a type the program does not read it as:
// start-up stops at that value with the failure box, writes nothing and starts nothing
// after it, and asks for the end; the window is never used.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <optional>
#include <string>
#include <vector>

#include "options/registry_paths.h"
#include "platform/registry_values.h"
#include "support/program_world.h"
#include "support/registry_log.h"
#include "ui/program.h"

namespace quillmere::ui {
namespace {

using platform::RegistryRoot;
using platform::RegistryValue;
namespace paths = options::paths;
namespace values = platform::registry_values;
namespace types = platform::registry_type;

constexpr wchar_t kClosing[] = L". Программа будет закрыта.";

std::wstring Lowered(std::wstring text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
    return text;
}

// What happened, in order: registry reads and writes, and started commands.
struct Event {
    std::wstring what;
    bool isChange;  // a registry write or a started command
};

// The whole program on a Windows 7 PC, its registry reads and writes and its commands
// noted in one sequence.
class WrongTypeWorld : public testing::ProgramWorld {
public:
    WrongTypeWorld() : ProgramWorld({.helpFile = false, .forgetStartUpCalls = false}) {
        UseRegistry(logged);
        shell.SetCommandToEndHook([this](std::wstring_view command) {
            events.push_back({L"command " + std::wstring(command), true});
            files.AddTextFile(L"C:\\Quillmere\\trim.txt", "DisableDeleteNotify = 0\r\n");
            return true;
        });
        logged.onNote = [this](const std::wstring& note) {
            NoteCommandsSoFar();
            events.push_back({Lowered(note), !testing::IsReadNote(note)});
        };
    }

    void Set(const std::wstring& key, const std::wstring& name, RegistryValue value) {
        registry.SetValue(RegistryRoot::LocalMachine, key, name, std::move(value));
    }

    Program& Start() {
        ProgramWorld::Start();
        NoteCommandsSoFar();
        return *program;
    }

    // The events after the last read of the value; nullopt when it was never read.
    std::optional<std::vector<std::wstring>> ChangesAfterLastRead(const std::wstring& key,
                                                                  const std::wstring& name) const {
        const std::wstring read = Lowered(testing::ReadNote(key, name));
        const auto last = std::find_if(events.rbegin(), events.rend(), [&](const Event& e) { return e.what == read; });
        if (last == events.rend()) return std::nullopt;
        std::vector<std::wstring> changes;
        for (auto it = last.base(); it != events.end(); ++it) {
            if (it->isChange) changes.push_back(it->what);
        }
        return changes;
    }

    testing::LoggingRegistryStore logged{registry};
    std::vector<Event> events;

private:
    // Hidden commands are not awaited and leave nothing behind; they are put in sequence
    // when the next registry access or the end of start-up comes.
    void NoteCommandsSoFar() {
        const auto& calls = shell.Calls();
        for (; commandsNoted_ < calls.size(); ++commandsNoted_) {
            if (calls[commandsNoted_].kind == platform::ShellCallKind::HiddenCommand) {
                events.push_back({L"command " + calls[commandsNoted_].text, true});
            }
        }
    }

    std::size_t commandsNoted_ = 0;
};

enum class ReadAs { Integer, String, StringList };

struct ReadPlace {
    const wchar_t* key;
    const wchar_t* name;
    ReadAs readAs;
};

const std::wstring kControllerKey = std::wstring(paths::kStorageControllerClassKey) + L"\\0001";

// Every value start-up and the probe read, in the order they read them.
const ReadPlace kReadPlaces[] = {
    {paths::kCurrentVersionKey, L"CurrentVersion", ReadAs::String},
    {paths::kCurrentVersionKey, L"InstallationType", ReadAs::String},
    {kControllerKey.c_str(), L"InfSection", ReadAs::String},
    {paths::kMemoryManagementKey, L"PagingFiles", ReadAs::StringList},
    {paths::kOptimalLayoutKey, L"EnableAutoLayout", ReadAs::Integer},
    {paths::kSearchServiceKey, L"Start", ReadAs::Integer},
    {paths::kBootOptimizeKey, L"Enable", ReadAs::String},
    {paths::kMemoryManagementKey, L"LargeSystemCache", ReadAs::Integer},
    {paths::kMemoryManagementKey, L"DisablePagingExecutive", ReadAs::Integer},
    {paths::kPrefetchParametersKey, L"EnableSuperfetch", ReadAs::Integer},
    {paths::kPrefetchParametersKey, L"EnablePrefetcher", ReadAs::Integer},
    {paths::kSystemRestorePolicyKey, L"DisableSR", ReadAs::Integer},
    {paths::kFileSystemKey, L"NtfsDisable8dot3NameCreation", ReadAs::Integer},
    {paths::kFileSystemKey, L"NtfsMemoryUsage", ReadAs::Integer},
    {paths::kDefragServiceKey, L"Start", ReadAs::Integer},
    {paths::kMemoryManagementKey, L"ClearPageFileAtShutdown", ReadAs::Integer},
};

struct WrongType {
    const char* label;
    RegistryValue value;
};

// The types each kind of read refuses, with data that would make sense if read anyway.
std::vector<WrongType> WrongTypesFor(ReadAs readAs) {
    const std::vector<std::uint8_t> fourZeros(4, 0);
    switch (readAs) {
    case ReadAs::Integer:
        return {{"REG_SZ", values::String(L"0")},
                {"REG_EXPAND_SZ", values::ExpandString(L"0")},
                {"REG_MULTI_SZ", values::MultiString({L"0"})},
                {"REG_BINARY", values::Binary(fourZeros)},
                {"REG_QWORD", values::Qword(0)},
                {"REG_NONE", values::Raw(types::kNone, fourZeros)},
                {"REG_DWORD_BIG_ENDIAN", values::Raw(5, fourZeros)}};
    case ReadAs::String:
        return {{"REG_DWORD", values::Dword(6)},
                {"REG_QWORD", values::Qword(6)},
                {"REG_MULTI_SZ", values::MultiString({L"6.1"})},
                {"REG_BINARY", values::Binary(values::Utf16Bytes(std::wstring(L"6.1\0", 4)))},
                {"REG_NONE", values::Raw(types::kNone, values::Utf16Bytes(std::wstring(L"6.1\0", 4)))}};
    case ReadAs::StringList:
        return {{"REG_SZ", values::String(L"C:\\pagefile.sys")},
                {"REG_EXPAND_SZ", values::ExpandString(L"%SystemDrive%\\pagefile.sys")},
                {"REG_DWORD", values::Dword(1)},
                {"REG_BINARY", values::Binary(values::Utf16Bytes(std::wstring(L"C:\\pagefile.sys\0\0", 17)))}};
    }
    return {};
}

std::wstring ExpectedFailure(const ReadPlace& place) {
    if (place.readAs == ReadAs::StringList) return L"Error RegistryExt Invalid RegType on " + std::wstring(place.name);
    return L"Invalid data type for '" + std::wstring(place.name) + L"'";
}

TEST(WrongValueTypes, EveryReadValueStopsStartUpWithItsMessageAndNothingAfterIt) {
    for (const ReadPlace& place : kReadPlaces) {
        for (const WrongType& wrong : WrongTypesFor(place.readAs)) {
            SCOPED_TRACE(::testing::PrintToString(std::wstring(place.key) + L"|" + place.name) + " as " + wrong.label);
            WrongTypeWorld world;
            // Superfetch off in the system, so that a probe running past its failure would
            // write the SysMain service and stop it.
            if (std::wstring(place.name) != L"EnableSuperfetch") {
                world.Set(paths::kPrefetchParametersKey, L"EnableSuperfetch", values::Dword(0));
            }
            world.Set(place.key, place.name, wrong.value);

            Program& started = world.Start();

            ASSERT_EQ(world.windows.messageBoxes.size(), 1u);
            EXPECT_EQ(world.windows.messageBoxes[0].text, ExpectedFailure(place) + kClosing);
            EXPECT_EQ(world.windows.messageBoxes[0].caption, L"Quillmere");
            EXPECT_TRUE(world.application.Terminated());
            EXPECT_EQ(world.windows.quitRequests, 1);
            const auto changes = world.ChangesAfterLastRead(place.key, place.name);
            ASSERT_TRUE(changes.has_value()) << "the value was never read";
            EXPECT_EQ(*changes, std::vector<std::wstring>{});
            // The value itself is left as it was.
            EXPECT_EQ(world.registry.GetValue(RegistryRoot::LocalMachine, place.key, place.name), wrong.value);
            EXPECT_FALSE(started.MainForm().Visible());
        }
    }
}

TEST(WrongValueTypes, ExpandableTextIsReadAsText) {
    const struct {
        const wchar_t* key;
        const wchar_t* name;
        const wchar_t* text;
    } cases[] = {
        {paths::kCurrentVersionKey, L"CurrentVersion", L"6.1"},
        {paths::kCurrentVersionKey, L"InstallationType", L"Server"},
        {kControllerKey.c_str(), L"InfSection", L"atapi_Inst"},
        {paths::kBootOptimizeKey, L"Enable", L"N"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(c.name)));
        WrongTypeWorld world;
        world.Set(c.key, c.name, values::ExpandString(c.text));
        Program& started = world.Start();
        EXPECT_TRUE(world.windows.messageBoxes.empty());
        EXPECT_FALSE(world.application.Terminated());
        EXPECT_EQ(started.MainForm().Session().facts.windowsVersion, L"6.1");
    }
}

// Odd, as the program is meant to be: a mistyped value that an earlier step overwrites or
// never reaches does not stop the start.
TEST(WrongValueTypes, MistypedValuesThatAreNeverReadDoNoHarm) {
    struct Setting {
        const wchar_t* key;
        const wchar_t* name;
        std::optional<RegistryValue> value;  // nullopt: the value is removed
    };
    struct Case {
        const char* name;
        std::vector<Setting> settings;
    };
    const Case cases[] = {
        // Without a page file the value is forced to 0 before it is read.
        {"page-file clearing without a page file",
         {{paths::kMemoryManagementKey, L"PagingFiles", values::MultiString({L""})},
          {paths::kMemoryManagementKey, L"ClearPageFileAtShutdown", values::String(L"1")}}},
        // The list's size comes first: no data means no list, whatever the type.
        {"page-file list of no data", {{paths::kMemoryManagementKey, L"PagingFiles", values::Raw(types::kDword, {})}}},
        // The search service is not read when one of its two values is missing.
        {"search start without its delayed start",
         {{paths::kSearchServiceKey, L"Start", values::String(L"4")},
          {paths::kSearchServiceKey, L"DelayedAutoStart", std::nullopt}}},
        // On a server edition the system-restore policy is not read.
        {"system restore on a server",
         {{paths::kCurrentVersionKey, L"InstallationType", values::String(L"Server")},
          {paths::kSystemRestorePolicyKey, L"DisableSR", values::String(L"1")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WrongTypeWorld world;
        for (const Setting& setting : c.settings) {
            if (setting.value) {
                world.Set(setting.key, setting.name, *setting.value);
            } else {
                world.registry.DeleteValue(RegistryRoot::LocalMachine, setting.key, setting.name);
            }
        }
        world.Start();
        EXPECT_TRUE(world.windows.messageBoxes.empty());
        EXPECT_FALSE(world.application.Terminated());
    }
    // The forced value replaces the mistyped one.
    WrongTypeWorld noPageFile;
    noPageFile.Set(paths::kMemoryManagementKey, L"PagingFiles", values::MultiString({L""}));
    noPageFile.Set(paths::kMemoryManagementKey, L"ClearPageFileAtShutdown", values::String(L"1"));
    noPageFile.Start();
    EXPECT_EQ(noPageFile.registry.GetValue(RegistryRoot::LocalMachine, paths::kMemoryManagementKey,
                                           L"ClearPageFileAtShutdown"),
              values::Dword(0));
}

}  // namespace
}  // namespace quillmere::ui
