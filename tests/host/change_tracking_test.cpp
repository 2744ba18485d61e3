#include "options/change_tracking.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/option_engine_fixture.h"

namespace quillmere::options {
namespace {

using Field = std::int32_t AppState::*;
using testing::OptionEngineWorld;

struct ClickCase {
    OptionId id;
    Field changeField;
    std::int32_t changeValue;
    Field countsOnlyWith;  // null: the click always counts as the user's change
};

const ClickCase kClickCases[] = {
    {OptionId::DisableSuperfetch, &AppState::superfetchChanged, 1, nullptr},
    {OptionId::DisablePrefetcher, &AppState::prefetcherChanged, 1, nullptr},
    {OptionId::KeepKernelInMemory, &AppState::kernelInMemoryChanged, 1, nullptr},
    {OptionId::DisableSystemRestore, &AppState::systemRestoreChanged, 0, &AppState::systemRestoreValuePresent},
    {OptionId::DisableSearchIndexing, &AppState::searchIndexingChanged, 1, nullptr},
    {OptionId::EnlargeFileCache, &AppState::largeCacheChanged, 1, nullptr},
    {OptionId::DisableLayoutIni, &AppState::layoutIniChanged, 1, &AppState::autoLayoutValuePresent},
    {OptionId::DisableBootDefrag, &AppState::bootDefragChanged, 1, &AppState::bootOptimizeValuePresent},
    {OptionId::DisableHibernation, &AppState::hibernationChanged, 0, nullptr},
    {OptionId::DisableShortNames, &AppState::shortNamesChanged, 1, nullptr},
    {OptionId::DisableDefragService, &AppState::defragServiceChanged, 0, nullptr},
    {OptionId::RaiseNtfsMemoryLimit, &AppState::ntfsMemoryChanged, 1, nullptr},
    {OptionId::KeepPageFileAtShutdown, &AppState::pageFileClearChanged, 1, nullptr},
};

// Every field this Part writes, to see that a click writes no other.
std::vector<std::int32_t> TrackedFields(const AppState& state) {
    std::vector<std::int32_t> fields;
    for (const auto field : kChangeFields) fields.push_back(state.*field);
    fields.push_back(state.userChangedOptions);
    return fields;
}

std::vector<std::int32_t> Expected(const ClickCase& c, bool counts) {
    AppState expected;
    expected.*c.changeField = c.changeValue;
    expected.userChangedOptions = counts ? 1 : 0;
    return TrackedFields(expected);
}

TEST(OptionClick, RecordsItsOwnFieldAndCountsAsTheTableSays) {
    for (const auto& c : kClickCases) {
        for (const bool valuePresent : {false, true}) {
            OptionEngineWorld world;
            if (c.countsOnlyWith != nullptr) world.state.*c.countsOnlyWith = valuePresent ? 1 : 0;
            world.Box(c.id).UserClick();
            const bool counts = c.countsOnlyWith == nullptr || valuePresent;
            EXPECT_EQ(TrackedFields(world.state), Expected(c, counts))
                << "CheckBox" << Number(c.id) << (valuePresent ? ", value present" : ", value absent");
        }
    }
}

TEST(OptionClick, ClearingHandlersOverwriteAStrayOne) {
    for (const OptionId id :
         {OptionId::DisableHibernation, OptionId::DisableDefragService, OptionId::DisableSystemRestore}) {
        OptionEngineWorld world;
        world.state.*Option(id).changeField = 1;
        world.Box(id).UserClick();
        EXPECT_EQ(world.state.*Option(id).changeField, 0) << "CheckBox" << Number(id);
    }
}

TEST(OptionClick, TickingBackKeepsTheChangeRecorded) {
    OptionEngineWorld world;
    world.Box(OptionId::DisablePrefetcher).UserClick();
    world.Box(OptionId::DisablePrefetcher).UserClick();
    EXPECT_FALSE(world.Box(OptionId::DisablePrefetcher).Checked());
    EXPECT_EQ(world.state.prefetcherChanged, 1);
    EXPECT_EQ(world.state.userChangedOptions, 1);
}

TEST(OptionClick, ProgramTicksOfDisabledBoxesCountButRepeatedTicksDoNot) {
    OptionEngineWorld world;
    toolkit::CheckBox& box = world.Box(OptionId::KeepPageFileAtShutdown);
    box.SetEnabled(false);
    box.SetChecked(false);
    EXPECT_EQ(world.state.pageFileClearChanged, 0) << "no change of the tick, no notification";
    box.SetChecked(true);
    EXPECT_EQ(world.state.pageFileClearChanged, 1);
    EXPECT_EQ(world.state.userChangedOptions, 1);
}

TEST(OptionClick, TrimBoxHasNoHandler) {
    OptionEngineWorld world;
    EXPECT_FALSE(static_cast<bool>(world.Box(OptionId::EnableTrim).onClick));
    world.Box(OptionId::EnableTrim).UserClick();
    OnOptionClicked(OptionId::EnableTrim, world.state);
    EXPECT_TRUE(world.Box(OptionId::EnableTrim).Checked());
    EXPECT_EQ(TrackedFields(world.state), TrackedFields(AppState{}));
}

struct LinkCase {
    SpecialAction action;
    Field requestField;
    toolkit::Label testing::OptionTestForm::*link;
};

const LinkCase kLinkCases[] = {
    {SpecialAction::RemovePageFile, &AppState::pageFileRemovalRequested, &testing::OptionTestForm::Label10},
    {SpecialAction::EnableAhciMode, &AppState::ahciRequested, &testing::OptionTestForm::Label12},
};

TEST(SpecialActionLink, ClickArmsTheActionOnce) {
    for (const auto& c : kLinkCases) {
        OptionEngineWorld world;
        toolkit::Label& link = world.form.*c.link;
        world.form.Label11.Show();
        link.UserClick();
        EXPECT_FALSE(link.Enabled());
        EXPECT_FALSE(world.form.Label11.Visible()) << "the hover marker is hidden";
        EXPECT_EQ(world.state.*c.requestField, 1);
        EXPECT_EQ(world.state.userChangedOptions, 1);

        // A disabled link takes no clicks from the user.
        world.state.*c.requestField = 0;
        world.state.userChangedOptions = 0;
        link.UserClick();
        EXPECT_EQ(world.state.*c.requestField, 0);
        EXPECT_EQ(world.state.userChangedOptions, 0);
    }
}

TEST(SpecialActionLink, HandlerOnADisabledLinkOnlyRecordsTheRequest) {
    for (const auto& c : kLinkCases) {
        OptionEngineWorld world;
        toolkit::Label& link = world.form.*c.link;
        link.SetEnabled(false);
        world.form.Label11.Show();
        OnSpecialActionLinkClicked(c.action, world.state, world.controls);
        EXPECT_FALSE(link.Enabled());
        EXPECT_TRUE(world.form.Label11.Visible()) << "the marker is left alone";
        EXPECT_EQ(world.state.*c.requestField, 1);
        EXPECT_EQ(world.state.userChangedOptions, 1);
    }
}

TEST(SpecialActionLink, ArmingOneLeavesTheOtherAlone) {
    OptionEngineWorld world;
    world.form.Label10.UserClick();
    EXPECT_TRUE(world.form.Label12.Enabled());
    EXPECT_EQ(world.state.ahciRequested, 0);
}

}  // namespace
}  // namespace quillmere::options
