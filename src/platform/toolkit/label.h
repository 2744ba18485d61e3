#pragma once

#include "platform/toolkit/control.h"

namespace quillmere::toolkit {

// A text on the form's own colour. With automatic sizing it is as large as its text.
class Label : public Control {
public:
    explicit Label(Form& owner);

    void SetAutoSize(bool autoSize);
    bool Centred() const { return centred_; }
    void SetCentred(bool centred);

protected:
    Label(Form& owner, ControlKind kind);
    void AdjustSize() override;

private:
    bool autoSize_ = true;
    bool centred_ = false;
};

}  // namespace quillmere::toolkit
