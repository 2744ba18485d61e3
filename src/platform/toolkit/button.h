#pragma once

#include "platform/toolkit/control.h"

namespace quillmere::toolkit {

class Button : public Control {
public:
    Button(Form& owner, std::wstring name);
};

}  // namespace quillmere::toolkit
