#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <variant>

#include "options/advice.h"
#include "options/option_catalogue.h"
#include "platform/toolkit/control.h"
#include "platform/toolkit/font.h"
#include "texts/text_id.h"
#include "ui/window_role.h"

namespace quillmere::ui {

// The two faces the window writes in: Arial at 10 points for the boxes, links, lines and
// buttons, Tahoma at 9 for the hint marker.
enum class Typeface { Arial10, Tahoma9 };
[[nodiscard]] toolkit::Font FontOf(Typeface face, toolkit::Colour colour);

// What the status lines do while the pointer is over a control.
enum class HintKind {
    None,                 // nothing
    RestoresStatusLines,  // the lines go back to the texts of the layout
    ActionLink,           // lines 1 and 2 of its own, the legend (or its advice) on line 3, the marker beside it
    Line3Only,            // line 3 of its own; lines 1 and 2 and the marker stay as they are
};

struct ControlHint {
    HintKind kind = HintKind::None;
    int markerOffset = 0;                  // an action link's marker, from its top
    std::optional<texts::TextId> line1{};  // an action link's
    std::optional<texts::TextId> line2{};  // an action link's
    std::optional<texts::TextId> line3{};  // a line-3 hint's
    // Whose advice an action link's line 3 tells, where it has any.
    std::optional<options::AdviceSubject> advice{};
};

// What a click on a control does.
enum class ControlAction {
    None,
    OpenAuthorWebSite,
    StartDefragmenter,
    ShowSystemDriveProperties,
    ArmSpecialAction,  // the row's special action, for the next apply
    SaveOptionState,
    LoadOptionState,
    Apply,
    Exit,
};

// The row of the option catalogue a control stands for, which keeps its caption and help page.
using CatalogueEntry = std::variant<std::monostate, options::ManualLink, options::SpecialAction>;

// Where a control takes the focus by Tab: never for a label.
inline constexpr int kNoTabStop = -1;

// One control of the main window that is not an option box (those are the option
// catalogue's rows).
struct WindowControl {
    WindowRole role;
    toolkit::ControlKind kind;  // Label, Link (text that takes the focus) or Button
    options::Place place;       // width and height 0: sized to its text
    Typeface face;
    toolkit::Colour colour;
    int tabPosition;
    std::optional<texts::TextId> caption;  // none: the catalogue entry's, or made by the window
    ControlHint hint;
    std::wstring_view helpPage;  // empty: the catalogue entry's
    ControlAction action;
    CatalogueEntry entry;
};

// Every control but the option boxes, in the order the window makes them: the order of the
// original design's windows.
[[nodiscard]] const std::array<WindowControl, kAllWindowRoles.size()>& WindowControls();
[[nodiscard]] const WindowControl& WindowControlOf(WindowRole role);
// The link of a special action.
[[nodiscard]] WindowRole RoleOf(options::SpecialAction action);

// The caption's text, from the catalogue for a manual or special-action link; none for a
// control whose caption the window makes (status line 1, the hint marker).
[[nodiscard]] std::optional<texts::TextId> CaptionOf(const WindowControl& control);
// The help page F1 opens over the control.
[[nodiscard]] std::wstring_view HelpPageOf(const WindowControl& control);

}  // namespace quillmere::ui
