#include "platform/toolkit/button.h"

namespace quillmere::toolkit {

Button::Button(Form& owner, std::wstring name) : Control(owner, std::move(name), ControlKind::Button) {}

}  // namespace quillmere::toolkit
