#include "ui/main_window.h"

#include <algorithm>
#include <utility>

#include "texts/product.h"
#include "platform/toolkit/application.h"
#include "texts/language.h"

namespace quillmere::ui {
namespace {

using toolkit::Colour;
using toolkit::Font;
using toolkit::colours::kBlack;
using toolkit::colours::kNavy;

constexpr toolkit::Size kClientSize{447, 552};
// The boxes, links, lines and buttons are in Arial at 10 points, the hint marker in Tahoma
// at 9; each control gets its font once, before the labels size themselves to their text.
constexpr int kTextFontHeight = Font::HeightForPoints(10);
constexpr int kMarkerFontHeight = Font::HeightForPoints(9);

Font TextFont(Colour colour) { return Font{L"Arial", kTextFontHeight, colour}; }

// Where a label or link takes the focus by Tab: never for a label.
constexpr int kNoTabStop = -1;

struct LabelLayout {
    int left;
    int top;
    Colour colour;
    bool link;
    int tabPosition = kNoTabStop;
};

// The label's place and font; its text comes after, measured in that font (ShowTexts).
void PlaceLabel(toolkit::Label& label, const LabelLayout& layout) {
    label.SetFont(TextFont(layout.colour));
    label.SetLeft(layout.left);
    label.SetTop(layout.top);
    if (layout.link) label.SetCursor(toolkit::Cursor::Hand);
    label.SetTabOrder(layout.tabPosition);
}

// After the boxes (tab positions 0 to 15), Tab goes through the links and the buttons in the
// order the screen shows them, top to bottom and left to right.
constexpr int kDefragmenterLinkTabPosition = 16;
constexpr int kDrivePropertiesLinkTabPosition = 17;
constexpr int kPageFileLinkTabPosition = 18;
constexpr int kAhciLinkTabPosition = 19;
constexpr int kApplyButtonTabPosition = 20;
constexpr int kExitButtonTabPosition = 21;
constexpr int kSaveLinkTabPosition = 22;
constexpr int kLoadLinkTabPosition = 23;

}  // namespace

void MainWindow::LayOut() {
    SetCaption(texts::kProductName);
    SetClientSize(kClientSize);
    SetColour(toolkit::colours::kWhite);
    SetBorderStyle(toolkit::BorderStyle::Single);
    SetBorderIcons({.systemMenu = true, .minimize = true, .maximize = false});
    SetPosition(toolkit::FormPosition::ScreenCenter);

    for (const options::OptionInfo& option : options::OptionCatalogue()) {
        toolkit::CheckBox& box = OptionBox(option.id);
        box.SetFont(TextFont(kBlack));
        box.SetBounds({option.place.left, option.place.top, option.place.width, option.place.height});
        box.SetTabOrder(option.tabPosition);
    }

    const std::pair<toolkit::Label*, LabelLayout> labels[] = {
        {&manualStepsHeading, {21, 303, kNavy, false}},
        {&defragmenterLink, {21, 323, kBlack, true, kDefragmenterLinkTabPosition}},
        {&drivePropertiesLink, {21, 344, kBlack, true, kDrivePropertiesLinkTabPosition}},
        {&specialActionsHeading, {21, 366, kNavy, false}},
        {&pageFileLink, {21, 387, kBlack, true, kPageFileLinkTabPosition}},
        {&ahciLink, {21, 408, kBlack, true, kAhciLinkTabPosition}},
        // The version line sits between the special actions and the description line.
        {&versionLine, {21, 431, kNavy, true}},
        {&descriptionLine, {21, 453, kNavy, true}},
        {&shortcutLegend, {21, 506, kNavy, false}},
        {&saveLink, {21, 527, kBlack, true, kSaveLinkTabPosition}},
        // Its left edge follows the save link's text (ShowTexts).
        {&loadLink, {21, 527, kBlack, true, kLoadLinkTabPosition}},
    };
    for (const auto& [label, layout] : labels) PlaceLabel(*label, layout);
    versionLine.SetCaption(texts::VersionLine());

    // The hint marker: hidden until the pointer is over an option or a link.
    hintMarker.SetFont(Font{L"Tahoma", kMarkerFontHeight, kNavy});
    hintMarker.SetBounds({376, 464, 0, 0});
    hintMarker.Hide();

    applyButton.SetFont(TextFont(kBlack));
    applyButton.SetBounds({21, 477, 147, 23});
    applyButton.SetTabOrder(kApplyButtonTabPosition);
    exitButton.SetFont(TextFont(kBlack));
    exitButton.SetBounds({172, 477, 147, 23});
    exitButton.SetTabOrder(kExitButtonTabPosition);

    ShowTexts();
}

int MainWindow::OptionBoxWidth(const options::OptionInfo& option) {
    // The catalogue's widths fit the Russian captions, as they always have. Another
    // language's caption is measured in the font the box draws with and widens the box where
    // it needs it, up to the window's edge, never narrowing it.
    if (language_ == texts::Language::Russian) return option.place.width;
    constexpr int kCheckMarkAndGap = 20;  // the box's square and the gap after it
    const toolkit::CheckBox& box = OptionBox(option.id);
    const int captionWidth = App().System().MeasureText(*this, box.GetFont(), box.Caption()).width;
    const int widest = kClientSize.width - option.place.left;
    return std::max(option.place.width, std::min(captionWidth + kCheckMarkAndGap, widest));
}

}  // namespace quillmere::ui
