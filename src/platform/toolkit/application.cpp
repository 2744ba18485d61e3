#include "platform/toolkit/application.h"

#include "platform/app_error.h"
#include "platform/text_case.h"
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
    const auto slash = programFilePath.find_last_of(L"\\/:");
    std::wstring_view name = slash == std::wstring_view::npos ? programFilePath : programFilePath.substr(slash + 1);
    if (const auto dot = name.find(L'.'); dot != std::wstring_view::npos) name = name.substr(0, dot);
    if (name.empty()) return {};
    std::wstring title(1, name.front());
    title += LowerCaseText(name.substr(1));
    return title;
}

}  // namespace quillmere::toolkit
