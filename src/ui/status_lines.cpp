#include "ui/status_lines.h"

#include "options/advice_status_text.h"
#include "texts/texts.h"
#include "ui/hint_texts.h"
#include "ui/window_controls.h"

namespace quillmere::ui {
namespace {

void SetLines(const StatusLines& lines, std::wstring_view line1, std::wstring_view line2, std::wstring_view line3) {
    lines.line1.SetCaption(std::wstring(line1));
    lines.line2.SetCaption(std::wstring(line2));
    lines.line3.SetCaption(std::wstring(line3));
}

void PlaceMarker(const StatusLines& lines, const toolkit::Control& control, int offset) {
    // The layout leaves the marker without a caption; it shows the glyph once it is used.
    lines.marker.SetCaption(kHintMarkerGlyph);
    lines.marker.Show();
    lines.marker.SetTop(control.Top() + offset);
    lines.marker.SetLeft(control.Left() - kHintMarkerGap);
}

}  // namespace

void RestoreStatusLines(const StatusLines& lines) {
    SetLines(lines, lines.line1Default, texts::Text(lines.language, kStatusLine2Default),
             texts::Text(lines.language, kStatusLine3Default));
}

void ShowOptionHint(const StatusLines& lines, options::OptionId option, const toolkit::Control& box,
                    const options::SystemFacts& facts, const options::AdviceContext& advice) {
    HintLines texts = OptionHintLines(option, facts, lines.language);
    const std::wstring verdict = options::AdviceStatusText(option, advice, lines.language);
    if (!verdict.empty()) (options::Option(option).onlySwitchedOn ? texts.line3 : texts.line2) = verdict;
    SetLines(lines, texts.line1, texts.line2, texts.line3);
    PlaceMarker(lines, box, options::Option(option).hint.markerOffset);
}

void ShowLinkHint(const StatusLines& lines, const toolkit::Control& link, WindowRole role,
                  const options::AdviceContext& advice) {
    const ControlHint& hint = WindowControlOf(role).hint;
    const auto text = [&lines](texts::TextId id) { return texts::Text(lines.language, id); };
    if (hint.kind == HintKind::ActionLink) {
        const std::wstring verdict = hint.advice ? options::AdviceStatusText(*hint.advice, advice, lines.language)
                                                 : std::wstring();
        SetLines(lines, text(*hint.line1), text(*hint.line2),
                 verdict.empty() ? text(kStatusLine3Default) : std::wstring_view(verdict));
        PlaceMarker(lines, link, hint.markerOffset);
    } else if (hint.kind == HintKind::Line3Only) {
        lines.line3.SetCaption(std::wstring(text(*hint.line3)));
    }
}

void EndLinkHint(const StatusLines& lines, WindowRole role) {
    RestoreStatusLines(lines);
    // Only an action link's hint shows the marker; the others leave it as it was.
    if (WindowControlOf(role).hint.kind == HintKind::ActionLink) lines.marker.Hide();
}

void EndHint(const StatusLines& lines) {
    RestoreStatusLines(lines);
    lines.marker.Hide();
}

}  // namespace quillmere::ui
