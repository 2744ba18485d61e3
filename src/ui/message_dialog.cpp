#include "ui/message_dialog.h"

#include <array>
#include <string_view>

#include "platform/toolkit/application.h"
#include "texts/product.h"
#include "texts/texts.h"

namespace quillmere::ui {
namespace {

using texts::TextId;
using toolkit::Rect;

constexpr toolkit::Size kClientSize{310, 75};

enum class Answer { Acknowledge, Yes, No };

struct ButtonRow {
    Answer answer;
    std::optional<texts::TextId> caption;  // none: no button
    std::wstring_view fontName;
    Rect bounds;
    bool shown;
};

struct DialogRow {
    MessageKind kind;
    texts::TextId text;
    // The text is centred across the whole window, whatever a caller puts there later.
    int textTop;
    int textHeight;
    std::array<ButtonRow, 2> buttons;  // in tab order
};

constexpr ButtonRow kNoButton{Answer::Acknowledge, std::nullopt, {}, {}, false};

// The notices' "ОК" are Cyrillic letters in Russian, the damaged file's "OK" Latin ones.
constexpr std::array<DialogRow, 4> kDialogs = {{
    {MessageKind::ChangesApplied,
     TextId::ChangesApplied,
     24,
     26,
     {{{Answer::Acknowledge, TextId::NoticeOk, L"Arial", {224, 50, 77, 23}, false}, kNoButton}}},
    {MessageKind::StateFileOutcome,
     TextId::StateSaved,
     24,
     26,
     {{{Answer::Acknowledge, TextId::NoticeOk, L"Arial", {224, 50, 77, 23}, false}, kNoButton}}},
    {MessageKind::DamagedStateFile,
     TextId::DamagedStateFile,
     24,
     26,
     {{{Answer::Acknowledge, TextId::DamagedStateFileOk, L"Arial", {224, 50, 77, 23}, false}, kNoButton}}},
    {MessageKind::RestartQuestion,
     TextId::RestartQuestion,
     15,
     25,
     {{{Answer::Yes, TextId::Yes, L"Tahoma", {76, 40, 77, 23}, true},
       {Answer::No, TextId::No, L"Tahoma", {157, 40, 77, 23}, true}}}},
}};

const DialogRow& RowOf(MessageKind kind) { return kDialogs[static_cast<std::size_t>(kind)]; }

constexpr bool RowsInKindOrder() {
    for (std::size_t i = 0; i < kDialogs.size(); ++i) {
        if (static_cast<std::size_t>(kDialogs[i].kind) != i) return false;
    }
    return true;
}
static_assert(RowsInKindOrder(), "the dialogs' table lists the kinds in their order");

toolkit::Font TextFont(std::wstring_view name) {
    return toolkit::Font{std::wstring(name), toolkit::Font::HeightForPoints(10), toolkit::colours::kBlack};
}

}  // namespace

MessageDialog::MessageDialog(toolkit::Application& application, MessageKind kind, toolkit::Form& mainWindow,
                             texts::Language language)
    : Form(application), kind_(kind), mainWindow_(mainWindow) {
    const DialogRow& row = RowOf(kind);
    SetCaption(texts::kProductName);
    SetClientSize(kClientSize);
    SetColour(mainWindow.GetColour());
    SetBorderStyle(toolkit::BorderStyle::Dialog);
    SetBorderIcons({.systemMenu = false, .minimize = false, .maximize = false});
    SetPosition(toolkit::FormPosition::MainFormCenter);

    message.SetAutoSize(false);
    message.SetFont(TextFont(L"Arial"));
    message.SetBounds({0, row.textTop, kClientSize.width, row.textHeight});
    message.SetCentred(true);

    // Each button is made where its answer's member is and bound to its answer's handler.
    const auto makeButton = [this](Answer answer) -> toolkit::Button& {
        switch (answer) {
        case Answer::Yes: {
            toolkit::Button& button = yesButton.emplace(*this);
            button.onClick = [this] { OnYes(); };
            return button;
        }
        case Answer::No: {
            toolkit::Button& button = noButton.emplace(*this);
            button.onClick = [this] { OnNo(); };
            return button;
        }
        case Answer::Acknowledge: break;
        }
        toolkit::Button& button = okButton.emplace(*this);
        button.onClick = [this] { OnAcknowledge(); };
        button.onKeyPress = [this](wchar_t& key) { OnKeyPress(key); };
        return button;
    };
    int tabOrder = 0;
    for (const ButtonRow& buttonRow : row.buttons) {
        if (!buttonRow.caption) continue;
        toolkit::Button& button = makeButton(buttonRow.answer);
        button.SetFont(TextFont(buttonRow.fontName));
        button.SetBounds(buttonRow.bounds);
        button.SetTabOrder(tabOrder++);
        button.SetVisible(buttonRow.shown);
    }

    ShowLanguage(language);

    // A notice is acknowledged by a click anywhere on it or by the space bar.
    if (okButton) {
        onClick = [this] { OnAcknowledge(); };
        message.onClick = [this] { OnAcknowledge(); };
        onKeyPress = [this](wchar_t& key) { OnKeyPress(key); };
    }
}

void MessageDialog::ShowLanguage(texts::Language language) {
    const DialogRow& row = RowOf(kind_);
    message.SetCaption(std::wstring(texts::Text(language, row.text)));
    for (const ButtonRow& buttonRow : row.buttons) {
        if (!buttonRow.caption) continue;
        std::optional<toolkit::Button>& button = buttonRow.answer == Answer::Yes  ? yesButton
                                                 : buttonRow.answer == Answer::No ? noButton
                                                                                  : okButton;
        button->SetCaption(std::wstring(texts::Text(language, *buttonRow.caption)));
    }
}

void MessageDialog::OnAcknowledge() {
    Hide();
    mainWindow_.SetEnabled(true);
    mainWindow_.Focus();
    mainWindow_.Show();
}

void MessageDialog::OnKeyPress(wchar_t key) {
    if (key == toolkit::keys::kSpace) OnAcknowledge();
}

void MessageDialog::OnYes() {
    App().Terminate();
    if (restartWindows) restartWindows();
}

void MessageDialog::OnNo() { App().Terminate(); }

void ShowNotice(toolkit::Form& mainForm, MessageDialog& notice) {
    mainForm.SetEnabled(false);
    notice.SetPosition(toolkit::FormPosition::MainFormCenter);
    notice.Show();
}

}  // namespace quillmere::ui
