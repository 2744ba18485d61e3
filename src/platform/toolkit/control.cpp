#include "platform/toolkit/control.h"

#include "platform/toolkit/form.h"

namespace quillmere::toolkit {

Control::Control(Form& owner, ControlKind kind) : owner_(owner), kind_(kind) { owner_.Register(*this); }

void Control::SetBounds(const Rect& bounds) {
    if (bounds_ == bounds) return;
    bounds_ = bounds;
    AdjustSize();
    Notify(Change::Bounds);
}

void Control::SetLeft(int left) { SetBounds({left, bounds_.top, bounds_.width, bounds_.height}); }
void Control::SetTop(int top) { SetBounds({bounds_.left, top, bounds_.width, bounds_.height}); }
void Control::SetWidth(int width) { SetBounds({bounds_.left, bounds_.top, width, bounds_.height}); }

void Control::SetCaption(std::wstring caption) {
    if (caption_ == caption) return;
    caption_ = std::move(caption);
    Notify(Change::Caption);
    AdjustSize();
}

void Control::SetFont(const Font& font) {
    if (font_ == font) return;
    font_ = font;
    Notify(Change::Font);
    AdjustSize();
}

void Control::SetVisible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    Notify(Change::Visible);
}

void Control::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Notify(Change::Enabled);
}

bool Control::CanFocus() const { return visible_ && enabled_ && tabOrder_ >= 0; }

void Control::RaiseMouseMove(const MouseEvent& event) {
    if (enabled_ && onMouseMove) onMouseMove(event);
}

void Control::RaiseMouseLeave() {
    if (enabled_ && onMouseLeave) onMouseLeave();
}

void Control::RaiseMouseDown(const MouseEvent& event) {
    if (enabled_ && onMouseDown) onMouseDown(event);
}

void Control::RaiseKeyDown(std::uint16_t& key, ShiftState shift) {
    if (enabled_ && onKeyDown) onKeyDown(key, shift);
}

void Control::RaiseKeyPress(wchar_t& key) {
    if (enabled_ && onKeyPress) onKeyPress(key);
}

void Control::RaiseFocus() {
    if (enabled_ && onFocus) onFocus();
}

void Control::UserClick() {
    if (enabled_) RaiseClick();
}

void Control::Notify(Change what) {
    if (peer_ != nullptr) peer_->Sync(what);
}

void Control::RaiseClick() {
    if (onClick) onClick();
}

}  // namespace quillmere::toolkit
