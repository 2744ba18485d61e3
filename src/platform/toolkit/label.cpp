#include "platform/toolkit/label.h"

#include "platform/toolkit/application.h"
#include "platform/toolkit/form.h"

namespace quillmere::toolkit {

Label::Label(Form& owner) : Label(owner, ControlKind::Label) {}

Label::Label(Form& owner, ControlKind kind) : Control(owner, kind) {}

void Label::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    AdjustSize();
}

void Label::SetCentred(bool centred) {
    if (centred_ == centred) return;
    centred_ = centred;
    Notify(Change::Caption);
}

void Label::AdjustSize() {
    if (!autoSize_) return;
    const Size size = Owner().App().System().MeasureText(Owner(), GetFont(), Caption());
    if (size.width == Width() && size.height == Height()) return;
    SetBounds({Left(), Top(), size.width, size.height});
}

}  // namespace quillmere::toolkit
