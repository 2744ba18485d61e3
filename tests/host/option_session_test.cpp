/*
 * Tests the free functions that read an OptionSession: which ticks count as changes, whether armed
 * actions are still pending, which links are enabled, what runs on exit and when a restart
 * question is wanted. Table cases build sessions and system facts by hand. The last group drives
 * OptionEngineWorld through successive applies on a seeded system, checking that an applied change
 * keeps asking for a restart even after a later apply undoes it, and that a tick cleared before
 * any apply leaves nothing to do.
 */
#include "options/option_session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "options/option_catalogue.h"
#include "options/registry_paths.h"
#include "platform/registry_values.h"
#include "support/option_engine_fixture.h"

namespace quillmere::options {
namespace {

using testing::OptionEngineWorld;

// ---- What counts as a change ----------------------------------------------------------

TEST(ChangedOptions, AnyBoxWhoseTickDiffersAndTrimOnlyOnTheWayOn) {
    // Each case gives the ticks last applied, the ticks wanted and whether Trim is already on; the
    // result is the set of options that differ. Trim counts only while it is off and wanted: with
    // Trim on, applied {EnableTrim} and wanted {} gives {}, and applied {} with wanted
    // {EnableTrim} gives {} as well.
    const struct {
        const char* name;
        bool trimEnabled;
        OptionSet applied;
        OptionSet wanted;
        OptionSet changed;
    } cases[] = {
        {"nothing differs", false, {OptionId::DisablePrefetcher}, {OptionId::DisablePrefetcher}, {}},
        {"ticked", false, {}, {OptionId::DisableSuperfetch}, {OptionId::DisableSuperfetch}},
        {"unticked", false, {OptionId::KeepKernelInMemory}, {}, {OptionId::KeepKernelInMemory}},
        {"two at once",
         false,
         {OptionId::DisableHibernation},
         {OptionId::DisableShortNames},
         {OptionId::DisableHibernation, OptionId::DisableShortNames}},
        {"trim to be switched on", false, {}, {OptionId::EnableTrim}, {OptionId::EnableTrim}},
        {"trim already on, box cleared", true, {OptionId::EnableTrim}, {}, {}},
        {"trim already on, box ticked", true, {}, {OptionId::EnableTrim}, {}},
    };
    for (const auto& c : cases) {
        SystemFacts facts;
        // Only trimEnabled is set; the other facts keep their defaults.
        facts.trimEnabled = c.trimEnabled;
        EXPECT_EQ(ChangedOptions(facts, c.applied, c.wanted), c.changed) << c.name;
    }
}

TEST(ChangesPending, ArmedActionsCountWhileTheyAreStillToBeCarriedOut) {
    const struct {
        const char* name;
        ArmedActions armed;
        PageFileState pageFile;
        AhciState ahci;
        bool pending;
    } cases[] = {
        {"nothing armed", {}, PageFileState::PageFilePresent, AhciState::CanEnable, false},
        {"page file armed", {true, false}, PageFileState::PageFilePresent, AhciState::CanEnable, true},
        {"page file removed already", {true, false}, PageFileState::RemovalPending, AhciState::CanEnable, false},
        {"ahci armed", {false, true}, PageFileState::NoPageFile, AhciState::CanEnable, true},
        {"ahci written already", {false, true}, PageFileState::NoPageFile, AhciState::NotApplicable, false},
    };
    // The first flag of armed is the page-file removal, the second the AHCI mode. An armed action
    // is pending only while the system still allows it: once the page file is RemovalPending, or
    // AHCI is NotApplicable, its flag no longer counts.
    for (const auto& c : cases) {
        OptionSession session;
        session.armed = c.armed;
        session.facts.pageFileState = c.pageFile;
        session.facts.ahciState = c.ahci;
        // The applied ticks are passed as the wanted ones, so no box differs and only an armed
        // action can make the result true.
        EXPECT_EQ(ChangesPending(session, session.applied), c.pending) << c.name;
    }
}

// ---- The links ------------------------------------------------------------------------

TEST(SessionLinks, FollowTheSystemAndWhatIsArmed) {
    // A default session offers all three links.
    OptionSession session;
    EXPECT_TRUE(PageFileLinkEnabled(session));
    EXPECT_TRUE(AhciLinkEnabled(session));
    EXPECT_TRUE(DefragmenterLinkEnabled(session));

    // With both actions armed, neither of their links is offered again.
    session.armed = {true, true};
    EXPECT_FALSE(PageFileLinkEnabled(session));
    EXPECT_FALSE(AhciLinkEnabled(session));

    // This system offers neither action, and the applied DisableDefragService also turns the
    // defragmenter link off.
    OptionSession offered;
    offered.facts.pageFileState = PageFileState::NoPageFile;
    offered.facts.ahciState = AhciState::OtherDriverInUse;
    offered.applied = {OptionId::DisableDefragService};
    EXPECT_FALSE(PageFileLinkEnabled(offered));
    EXPECT_FALSE(AhciLinkEnabled(offered));
    EXPECT_FALSE(DefragmenterLinkEnabled(offered)) << "the defragmenter cannot run with its service disabled";
}

// ---- The exit ----------------------------------------------------------------------------

TEST(ExitCommands, StartSysMainAgainAndDeleteARemovedPageFile) {
    OptionSession session;
    // A default session runs nothing on exit.
    EXPECT_TRUE(ExitCommands(session).empty());

    session.restartSysMainOnExit = true;
    session.facts.pageFileState = PageFileState::RemovalPending;
    session.armed.removePageFile = true;
    // The expected order is fixed: the SysMain start comes before the page-file delete, each
    // string with its /c prefix.
    EXPECT_EQ(ExitCommands(session),
              (std::vector<std::wstring_view>{L"/c sc start SysMain", L"/c wmic pagefileset delete"}));
}

TEST(RestartQuestion, AskedForEveryAppliedChangeThatWantsARestart) {
    // Listed by hand, not read from the catalogue: a row changed there by mistake fails here.
    struct Case {
        OptionId id;
        bool asks;
    };
    // Three options ask no restart: system protection, hibernation and the defragmentation
    // service; every other option asks.
    constexpr Case kCases[] = {
        {OptionId::DisableSuperfetch, true},
        {OptionId::DisablePrefetcher, true},
        {OptionId::EnableTrim, true},
        {OptionId::KeepKernelInMemory, true},
        {OptionId::DisableSystemRestore, false},
        {OptionId::DisableSearchIndexing, true},
        {OptionId::EnlargeFileCache, true},
        {OptionId::DisableLayoutIni, true},
        {OptionId::DisableBootDefrag, true},
        {OptionId::DisableHibernation, false},
        {OptionId::DisableShortNames, true},
        {OptionId::DisableDefragService, false},
        {OptionId::RaiseNtfsMemoryLimit, true},
        {OptionId::KeepPageFileAtShutdown, true},
    };
    // listed records each option named in the table, and the loop below fails for any option of
    // kAllOptions left out, so a new option must be added to this table.
    OptionSet listed;
    for (const Case& c : kCases) {
        listed.Set(c.id, true);
        OptionSession session;
        session.changesApplied = {c.id};
        EXPECT_EQ(RestartQuestionWanted(session), c.asks) << "option " << Number(c.id);
    }
    for (const OptionId id : kAllOptions) EXPECT_TRUE(listed.Contains(id)) << "option " << Number(id) << " unlisted";

    // A set made only of options that ask no restart asks nothing; adding EnableTrim alone is
    // enough to ask.
    OptionSession atOnceOnly;
    atOnceOnly.changesApplied = {OptionId::DisableSystemRestore, OptionId::DisableHibernation,
                                 OptionId::DisableDefragService};
    EXPECT_FALSE(RestartQuestionWanted(atOnceOnly));
    OptionSession mixed = atOnceOnly;
    mixed.changesApplied.Set(OptionId::EnableTrim, true);
    EXPECT_TRUE(RestartQuestionWanted(mixed));

    OptionSession action;
    // An applied action asks for a restart with no option changed; a default session asks nothing.
    action.actionApplied = true;
    EXPECT_TRUE(RestartQuestionWanted(action));
    EXPECT_FALSE(RestartQuestionWanted(OptionSession{}));
}

// ---- Applies one after another ------------------------------------------------------------

class SessionAcrossApplies : public ::testing::Test {
protected:
    // Each case starts on a seeded Windows 7 system with the window open, so applies go through
    // the engine against known registry values.
    void SetUp() override {
        world.SeedWindows7();
        world.OpenWindow();
    }
    OptionEngineWorld world;
};

TEST_F(SessionAcrossApplies, AChangeAppliedAndUndoneStillWantsTheRestart) {
    // Superfetch is ticked and then unticked by two applies, each of which changes the system.
    const auto ticked = world.Apply(world.TicksWith(OptionId::DisableSuperfetch, true));
    EXPECT_TRUE(ticked.ChangedAnything());
    const auto undone = world.Apply(world.TicksWith(OptionId::DisableSuperfetch, false));
    EXPECT_TRUE(undone.ChangedAnything());
    // The third apply finds nothing to do, yet the restart question is still wanted because the
    // session keeps the earlier applied changes.
    const auto again = world.Apply(world.Ticks());
    EXPECT_FALSE(again.ChangedAnything()) << "nothing left to apply";
    EXPECT_TRUE(RestartQuestionWanted(world.session));
}

TEST_F(SessionAcrossApplies, ABoxTickedAndClearedBeforeTheApplyIsNoChange) {
    // Ticking the box makes it differ from the applied ticks, so a change is pending; clearing it
    // again before an apply removes the difference, so the apply changes nothing and no restart is
    // asked.
    OptionSet wanted = world.TicksWith(OptionId::DisablePrefetcher, true);
    EXPECT_TRUE(ChangesPending(world.session, wanted));
    wanted.Set(OptionId::DisablePrefetcher, false);
    EXPECT_FALSE(ChangesPending(world.session, wanted));
    EXPECT_FALSE(world.Apply(wanted).ChangedAnything());
    EXPECT_FALSE(RestartQuestionWanted(world.session));
}

TEST_F(SessionAcrossApplies, AHibernationChangeAloneShowsTheNoticeButAsksNoRestart) {
    // Hibernation is one of the options that ask no restart, although the apply still reports a
    // change.
    const auto report = world.Apply(world.TicksWith(OptionId::DisableHibernation, true));
    EXPECT_TRUE(report.ChangedAnything());
    EXPECT_FALSE(RestartQuestionWanted(world.session));
}

TEST_F(SessionAcrossApplies, AValueCreatedByTickingAsksForTheRestart) {
    // The Layout.ini value starts absent on this system. Ticking its box creates EnableAutoLayout
    // as DWORD 0 under the optimal layout key, the option then counts as present, and the restart
    // question is asked.
    ASSERT_FALSE(world.session.facts.valuesPresent.Contains(OptionId::DisableLayoutIni));
    // The report is discarded; only the session and the registry are checked afterwards.
    static_cast<void>(world.Apply(world.TicksWith(OptionId::DisableLayoutIni, true)));
    EXPECT_TRUE(world.session.facts.valuesPresent.Contains(OptionId::DisableLayoutIni));
    EXPECT_EQ(world.Value(paths::kOptimalLayoutKey, L"EnableAutoLayout"), platform::registry_values::Dword(0));
    EXPECT_TRUE(RestartQuestionWanted(world.session));
}

}  // namespace
}  // namespace quillmere::options
