#include "platform/toolkit/application.h"

#include "platform/app_error.h"
#include "platform/file_path.h"
#include "platform/toolkit/form.h"

namespace quillmere::toolkit {

void Application::Terminate() {
    terminated_ = true;
    system_.PostQuit();
}

void Application::ShowErrorReport(const AppError& error) {
    system_.ShowMessageBox(mainForm_, error.Message(), title_, MessageIcon::Error);
}

void Application::EndAfterFatalError(const FatalError& error) {
    if (fatalErrorReport_) {
        fatalErrorReport_(error);
    } else {
        ShowErrorReport(AppError(error.Message()));
    }
    Terminate();
}

std::wstring DefaultApplicationTitle(std::wstring_view programFilePath) {
    return platform::ProgramTitle(programFilePath);
}

}  // namespace quillmere::toolkit
