/*
 * Checks ChangePlan and the apply plans built from it against the registry and shell fakes of an
 * OptionEngineWorld. One test runs start-up and an apply over several machine profiles and tick
 * choices, logs every registry write and console command, and holds each of them to
 * AllChangedValues, the list of values the program may change. Another fails the k-th value write
 * of a full apply for each k and compares the whole LocalMachine tree before and after. Two small
 * tests check what a plan records as the data before each step and which failed commands are
 * counted when awaited or only started. Values are compared through a lower-cased key|name
 * spelling, so case differences in keys never matter.
 */
#include "options/change_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "options/apply_plan.h"
#include "options/registry_paths.h"
#include "platform/registry_values.h"
#include "platform/text_case.h"
#include "support/failing_registry.h"
#include "support/fakes/file_system_memory.h"
#include "support/fakes/registry_store_memory.h"
#include "support/fakes/shell_services_recording.h"
#include "support/machine_profiles.h"
#include "support/registry_tree.h"

namespace quillmere::options {
namespace {

using platform::RegistryRoot;
using testing::MachineProfile;
using testing::OptionEngineWorld;
namespace values = platform::registry_values;

// What a console command of a run changes in the registry; none for a service's stop or start.
struct KnownCommand {
    std::wstring_view start;  // the command's parameters begin so
    // Left empty for a command that sets no registry value, such as a service's stop.
    ValueRef value;
};

// Any command whose parameters start with none of these prefixes fails the test, and each prefix
// must be run by at least one case.
constexpr KnownCommand kKnownCommands[] = {
    {L"/c sc stop ", {}},
    {L"/c sc config SysMain start= ", {paths::kSysMainServiceKey, L"Start"}},
    {L"/c sc config defragsvc start= ", {paths::kDefragServiceKey, L"Start"}},
    {L"/c fsutil behavior set disabledeletenotify ", {paths::kFileSystemKey, L"DisableDeleteNotify"}},
    {L"/c powercfg /h ", {paths::kPowerKey, L"HibernateEnabled"}},
    {L"/c wmic computersystem ", {paths::kMemoryManagementKey, L"PagingFiles"}},
};

// Joins key and name with a bar and lower-cases the result: ("SOFTWARE\Q", "V") gives
// "software\q|v".
std::wstring Spelling(std::wstring_view key, std::wstring_view name) {
    return LowerCaseText(std::wstring(key) + L"|" + std::wstring(name));
}

// Only the list side is lower-cased here, so callers pass keyAndName already lowered.
bool Lists(const std::vector<ValueRef>& list, std::wstring_view keyAndName) {
    return std::any_of(list.begin(), list.end(),
                       [&](const ValueRef& value) { return Spelling(value.key, value.name) == keyAndName; });
}

// A key the program may make: one of a value it may change, or on the way to one.
bool KeyOfAChangedValue(std::wstring_view key) {
    // A text-prefix test on lower-cased keys: any key that begins some changed value's key passes,
    // including the value's own key.
    const std::wstring folded = LowerCaseText(key);
    const auto values = AllChangedValues();
    return std::any_of(values.begin(), values.end(),
                       [&](const ValueRef& value) { return LowerCaseText(value.key).starts_with(folded); });
}

// EveryOpenBox and NoOpenBox both go through testing::EveryOpenBox with true or false; AsProbed
// keeps the ticks that start-up showed.
enum class Ticks { EveryOpenBox, NoOpenBox, AsProbed };

struct Case {
    const char* what;
    MachineProfile profile;
    Ticks ticks;
    bool armOfferedActions;
    // Runs before Probe, so it changes what start-up finds.
    void (*arrange)(OptionEngineWorld& world) = nullptr;  // before start-up
    // When set, a full apply runs first and its logs are cleared, so the apply checked starts from
    // an applied registry.
    bool afterAnApplyOfEverything = false;
};

const Case kCases[] = {
    {"Windows 7, everything", MachineProfile::Windows7, Ticks::EveryOpenBox, true},
    {"Windows 7, nothing", MachineProfile::Windows7, Ticks::NoOpenBox, false},
    {"Windows 7, everything, with a layout file", MachineProfile::Windows7, Ticks::EveryOpenBox, false,
     [](OptionEngineWorld& world) {
         world.SetDword(paths::kOptimalLayoutKey, L"EnableAutoLayout", 1);
         world.Set(paths::kOptimalLayoutKey, L"LayoutFilePath", values::String(L"C:\\Windows\\Prefetch\\Layout.ini"));
     }},
    {"Windows 7, Superfetch off at start-up", MachineProfile::Windows7, Ticks::AsProbed, false,
     [](OptionEngineWorld& world) { world.SetDword(paths::kPrefetchParametersKey, L"EnableSuperfetch", 0); }},
    {"Windows 7, a second apply after the special actions", MachineProfile::Windows7, Ticks::NoOpenBox, true, nullptr,
     true},
    {"Windows 8.1, everything", MachineProfile::Windows81, Ticks::EveryOpenBox, true},
    {"Windows 8.1, as probed", MachineProfile::Windows81, Ticks::AsProbed, false},
    {"Windows 11, everything", MachineProfile::Windows11, Ticks::EveryOpenBox, true},
    {"Windows 11, nothing", MachineProfile::Windows11, Ticks::NoOpenBox, true},
    {"without services, everything", MachineProfile::WithoutServices, Ticks::EveryOpenBox, true},
    {"server edition, everything", MachineProfile::ServerEdition, Ticks::EveryOpenBox, true},
};

// Every registry step and every command of start-up's plans and of an apply's plan lies in
// what the program may change: the one list the snapshot, the backup and a restore know.
TEST(ChangePlans, EveryStepLiesInTheValuesTheProgramMayChange) {
    // Counted per command prefix across all cases, to show afterwards that each prefix ran
    // somewhere.
    std::map<std::wstring_view, int> commandsSeen;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        OptionEngineWorld world;
        testing::SeedProfile(world, c.profile);
        if (c.arrange) c.arrange(world);

        // The probe's result is not needed, but its writes and commands are kept as start-up's own
        // before the logs are cleared.
        static_cast<void>(world.Probe());
        std::vector<std::wstring> writes = world.loggedRegistry.Writes();
        std::vector<std::wstring> commands = world.Commands();
        world.ClearLogs();
        // Armed before planning, so the plan holds the offered actions.
        if (c.armOfferedActions) testing::ArmOfferedActions(world);
        if (c.afterAnApplyOfEverything) {
            static_cast<void>(world.Apply(testing::EveryOpenBox(world, true)));
            world.ClearLogs();
        }
        const OptionSet wanted =
            c.ticks == Ticks::AsProbed ? world.Ticks() : testing::EveryOpenBox(world, c.ticks == Ticks::EveryOpenBox);

        // Planned against the registry as it is just before the apply, so its touched values are
        // what the apply is about to change.
        const ApplyPlan plan = PlanApply(world.session, wanted, world.registry, world.shell.WindowsDirectory());
        const std::vector<ValueRef> touched = plan.changes.TouchedValues();
        static_cast<void>(world.Apply(wanted));
        const std::vector<std::wstring> applyWrites = world.loggedRegistry.Writes();
        // An ASSERT inside the loop ends the whole test, not just this case.
        ASSERT_FALSE(applyWrites.empty()) << "the apply wrote";
        // Start-up's writes and the apply's are joined for the check against the list.
        writes.insert(writes.end(), applyWrites.begin(), applyWrites.end());
        const std::vector<std::wstring> applyCommands = world.Commands();
        commands.insert(commands.end(), applyCommands.begin(), applyCommands.end());

        for (const ValueRef& value : touched) {
            EXPECT_TRUE(Lists(AllChangedValues(), Spelling(value.key, value.name)))
                << ::testing::PrintToString(Spelling(value.key, value.name));
        }
        for (const std::wstring& note : applyWrites) {
            // A note is cut at " = " and what comes before it must spell key|name:
            // "...\PrefetchParameters|EnableSuperfetch = 0" becomes
            // "...\prefetchparameters|enablesuperfetch". A note without " = " is compared whole.
            EXPECT_TRUE(Lists(touched, LowerCaseText(note.substr(0, note.find(L" = ")))))
                << "the plan names what the apply writes: " << ::testing::PrintToString(note);
        }
        for (const std::wstring& note : writes) {
            EXPECT_TRUE(Lists(AllChangedValues(), LowerCaseText(note.substr(0, note.find(L" = ")))))
                << ::testing::PrintToString(note);
        }
        for (const PlanStep& step : plan.changes.steps) {
            // Only key steps are checked here; their keys must begin the key of some value the
            // program may change.
            if (const auto* key = std::get_if<KeyStep>(&step.action)) {
                EXPECT_TRUE(KeyOfAChangedValue(key->key.Text())) << ::testing::PrintToString(key->key.Text());
            }
        }
        for (const std::wstring& entry : commands) {
            if (entry.starts_with(testing::Awaited(L""))) continue;  // the Trim query reads only
            // Entries are written as Started(parameters), so cutting the length of Started("")
            // leaves the parameters.
            const std::wstring parameters = entry.substr(testing::Started(L"").size());
            const auto known = std::find_if(std::begin(kKnownCommands), std::end(kKnownCommands),
                                            [&](const KnownCommand& k) { return parameters.starts_with(k.start); });
            ASSERT_NE(known, std::end(kKnownCommands))
                << "a command of known effect: " << ::testing::PrintToString(entry);
            ++commandsSeen[known->start];
            // An sc stop sets no value and so is checked against nothing.
            if (!known->value.None()) {
                EXPECT_TRUE(Lists(AllChangedValues(), Spelling(known->value.key, known->value.name)))
                    << ::testing::PrintToString(entry);
            }
        }
    }
    // A prefix that no case runs would be a table entry that nothing tests.
    for (const KnownCommand& known : kKnownCommands) {
        EXPECT_GT(commandsSeen[known.start], 0)
            << "some case runs " << ::testing::PrintToString(std::wstring(known.start));
    }
}

// An apply whose k-th registry write fails puts back every value it wrote before, in
// reverse order, and removes the keys it made: the registry is as it was before the apply.
TEST(ChangePlans, AnApplyThatFailsHalfWayLeavesTheRegistryAsItFoundIt) {
    for (const MachineProfile profile :
         {MachineProfile::Windows7, MachineProfile::Windows81, MachineProfile::Windows11}) {
        // This world only builds the plan that is counted; every round seeds a fresh world the
        // same way.
        OptionEngineWorld probed;
        testing::SeedProfile(probed, profile);
        probed.OpenWindow();
        testing::ArmOfferedActions(probed);
        const OptionSet everything = testing::EveryOpenBox(probed, true);
        const ApplyPlan plan = PlanApply(probed.session, everything, probed.registry, probed.shell.WindowsDirectory());
        // Counts only steps that leave data behind; deletions are not counted.
        const auto valueWrites =
            std::count_if(plan.changes.steps.begin(), plan.changes.steps.end(), [](const PlanStep& step) {
                const auto* value = std::get_if<ValueStep>(&step.action);
                return value != nullptr && value->after.has_value();
            });
        ASSERT_GT(valueWrites, 5) << static_cast<int>(profile);

        // k runs from the first value write to the last, so every point of failure is tried,
        // including the final write.
        for (std::size_t failing = 1; failing <= static_cast<std::size_t>(valueWrites); ++failing) {
            SCOPED_TRACE(::testing::Message() << "profile " << static_cast<int>(profile) << ", write " << failing);
            OptionEngineWorld world;
            testing::SeedProfile(world, profile);
            world.OpenWindow();
            testing::ArmOfferedActions(world);
            // The whole LocalMachine tree as lines, taken before this round's apply.
            const auto before = testing::RegistryTreeLines(world.registry, RegistryRoot::LocalMachine, L"");
            // Planned in this round's world with the ticks chosen in the probed world.
            const ApplyPlan again =
                PlanApply(world.session, everything, world.registry, world.shell.WindowsDirectory());
            // Wraps the store so that its k-th write fails.
            testing::FailingRegistryStore failingRegistry(world.registry, failing);
            PlanJournal journal;
            const PlanOutcome outcome = CarryOut(again.changes, {failingRegistry, world.shell, world.files},
                                                 CommandWaiting::Started, OnFailure::Undo, journal);

            ASSERT_FALSE(outcome.completed);
            // Either failure text is accepted, depending on which write failed.
            EXPECT_TRUE(outcome.failure.starts_with(L"Failed to set data for '") ||
                        outcome.failure.starts_with(L"Error RegistryExt Write Param "))
                << ::testing::PrintToString(outcome.failure);
            EXPECT_TRUE(outcome.undoneWhole);
            // Values written before the failure are put back and made keys removed, so the tree
            // matches the lines taken before.
            EXPECT_EQ(testing::RegistryTreeLines(world.registry, RegistryRoot::LocalMachine, L""), before);
            std::vector<std::wstring> planned = again.changes.Commands();
            ASSERT_LE(outcome.commandsRun.size(), planned.size());
            // The plan's commands are cut to the number actually run; the two must then match in
            // order.
            planned.resize(outcome.commandsRun.size());
            EXPECT_EQ(outcome.commandsRun, planned) << "the commands before the failure, in plan order";
        }
    }
}

TEST(ChangePlans, DataBeforeIsWhatTheStepsSoFarLeave) {
    platform::MemoryRegistryStore registry;
    registry.SetValue(RegistryRoot::LocalMachine, L"SOFTWARE\\Q", L"V", values::Dword(3));
    ChangePlan plan;
    // A leading backslash is dropped from the key that is stored.
    plan.SetValue(L"\\SOFTWARE\\Q", L"V", values::Dword(0), registry);
    // The same value spelled in another case: its data before is the 0 left by the first step, not
    // the registry's 3.
    plan.SetValue(L"software\\q", L"v", values::Dword(1), registry);
    // The value is missing, so there is no data before.
    plan.DeleteValue(L"SOFTWARE\\Q", L"Missing", registry);
    const auto& first = std::get<ValueStep>(plan.steps[0].action);
    const auto& second = std::get<ValueStep>(plan.steps[1].action);
    const auto& third = std::get<ValueStep>(plan.steps[2].action);
    EXPECT_EQ(first.key, L"SOFTWARE\\Q") << "without its leading backslash";
    EXPECT_EQ(first.before, values::Dword(3));
    EXPECT_EQ(second.before, values::Dword(0)) << "the first step's data, not the registry's";
    EXPECT_FALSE(third.before.has_value());
    EXPECT_FALSE(third.ChangesData()) << "deleting a missing value changes nothing";
    EXPECT_TRUE(plan.ChangesAnything());
    // V appears once despite its two spellings; a step that changes no data still counts as
    // touching Missing.
    EXPECT_EQ(plan.TouchedValues().size(), 2u) << "V once, then Missing";
}

TEST(ChangePlans, AFailedCommandCountsOnlyWhereItSetsSomething) {
    platform::MemoryRegistryStore registry;
    platform::RecordingShellServices shell;
    platform::MemoryFileSystem files;
    // Both commands end with a nonzero code; only sc config sets a value.
    shell.SetAwaitedCommandAnswer(L"/c sc stop SysMain", {platform::CommandOutcome::Ended, 1062});
    shell.SetAwaitedCommandAnswer(L"/c sc config SysMain start= disabled", {platform::CommandOutcome::Ended, 5});
    ChangePlan plan;
    plan.RunCommand(L"/c sc stop SysMain", {});
    plan.RunCommand(L"/c sc config SysMain start= disabled", {});
    PlanJournal journal;
    // Awaited, so the exit codes are read; the stop's failure is not counted because it sets
    // nothing.
    const PlanOutcome awaited =
        CarryOut(plan, {registry, shell, files}, CommandWaiting::Awaited, OnFailure::Undo, journal);
    // A failed command does not stop the plan: it still completes.
    EXPECT_TRUE(awaited.completed);
    EXPECT_EQ(awaited.failedCommands, std::vector<std::wstring>{L"/c sc config SysMain start= disabled"});
    // The same plan and journal run again, only started this time, so no exit code is known.
    const PlanOutcome started =
        CarryOut(plan, {registry, shell, files}, CommandWaiting::Started, OnFailure::Undo, journal);
    EXPECT_TRUE(started.failedCommands.empty()) << "a command not awaited is not known to fail";
}

}  // namespace
}  // namespace quillmere::options
