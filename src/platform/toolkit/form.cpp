#include "platform/toolkit/form.h"

#include <algorithm>

namespace quillmere::toolkit {

Form::Form(Application& application) : application_(application) {}

void Form::SetCaption(std::wstring caption) {
    caption_ = std::move(caption);
    Notify(Change::Caption);
}

void Form::SetClientSize(Size size) {
    clientSize_ = size;
    Notify(Change::Bounds);
}

void Form::SetColour(Colour colour) {
    colour_ = colour;
    Notify(Change::Colour);
}

void Form::SetPosition(FormPosition position) {
    position_ = position;
    Notify(Change::Position);
}

void Form::Show() {
    if (visible_) return;
    visible_ = true;
    Notify(Change::Visible);
}

void Form::Hide() {
    if (!visible_) return;
    visible_ = false;
    Notify(Change::Visible);
}

void Form::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Notify(Change::Enabled);
}

void Form::SetActiveControl(Control* control) {
    activeControl_ = control;
    Notify(Change::Focus);
}

void Form::Focus() { Notify(Change::Focus); }

std::vector<Control*> Form::TabSequence() const {
    std::vector<Control*> sequence;
    std::copy_if(controls_.begin(), controls_.end(), std::back_inserter(sequence),
                 [](const Control* control) { return control->TabOrder() >= 0; });
    std::stable_sort(sequence.begin(), sequence.end(),
                     [](const Control* a, const Control* b) { return a->TabOrder() < b->TabOrder(); });
    return sequence;
}

void Form::DispatchPointerMove(Control* over, const MouseEvent& event) {
    if (over == nullptr) {
        disabledUnderPointer_ = DisabledControlAt(event.x, event.y);
    } else {
        disabledUnderPointer_ = over->Enabled() ? nullptr : over;
    }
    if (over != nullptr && !over->Enabled()) over = nullptr;
    if (hovered_ != nullptr && hovered_ != over) {
        Control* left = hovered_;
        hovered_ = nullptr;
        left->RaiseMouseLeave();
    }
    hovered_ = over;
    if (over != nullptr) {
        over->RaiseMouseMove(event);
    } else if (enabled_ && onMouseMove) {
        onMouseMove(event);
    }
}

Control* Form::DisabledControlAt(int x, int y) const {
    // A disabled control's window gets no pointer input: the form's surface gets it instead.
    const auto found = std::find_if(controls_.begin(), controls_.end(), [&](const Control* control) {
        return control->Visible() && !control->Enabled() && control->Bounds().Contains(x, y);
    });
    return found == controls_.end() ? nullptr : *found;
}

void Form::DispatchPointerLeave(Control* control) {
    if (control == nullptr || control != hovered_) return;
    hovered_ = nullptr;
    control->RaiseMouseLeave();
}

void Form::RaiseMouseDown(const MouseEvent& event) {
    if (enabled_ && onMouseDown) onMouseDown(event);
}

void Form::RaiseKeyDown(std::uint16_t& key, ShiftState shift) {
    if (enabled_ && onKeyDown) onKeyDown(key, shift);
}

void Form::RaiseKeyPress(wchar_t& key) {
    if (enabled_ && onKeyPress) onKeyPress(key);
}

void Form::RaiseClick() {
    if (enabled_ && onClick) onClick();
}

void Form::RaiseClose() {
    if (onClose) onClose();
}

void Form::RaiseHelp(Control* about, ShiftState shift) {
    if (onHelp) onHelp(about, shift);
}

bool Form::SystemMenuCommandAvailable(std::size_t index) const {
    if (index >= systemMenuCommands_.size()) return false;
    const SystemMenuCommand& command = systemMenuCommands_[index];
    return !command.available || command.available();
}

void Form::SetSystemMenuCommandCaption(std::size_t index, std::wstring caption) {
    if (index >= systemMenuCommands_.size() || systemMenuCommands_[index].caption == caption) return;
    systemMenuCommands_[index].caption = std::move(caption);
    Notify(Change::Caption);
}

void Form::RaiseSystemMenuCommand(std::size_t index) {
    if (!enabled_ || !SystemMenuCommandAvailable(index)) return;
    if (const auto& choose = systemMenuCommands_[index].onChoose) choose();
}

void Form::FitControlsToText() {
    for (Control* control : controls_) control->FitToText();
}

void Form::Notify(Change what) {
    if (peer_ != nullptr) peer_->Sync(what);
}

}  // namespace quillmere::toolkit
