#include "app/main_form.h"

#include <vector>

#include "app/restart_question_form.h"
#include "platform/toolkit/error_report.h"
#include "ui/notice_form.h"
#include "ui/window_colour.h"

namespace quillmere::app {

void TForm1::BindWindowColour() {
    // A colour file that cannot be written is reported; the windows keep the new colour.
    onMouseDown = [this](const toolkit::MouseEvent& event) {
        toolkit::RunReportingFailures(App(), [&] { FormMouseDown(event); });
    };
}

void TForm1::FormMouseDown(const toolkit::MouseEvent& event) {
    std::vector<toolkit::Form*> windows{this};
    for (toolkit::Form* dialog : std::initializer_list<toolkit::Form*>{
             dialogs_.restartQuestion, dialogs_.appliedNotice, dialogs_.stateFileNotice,
             dialogs_.damagedFileNotice}) {
        if (dialog != nullptr) windows.push_back(dialog);
    }
    ui::OnFreeSurfaceMouseDown(event.button, ColorDialog1, windows, services_.files);
}

}  // namespace quillmere::app
