#include "ui/window_controls.h"

#include "ui/hint_texts.h"

namespace quillmere::ui {
namespace {

using options::ManualLink;
using options::SpecialAction;
using texts::TextId;
using toolkit::ControlKind;
using toolkit::colours::kBlack;
using toolkit::colours::kNavy;

// Tab order: the boxes take positions 0 to 15; after them Tab goes through the links and
// the buttons in the order the screen shows them, top to bottom and left to right.
// A table laid out by hand: a row a line where it fits.
// clang-format off
constexpr std::array<WindowControl, kAllWindowRoles.size()> kWindowControls = {{
    // The version line sits between the special actions and the description line; its text
    // is the version and, once known, the system disk.
    {.role = WindowRole::VersionLine, .kind = ControlKind::Label, .place = {21, 431, 0, 0},
     .face = Typeface::Arial10, .colour = kNavy, .tabPosition = kNoTabStop, .caption = std::nullopt,
     .hint = {.kind = HintKind::Line3Only, .line3 = TextId::HintAuthorLink}, .helpPage = L"main_window.htm",
     .action = ControlAction::OpenAuthorWebSite, .entry = {}},
    {.role = WindowRole::DescriptionLine, .kind = ControlKind::Label, .place = {21, 453, 0, 0},
     .face = Typeface::Arial10, .colour = kNavy, .tabPosition = kNoTabStop, .caption = kStatusLine2Default,
     .hint = {.kind = HintKind::Line3Only, .line3 = TextId::HintAuthorLink}, .helpPage = L"main_window.htm",
     .action = ControlAction::OpenAuthorWebSite, .entry = {}},
    {.role = WindowRole::ManualStepsHeading, .kind = ControlKind::Label, .place = {21, 303, 0, 0},
     .face = Typeface::Arial10, .colour = kNavy, .tabPosition = kNoTabStop, .caption = TextId::ManualStepsHeading,
     .hint = {.kind = HintKind::RestoresStatusLines}, .helpPage = L"manual_actions.htm",
     .action = ControlAction::None, .entry = {}},
    // Its hint tells the defragmentation service's advice: that box stops the same schedule.
    {.role = WindowRole::DefragmenterLink, .kind = ControlKind::Link, .place = {21, 323, 0, 0},
     .face = Typeface::Arial10, .colour = kBlack, .tabPosition = 16, .caption = std::nullopt,
     .hint = {.kind = HintKind::ActionLink, .markerOffset = 0, .line1 = TextId::HintDefragmenterLink1,
              .line2 = TextId::HintDefragmenterLink2, .advice = options::OptionId::DisableDefragService},
     .helpPage = {}, .action = ControlAction::StartDefragmenter, .entry = ManualLink::ScheduledDefragmentation},
    {.role = WindowRole::DrivePropertiesLink, .kind = ControlKind::Link, .place = {21, 344, 0, 0},
     .face = Typeface::Arial10, .colour = kBlack, .tabPosition = 17, .caption = std::nullopt,
     .hint = {.kind = HintKind::ActionLink, .markerOffset = 0, .line1 = TextId::HintDrivePropertiesLink1,
              .line2 = TextId::HintDrivePropertiesLink2},
     .helpPage = {}, .action = ControlAction::ShowSystemDriveProperties, .entry = ManualLink::ContentIndexing},
    {.role = WindowRole::ShortcutLegend, .kind = ControlKind::Label, .place = {21, 506, 0, 0},
     .face = Typeface::Arial10, .colour = kNavy, .tabPosition = kNoTabStop, .caption = kStatusLine3Default,
     .hint = {.kind = HintKind::RestoresStatusLines}, .helpPage = L"keyboard_mouse.htm",
     .action = ControlAction::None, .entry = {}},
    {.role = WindowRole::SaveLink, .kind = ControlKind::Link, .place = {21, 527, 0, 0}, .face = Typeface::Arial10,
     .colour = kBlack, .tabPosition = 22, .caption = TextId::SaveLink,
     .hint = {.kind = HintKind::Line3Only, .line3 = TextId::HintSaveLink}, .helpPage = L"save_load.htm",
     .action = ControlAction::SaveOptionState, .entry = {}},
    // Its left edge follows the save link's text, which the language decides (ShowTexts).
    {.role = WindowRole::LoadLink, .kind = ControlKind::Link, .place = {21, 527, 0, 0}, .face = Typeface::Arial10,
     .colour = kBlack, .tabPosition = 23, .caption = TextId::LoadLink,
     .hint = {.kind = HintKind::Line3Only, .line3 = TextId::HintLoadLink}, .helpPage = L"save_load.htm",
     .action = ControlAction::LoadOptionState, .entry = {}},
    {.role = WindowRole::SpecialActionsHeading, .kind = ControlKind::Label, .place = {21, 366, 0, 0},
     .face = Typeface::Arial10, .colour = kNavy, .tabPosition = kNoTabStop,
     .caption = TextId::SpecialActionsHeading, .hint = {.kind = HintKind::RestoresStatusLines},
     .helpPage = L"special_actions.htm", .action = ControlAction::None, .entry = {}},
    {.role = WindowRole::PageFileLink, .kind = ControlKind::Link, .place = {21, 387, 0, 0},
     .face = Typeface::Arial10, .colour = kBlack, .tabPosition = 18, .caption = std::nullopt,
     .hint = {.kind = HintKind::ActionLink, .markerOffset = 0, .line1 = TextId::HintPageFileLink1,
              .line2 = TextId::HintPageFileLink2, .advice = SpecialAction::RemovePageFile},
     .helpPage = {}, .action = ControlAction::ArmSpecialAction, .entry = SpecialAction::RemovePageFile},
    // No caption until the first hint gives it the glyph; hidden until then.
    {.role = WindowRole::HintMarker, .kind = ControlKind::Label, .place = {376, 464, 0, 0},
     .face = Typeface::Tahoma9, .colour = kNavy, .tabPosition = kNoTabStop, .caption = std::nullopt,
     .hint = {}, .helpPage = L"main_window.htm", .action = ControlAction::None, .entry = {}},
    {.role = WindowRole::AhciLink, .kind = ControlKind::Link, .place = {21, 408, 0, 0}, .face = Typeface::Arial10,
     .colour = kBlack, .tabPosition = 19, .caption = std::nullopt,
     .hint = {.kind = HintKind::ActionLink, .markerOffset = 0, .line1 = TextId::HintAhciLink1,
              .line2 = TextId::HintAhciLink2, .advice = SpecialAction::EnableAhciMode},
     .helpPage = {}, .action = ControlAction::ArmSpecialAction, .entry = SpecialAction::EnableAhciMode},
    {.role = WindowRole::ApplyButton, .kind = ControlKind::Button, .place = {21, 477, 147, 23},
     .face = Typeface::Arial10, .colour = kBlack, .tabPosition = 20, .caption = TextId::ApplyButton,
     .hint = {.kind = HintKind::RestoresStatusLines}, .helpPage = L"apply.htm", .action = ControlAction::Apply,
     .entry = {}},
    {.role = WindowRole::ExitButton, .kind = ControlKind::Button, .place = {172, 477, 147, 23},
     .face = Typeface::Arial10, .colour = kBlack, .tabPosition = 21, .caption = TextId::ExitButton,
     .hint = {.kind = HintKind::RestoresStatusLines}, .helpPage = L"apply.htm", .action = ControlAction::Exit,
     .entry = {}},
}};
// clang-format on

}  // namespace

toolkit::Font FontOf(Typeface face, toolkit::Colour colour) {
    switch (face) {
    case Typeface::Tahoma9: return {L"Tahoma", toolkit::Font::HeightForPoints(9), colour};
    case Typeface::Arial10: break;
    }
    return {L"Arial", toolkit::Font::HeightForPoints(10), colour};
}

const std::array<WindowControl, kAllWindowRoles.size()>& WindowControls() { return kWindowControls; }

const WindowControl& WindowControlOf(WindowRole role) {
    for (const WindowControl& control : kWindowControls) {
        if (control.role == role) return control;
    }
    // Every role has its row (the table's tests see to it).
    return kWindowControls.front();
}

WindowRole RoleOf(options::SpecialAction action) {
    for (const WindowControl& control : kWindowControls) {
        if (const auto* entry = std::get_if<SpecialAction>(&control.entry); entry != nullptr && *entry == action) {
            return control.role;
        }
    }
    // Every special action has its link (the table's tests see to it).
    return WindowRole::PageFileLink;
}

std::optional<texts::TextId> CaptionOf(const WindowControl& control) {
    if (const auto* link = std::get_if<ManualLink>(&control.entry)) return options::Link(*link).caption;
    if (const auto* action = std::get_if<SpecialAction>(&control.entry)) return options::Action(*action).caption;
    return control.caption;
}

std::wstring_view HelpPageOf(const WindowControl& control) {
    if (const auto* link = std::get_if<ManualLink>(&control.entry)) return options::Link(*link).helpPage;
    if (const auto* action = std::get_if<SpecialAction>(&control.entry)) return options::Action(*action).helpPage;
    return control.helpPage;
}

}  // namespace quillmere::ui
