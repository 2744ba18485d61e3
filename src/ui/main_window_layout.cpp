#include <algorithm>

#include "platform/toolkit/application.h"
#include "texts/language.h"
#include "texts/product.h"
#include "ui/main_window.h"
#include "ui/window_controls.h"

namespace quillmere::ui {
namespace {

constexpr toolkit::Size kClientSize{447, 552};

}  // namespace

// Each control gets its font once, before the labels size themselves to their text; the
// texts come after, measured in that font (ShowTexts).
void MainWindow::LayOut() {
    SetCaption(texts::kProductName);
    SetClientSize(kClientSize);
    SetColour(toolkit::colours::kWhite);
    SetBorderStyle(toolkit::BorderStyle::Single);
    SetBorderIcons({.systemMenu = true, .minimize = true, .maximize = false});
    SetPosition(toolkit::FormPosition::ScreenCenter);

    for (const options::OptionInfo& option : options::OptionCatalogue()) {
        toolkit::CheckBox& box = OptionBox(option.id);
        box.SetFont(ui::FontOf(ui::Typeface::Arial10, toolkit::colours::kBlack));
        box.SetBounds({option.place.left, option.place.top, option.place.width, option.place.height});
        box.SetTabOrder(option.tabPosition);
    }
    for (const ui::WindowControl& row : ui::WindowControls()) {
        toolkit::Control& control = ControlOf(row.role);
        control.SetFont(ui::FontOf(row.face, row.colour));
        // A label sizes itself to its text whatever size it is given.
        control.SetBounds({row.place.left, row.place.top, row.place.width, row.place.height});
        control.SetTabOrder(row.tabPosition);
        // Text that acts on a click shows the hand, as a link does.
        if (row.kind != toolkit::ControlKind::Button && row.action != ui::ControlAction::None) {
            control.SetCursor(toolkit::Cursor::Hand);
        }
    }
    // Hidden until the pointer is over an option or a link.
    ControlOf(ui::WindowRole::HintMarker).Hide();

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
