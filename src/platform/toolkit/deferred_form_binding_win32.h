#pragma once

#include <memory>

#include "platform/toolkit/form.h"
#include "platform/toolkit/form_binding_win32.h"
#include "platform/toolkit/peer.h"

namespace quillmere::toolkit {

// The binding of a form that starts hidden and may never be shown, such as a notice: its
// windows, fonts and brush are made when the form is first shown, not at start-up. Until
// then the model alone holds the form's state, and the windows start from it. Like a
// FormBinding it must go before its form does.
class DeferredFormBinding final : public Peer {
public:
    explicit DeferredFormBinding(Form& form);
    ~DeferredFormBinding() override;
    DeferredFormBinding(const DeferredFormBinding&) = delete;
    DeferredFormBinding& operator=(const DeferredFormBinding&) = delete;

    void Sync(Change what) override;

    // The form's binding once it has been shown; null before.
    [[nodiscard]] const FormBinding* Binding() const { return binding_.get(); }

private:
    Form& form_;
    std::unique_ptr<FormBinding> binding_;
};

}  // namespace quillmere::toolkit
