#include "options/apply_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "options/registry_paths.h"
#include "platform/registry_values.h"
#include "platform/text_case.h"
#include "support/machine_profiles.h"

namespace quillmere::options {
namespace {

using testing::MachineProfile;
using testing::OptionEngineWorld;
namespace values = platform::registry_values;

// What a console command of an apply changes in the registry; none for a service's stop.
struct CommandEffect {
    std::wstring_view start;  // the command's parameters begin so
    ValueRef value;
};

constexpr CommandEffect kCommandEffects[] = {
    {L"/c sc stop ", {}},
    {L"/c sc config SysMain start= ", {paths::kSysMainServiceKey, L"Start"}},
    {L"/c sc config defragsvc start= ", {paths::kDefragServiceKey, L"Start"}},
    {L"/c fsutil behavior set disabledeletenotify ", {paths::kFileSystemKey, L"DisableDeleteNotify"}},
    {L"/c powercfg /h ", {paths::kPowerKey, L"HibernateEnabled"}},
    {L"/c wmic computersystem ", {paths::kMemoryManagementKey, L"PagingFiles"}},
};

std::wstring Spelling(std::wstring_view key, std::wstring_view name) {
    if (!key.empty() && key.front() == L'\\') key.remove_prefix(1);
    return LowerCaseText(std::wstring(key) + L"|" + std::wstring(name));
}

bool Lists(const std::vector<ValueRef>& list, std::wstring_view keyAndName) {
    return std::any_of(list.begin(), list.end(),
                       [&](const ValueRef& value) { return Spelling(value.key, value.name) == keyAndName; });
}

enum class Ticks { EveryOpenBox, NoOpenBox, AsProbed };

struct Case {
    const char* what;
    MachineProfile profile;
    Ticks ticks;
    bool armOfferedActions;
    void (*arrange)(OptionEngineWorld& world) = nullptr;  // before start-up
    bool afterAnApplyOfEverything = false;
};

TEST(ValuesAnApplyChanges, ListEveryValueTheApplyWritesDeletesOrHasACommandChange) {
    const Case cases[] = {
        {"Windows 7, everything", MachineProfile::Windows7, Ticks::EveryOpenBox, true},
        {"Windows 7, nothing", MachineProfile::Windows7, Ticks::NoOpenBox, false},
        {"Windows 7, everything, with a layout file", MachineProfile::Windows7, Ticks::EveryOpenBox, false,
         [](OptionEngineWorld& world) {
             world.SetDword(paths::kOptimalLayoutKey, L"EnableAutoLayout", 1);
             world.Set(paths::kOptimalLayoutKey, L"LayoutFilePath",
                       values::String(L"C:\\Windows\\Prefetch\\Layout.ini"));
         }},
        {"Windows 7, a second apply after the special actions", MachineProfile::Windows7, Ticks::NoOpenBox, true,
         nullptr, true},
        {"Windows 8.1, everything", MachineProfile::Windows81, Ticks::EveryOpenBox, true},
        {"Windows 8.1, as probed", MachineProfile::Windows81, Ticks::AsProbed, false},
        {"Windows 11, everything", MachineProfile::Windows11, Ticks::EveryOpenBox, true},
        {"Windows 11, nothing", MachineProfile::Windows11, Ticks::NoOpenBox, true},
        {"without services, everything", MachineProfile::WithoutServices, Ticks::EveryOpenBox, true},
        {"server edition, everything", MachineProfile::ServerEdition, Ticks::EveryOpenBox, true},
    };
    std::map<std::wstring_view, int> commandsSeen;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OptionEngineWorld world;
        testing::SeedProfile(world, c.profile);
        if (c.arrange) c.arrange(world);
        world.OpenWindow();
        if (c.armOfferedActions) testing::ArmOfferedActions(world);
        if (c.afterAnApplyOfEverything) {
            static_cast<void>(world.Apply(testing::EveryOpenBox(world, true)));
            world.ClearLogs();
        }
        const OptionSet wanted =
            c.ticks == Ticks::AsProbed ? world.Ticks() : testing::EveryOpenBox(world, c.ticks == Ticks::EveryOpenBox);

        const std::vector<ValueRef> listed = ValuesAnApplyChanges(world.session, wanted);
        static_cast<void>(world.Apply(wanted));

        // The snapshot and the restore know only these.
        for (const ValueRef& value : listed) {
            EXPECT_TRUE(Lists(AllChangedValues(), Spelling(value.key, value.name)))
                << ::testing::PrintToString(Spelling(value.key, value.name));
        }

        const auto writes = world.loggedRegistry.Writes();
        ASSERT_FALSE(writes.empty()) << "the apply wrote";
        for (const std::wstring& note : writes) {
            const std::wstring keyAndName = LowerCaseText(note.substr(0, note.find(L" = ")));
            EXPECT_TRUE(Lists(listed, keyAndName)) << ::testing::PrintToString(note);
        }
        for (const std::wstring& entry : world.Commands()) {
            const std::wstring parameters = entry.substr(testing::Started(L"").size());
            const auto effect = std::find_if(std::begin(kCommandEffects), std::end(kCommandEffects),
                                             [&](const CommandEffect& e) { return parameters.starts_with(e.start); });
            ASSERT_NE(effect, std::end(kCommandEffects)) << "a command of known effect: "
                                                         << ::testing::PrintToString(entry);
            ++commandsSeen[effect->start];
            if (!effect->value.None()) {
                EXPECT_TRUE(Lists(listed, Spelling(effect->value.key, effect->value.name)))
                    << ::testing::PrintToString(entry);
            }
        }
    }
    for (const CommandEffect& effect : kCommandEffects) {
        EXPECT_GT(commandsSeen[effect.start], 0)
            << "some case runs " << ::testing::PrintToString(std::wstring(effect.start));
    }
}

}  // namespace
}  // namespace quillmere::options
