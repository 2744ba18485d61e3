#pragma once

#include "platform/toolkit/control.h"

namespace quillmere::toolkit {

class CheckBox : public Control {
public:
    explicit CheckBox(Form& owner);

    bool Checked() const { return checked_; }
    // Raises the click notification when the tick really changes, from code or the user,
    // whether or not the box is enabled; setting the tick it has raises nothing.
    void SetChecked(bool checked);
    // The user's click or space bar: toggles the tick.
    void UserClick() override;

private:
    bool checked_ = false;
};

}  // namespace quillmere::toolkit
