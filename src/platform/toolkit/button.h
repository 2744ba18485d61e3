#pragma once

#include "platform/toolkit/control.h"

namespace quillmere::toolkit {

class Button : public Control {
public:
    explicit Button(Form& owner);
};

}  // namespace quillmere::toolkit
