#include "ui/status_lines.h"

#include "ui/hint_texts.h"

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
    SetLines(lines, lines.line1Default, kStatusLine2Default, kStatusLine3Default);
}

void ShowOptionHint(const StatusLines& lines, options::OptionId option, const toolkit::Control& box,
                    const options::SystemFacts& facts) {
    const HintLines texts = OptionHintLines(option, facts);
    SetLines(lines, texts.line1, texts.line2, texts.line3);
    PlaceMarker(lines, box, options::Option(option).hint.markerOffset);
}

void ShowLinkHint(const StatusLines& lines, const toolkit::Control& link, WindowRole role) {
    if (const ActionLinkHint* hint = FindActionLinkHint(role)) {
        SetLines(lines, hint->line1, hint->line2, kStatusLine3Default);
        PlaceMarker(lines, link, hint->markerOffset);
    } else if (const Line3Hint* line3Hint = FindLine3Hint(role)) {
        lines.line3.SetCaption(std::wstring(line3Hint->line3));
    }
}

void EndLinkHint(const StatusLines& lines, WindowRole role) {
    RestoreStatusLines(lines);
    // Only an action link's hint shows the marker; the others leave it as it was.
    if (FindActionLinkHint(role) != nullptr) lines.marker.Hide();
}

void EndHint(const StatusLines& lines) {
    RestoreStatusLines(lines);
    lines.marker.Hide();
}

}  // namespace quillmere::ui
