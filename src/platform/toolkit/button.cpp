#include "platform/toolkit/button.h"

namespace quillmere::toolkit {

Button::Button(Form& owner) : Control(owner, ControlKind::Button) {}

}  // namespace quillmere::toolkit
