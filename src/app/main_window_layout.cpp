#include "app/main_window.h"

#include "app/version_line.h"

namespace quillmere::app {
namespace {

using toolkit::Colour;
using toolkit::Font;
using toolkit::colours::kBlack;
using toolkit::colours::kNavy;

constexpr toolkit::Size kClientSize{447, 552};
constexpr int kDesignFontHeight = -12;

Font ArialFont(Colour colour) { return Font{L"Arial", kDesignFontHeight, colour}; }
Font TahomaFont(Colour colour) { return Font{L"Tahoma", kDesignFontHeight, colour}; }

struct LabelLayout {
    toolkit::Label MainWindow::*label;
    int left;
    int top;
    std::wstring_view caption;
    Colour colour;
    bool link;
};

std::wstring_view CaptionOf(options::ManualLink link) {
    return options::ManualLinks()[static_cast<std::size_t>(link)].caption;
}

std::wstring_view CaptionOf(options::SpecialAction action) {
    return options::SpecialActions()[static_cast<std::size_t>(action)].caption;
}

// The button after the boxes 1, 2, 3, 4, 9 and 10 in the tab order, and the one after it.
constexpr int kApplyButtonTabPosition = 6;
constexpr int kExitButtonTabPosition = 7;

}  // namespace

void MainWindow::LayOut() {
    SetCaption(L"Quillmere");
    SetClientSize(kClientSize);
    SetColour(toolkit::colours::kWhite);
    SetFont(TahomaFont(kBlack));
    SetBorderStyle(toolkit::BorderStyle::Single);
    SetBorderIcons({.systemMenu = true, .minimize = true, .maximize = false});
    SetPosition(toolkit::FormPosition::ScreenCenter);

    for (const options::OptionInfo& option : options::OptionCatalogue()) {
        toolkit::CheckBox& box = OptionBox(option.id);
        box.SetFont(ArialFont(kBlack));
        box.SetCaption(std::wstring(option.caption));
        box.SetBounds({option.place.left, option.place.top, option.place.width, option.place.height});
        box.SetTabOrder(option.tabPosition);
    }

    const std::wstring version = VersionLine();
    const LabelLayout labels[] = {
        {&MainWindow::manualStepsHeading, 21, 303, L"Действия вручную:", kNavy, false},
        {&MainWindow::defragmenterLink, 21, 323, CaptionOf(options::ManualLink::ScheduledDefragmentation), kBlack,
         true},
        {&MainWindow::drivePropertiesLink, 21, 344, CaptionOf(options::ManualLink::ContentIndexing), kBlack, true},
        {&MainWindow::specialActionsHeading, 21, 366, L"Особые действия:", kNavy, false},
        {&MainWindow::pageFileLink, 21, 387, CaptionOf(options::SpecialAction::RemovePageFile), kBlack, true},
        {&MainWindow::ahciLink, 21, 408, CaptionOf(options::SpecialAction::EnableAhciMode), kBlack, true},
        // The version line sits between the special actions and the description line.
        {&MainWindow::versionLine, 21, 431, version.c_str(), kNavy, true},
        {&MainWindow::descriptionLine, 21, 453, L"Программа для быстрой настройки системы под SSD.", kNavy, true},
        {&MainWindow::shortcutLegend, 21, 506, L"Ctrl+A - выделить всё.Ctrl+Z - сбросить всё.F1 - справка.", kNavy,
         false},
        {&MainWindow::saveLink, 21, 527, L"Сохранить состояние опций.", kBlack, true},
        {&MainWindow::loadLink, 191, 527, L"Загрузить состояние опций. ", kBlack, true},
    };
    for (const auto& layout : labels) {
        toolkit::Label& label = this->*layout.label;
        label.SetFont(ArialFont(layout.colour));
        label.SetLeft(layout.left);
        label.SetTop(layout.top);
        label.SetCaption(std::wstring(layout.caption));
        if (layout.link) label.SetCursor(toolkit::Cursor::Hand);
    }

    // The hint marker: hidden until the pointer is over an option or a link.
    hintMarker.SetFont(TahomaFont(kNavy));
    hintMarker.SetBounds({376, 464, 0, 0});
    hintMarker.Hide();

    applyButton.SetFont(ArialFont(kBlack));
    applyButton.SetCaption(L"Применить изменения");
    applyButton.SetBounds({21, 477, 147, 23});
    applyButton.SetTabOrder(kApplyButtonTabPosition);
    exitButton.SetFont(ArialFont(kBlack));
    exitButton.SetCaption(L"Выход из программы");
    exitButton.SetBounds({172, 477, 147, 23});
    exitButton.SetTabOrder(kExitButtonTabPosition);
}

}  // namespace quillmere::app
