#include "platform/toolkit/check_box.h"

namespace quillmere::toolkit {

CheckBox::CheckBox(Form& owner) : Control(owner, ControlKind::CheckBox) {}

void CheckBox::SetChecked(bool checked) {
    if (checked_ == checked) return;
    checked_ = checked;
    Notify(Change::Checked);
    RaiseClick();
}

void CheckBox::UserClick() {
    if (Enabled()) SetChecked(!checked_);
}

}  // namespace quillmere::toolkit
