#include "app/program.h"

#include "platform/toolkit/application.h"

namespace quillmere::app {
namespace {

template <typename Dialog>
std::unique_ptr<Dialog> CreateDialog(toolkit::Application& application, const toolkit::Form& mainForm,
                                     const Program::BindForm& bind) {
    auto dialog = std::make_unique<Dialog>(application);
    if (bind) bind(*dialog);
    dialog->FormCreate(mainForm);
    return dialog;
}

}  // namespace

Program::Program(toolkit::Application& application, Services services, const BindForm& bind) {
    form1_ = std::make_unique<TForm1>(application, state_, services);
    application.SetMainForm(*form1_);
    if (bind) bind(*form1_);
    form1_->FormCreate();

    form3_ = CreateDialog<TForm3>(application, *form1_, bind);
    form4_ = CreateDialog<ui::TForm4>(application, *form1_, bind);
    form5_ = CreateDialog<ui::TForm5>(application, *form1_, bind);
    form6_ = CreateDialog<ui::TForm6>(application, *form1_, bind);
}

}  // namespace quillmere::app
