#include "platform/toolkit/error_report.h"

#include <exception>

#include "platform/app_error.h"
#include "platform/text_encoding.h"
#include "platform/toolkit/application.h"

namespace quillmere::toolkit {

void RunReportingFailures(Application& application, const std::function<void()>& handler) {
    try {
        handler();
    } catch (const FatalError& error) {
        application.EndAfterFatalError(error);
    } catch (const AppError& error) {
        application.ShowErrorReport(error);
    } catch (const std::exception& error) {
        application.ShowErrorReport(AppError(FromUtf8(error.what())));
    }
}

}  // namespace quillmere::toolkit
