#pragma once

#include "platform/toolkit/control.h"

namespace quillmere::toolkit {

class Button : public Control {
public:
    Button(Form& owner, std::wstring name);

    // A click from code: runs the click handler even while the button is hidden.
    void Click() { RaiseClick(); }
};

}  // namespace quillmere::toolkit
