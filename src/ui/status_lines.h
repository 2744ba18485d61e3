#pragma once

#include <string>

#include "options/option_catalogue.h"
#include "options/system_facts.h"
#include "platform/toolkit/control.h"
#include "platform/toolkit/label.h"

namespace quillmere::ui {

// The three status lines at the bottom of the main window and the hint marker.
struct StatusLines {
    toolkit::Label& line1;  // Label1, the version line
    toolkit::Label& line2;  // Label2
    toolkit::Label& line3;  // Label6, the shortcut legend
    toolkit::Label& marker; // Label11
    std::wstring line1Default;
};

// Lines 1, 2 and 3 back to the texts of the window's layout, in that order.
void RestoreStatusLines(const StatusLines& lines);

// The pointer moves over an option box: its three lines, then the marker beside it.
void ShowOptionHint(const StatusLines& lines, options::OptionId option, const toolkit::Control& box,
                    const options::SystemFacts& facts);
// The pointer moves over Label4, Label5, Label10 or Label12: two lines of its own, the
// legend on line 3, and the marker. Any other label shows nothing.
void ShowActionLinkHint(const StatusLines& lines, const toolkit::Control& link);
// The pointer moves over Label1, Label2, Label7 or Label8: line 3 alone changes.
void ShowLine3Hint(const StatusLines& lines, const toolkit::Control& link);
// The pointer leaves an option box or one of the four action links.
void EndHint(const StatusLines& lines);

}  // namespace quillmere::ui
