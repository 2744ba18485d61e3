#include "ui/window_controls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <variant>
#include <vector>

#include "options/option_catalogue.h"

namespace quillmere::ui {
namespace {

using toolkit::ControlKind;

std::string NameOf(const WindowControl& row) { return "role " + std::to_string(static_cast<int>(row.role)); }

bool TakesTheFocus(const WindowControl& row) {
    return row.kind == ControlKind::Link || row.kind == ControlKind::Button;
}

TEST(WindowControls, EveryRoleHasExactlyOneRow) {
    std::multiset<WindowRole> roles;
    for (const WindowControl& row : WindowControls()) roles.insert(row.role);
    for (const WindowRole role : kAllWindowRoles) {
        EXPECT_EQ(roles.count(role), 1u) << static_cast<int>(role);
        EXPECT_EQ(WindowControlOf(role).role, role);
    }
    EXPECT_EQ(roles.size(), kAllWindowRoles.size());
}

// Tab goes on from the last box through the links and the buttons, one stop each, in the order
// the screen shows them; the labels are never stops.
TEST(WindowControls, TabStopsFollowTheBoxesAndTheScreenOrder) {
    int lastBoxStop = 0;
    for (const options::OptionInfo& option : options::OptionCatalogue()) {
        lastBoxStop = std::max(lastBoxStop, option.tabPosition);
    }
    std::vector<const WindowControl*> stops;
    for (const WindowControl& row : WindowControls()) {
        EXPECT_EQ(row.tabPosition != kNoTabStop, TakesTheFocus(row)) << NameOf(row);
        if (row.tabPosition != kNoTabStop) stops.push_back(&row);
    }
    std::sort(stops.begin(), stops.end(), [](auto* a, auto* b) { return a->tabPosition < b->tabPosition; });
    ASSERT_FALSE(stops.empty());
    for (std::size_t i = 0; i < stops.size(); ++i) {
        SCOPED_TRACE(NameOf(*stops[i]));
        EXPECT_EQ(stops[i]->tabPosition, lastBoxStop + 1 + static_cast<int>(i)) << "one stop each, no gap";
        if (i > 0) {
            EXPECT_LE(std::pair(stops[i - 1]->place.top, stops[i - 1]->place.left),
                      std::pair(stops[i]->place.top, stops[i]->place.left));
        }
    }
}

TEST(WindowControls, WhatTakesTheFocusActsHasACaptionAndAHelpPage) {
    for (const WindowControl& row : WindowControls()) {
        SCOPED_TRACE(NameOf(row));
        EXPECT_FALSE(HelpPageOf(row).empty());
        if (!TakesTheFocus(row)) continue;
        EXPECT_NE(row.action, ControlAction::None);
        EXPECT_TRUE(CaptionOf(row).has_value());
        // Its hint either tells about it or puts the lines back.
        EXPECT_NE(row.hint.kind, HintKind::None);
    }
}

// Only status line 1 (the version and the disk) and the hint marker (its glyph) get their
// text from the window; every other control's text is in this table or the catalogue.
TEST(WindowControls, OnlyStatusLine1AndTheMarkerHaveNoCaptionText) {
    for (const WindowControl& row : WindowControls()) {
        const bool made = row.role == WindowRole::VersionLine || row.role == WindowRole::HintMarker;
        EXPECT_EQ(CaptionOf(row).has_value(), !made) << NameOf(row);
    }
}

TEST(WindowControls, EachHintKindHasTheLinesItShows) {
    for (const WindowControl& row : WindowControls()) {
        SCOPED_TRACE(NameOf(row));
        const ControlHint& hint = row.hint;
        EXPECT_EQ(hint.line1.has_value(), hint.kind == HintKind::ActionLink);
        EXPECT_EQ(hint.line2.has_value(), hint.kind == HintKind::ActionLink);
        EXPECT_EQ(hint.line3.has_value(), hint.kind == HintKind::Line3Only);
        if (hint.kind != HintKind::ActionLink) {
            EXPECT_FALSE(hint.advice.has_value());
        }
    }
}

// A special action's link arms that action and tells its advice; a manual link's caption and
// help page are the catalogue's.
TEST(WindowControls, CatalogueEntriesGiveCaptionsPagesAndTheSpecialActionsLinks) {
    for (const options::SpecialActionInfo& action : options::SpecialActions()) {
        const WindowControl& row = WindowControlOf(RoleOf(action.action));
        EXPECT_EQ(std::get<options::SpecialAction>(row.entry), action.action);
        EXPECT_EQ(row.action, ControlAction::ArmSpecialAction);
        EXPECT_EQ(CaptionOf(row), action.caption);
        EXPECT_EQ(HelpPageOf(row), action.helpPage);
        EXPECT_EQ(row.hint.advice, options::AdviceSubject{action.action});
    }
    for (const options::ManualLinkInfo& link : options::ManualLinks()) {
        const auto row = std::find_if(WindowControls().begin(), WindowControls().end(),
                                      [&link](const auto& r) { return r.entry == CatalogueEntry{link.link}; });
        ASSERT_NE(row, WindowControls().end()) << static_cast<int>(link.link);
        EXPECT_EQ(CaptionOf(*row), link.caption);
        EXPECT_EQ(HelpPageOf(*row), link.helpPage);
    }
    for (const WindowControl& row : WindowControls()) {
        EXPECT_EQ(row.action == ControlAction::ArmSpecialAction,
                  std::holds_alternative<options::SpecialAction>(row.entry))
            << NameOf(row);
    }
}

TEST(WindowControls, FontsAreArialAt10PointsButTheMarkersTahomaAt9) {
    using toolkit::colours::kBlack;
    using toolkit::colours::kNavy;
    EXPECT_EQ(FontOf(Typeface::Arial10, kNavy), (toolkit::Font{L"Arial", -13, kNavy}));
    EXPECT_EQ(FontOf(Typeface::Tahoma9, kBlack), (toolkit::Font{L"Tahoma", -12, kBlack}));
    for (const WindowControl& row : WindowControls()) {
        EXPECT_EQ(row.face == Typeface::Tahoma9, row.role == WindowRole::HintMarker) << NameOf(row);
    }
}

}  // namespace
}  // namespace quillmere::ui
