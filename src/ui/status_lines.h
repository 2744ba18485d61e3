#pragma once

#include <string>

#include "options/advice.h"
#include "options/option_catalogue.h"
#include "options/system_facts.h"
#include "platform/toolkit/control.h"
#include "platform/toolkit/label.h"
#include "texts/language.h"
#include "ui/window_role.h"

namespace quillmere::ui {

// The three status lines at the bottom of the main window and the hint marker.
struct StatusLines {
    toolkit::Label& line1;  // the version line
    toolkit::Label& line2;  // the description line
    toolkit::Label& line3;  // the shortcut legend
    toolkit::Label& marker;
    std::wstring line1Default;
    texts::Language language;
};

// Lines 1, 2 and 3 back to the texts of the window's layout, in that order.
void RestoreStatusLines(const StatusLines& lines);

// The pointer moves over an option box: its three lines, then the marker beside it. Where
// today's advice for this computer is not neutral, its verdict takes the line of the old
// advice, line 2 (line 3 for a box whose line 2 tells what the system holds).
void ShowOptionHint(const StatusLines& lines, options::OptionId option, const toolkit::Control& box,
                    const options::SystemFacts& facts, const options::AdviceContext& advice);
// The pointer moves over a link. The manual and special-action links show two lines of their
// own, the legend on line 3, and the marker; a special action (or the step that turns
// scheduled defragmentation off, by the defragmentation service's advice) whose advice is not
// neutral shows its verdict on line 3 instead of the legend. The author, save and load links change
// line 3 alone. Any other control shows nothing.
void ShowLinkHint(const StatusLines& lines, const toolkit::Control& link, WindowRole role,
                  const options::AdviceContext& advice);
// The pointer leaves a link: the lines back to their texts, and the marker hidden after an
// action link's hint.
void EndLinkHint(const StatusLines& lines, WindowRole role);
// The pointer leaves an option box.
void EndHint(const StatusLines& lines);

}  // namespace quillmere::ui
