#include "app/program.h"

#include "platform/app_error.h"
#include "platform/toolkit/application.h"

namespace quillmere::app {
namespace {

template <typename Dialog, typename... Arguments>
std::unique_ptr<Dialog> CreateDialog(toolkit::Form& mainForm, const Program::BindForm& bind,
                                     Arguments&... arguments) {
    auto dialog = std::make_unique<Dialog>(mainForm.App(), arguments...);
    if (bind) bind(*dialog);
    dialog->FormCreate(mainForm);
    return dialog;
}

}  // namespace

Program::Program(toolkit::Application& application, Services services, const BindForm& bind) {
    form1_ = std::make_unique<MainWindow>(application, services);
    application.SetMainForm(*form1_);
    // A failure the program cannot go on after: its message and the closing sentence.
    application.SetFatalErrorReport([&application](const FatalError& error) {
        application.System().ShowMessageBox(application.MainForm(), ClosingMessage(error.Message()), L"Quillmere",
                                            toolkit::MessageIcon::None);
    });
    if (bind) bind(*form1_);
    form1_->FormCreate();

    form3_ = CreateDialog<TForm3>(*form1_, bind, services.shell);
    form4_ = CreateDialog<ui::TForm4>(*form1_, bind);
    form5_ = CreateDialog<ui::TForm5>(*form1_, bind);
    form6_ = CreateDialog<ui::TForm6>(*form1_, bind);
    form1_->SetDialogs({form3_.get(), form4_.get(), form5_.get(), form6_.get()});
}

}  // namespace quillmere::app
