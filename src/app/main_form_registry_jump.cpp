/*
 * Gives twelve of the fourteen option boxes a mouse-press handler that passes the option's id and
 * the pressed button to ui::OnOptionBoxMouseDown, together with the registry and shell services.
 * BindRegistryJump pairs each box with its handler in one table, and wraps every handler in
 * toolkit::RunReportingFailures with the application object. The per-box methods differ only in
 * the option id they pass.
 */
#include "app/main_form.h"

#include <utility>

#include "platform/toolkit/error_report.h"
#include "ui/registry_jump.h"

namespace quillmere::app {

using options::OptionId;

void TForm1::BindRegistryJump() {
    using Handler = void (TForm1::*)(const toolkit::MouseEvent&);
    // CheckBox3 and CheckBox10 are absent from this table, so no press handler is bound to them
    // here. Adding a box means adding a row here and a matching XMouseDown method declared in the
    // header.
    const std::pair<toolkit::CheckBox TForm1::*, Handler> handlers[] = {
        {&TForm1::CheckBox1, &TForm1::CheckBox1MouseDown},   {&TForm1::CheckBox2, &TForm1::CheckBox2MouseDown},
        {&TForm1::CheckBox4, &TForm1::CheckBox4MouseDown},   {&TForm1::CheckBox5, &TForm1::CheckBox5MouseDown},
        {&TForm1::CheckBox6, &TForm1::CheckBox6MouseDown},   {&TForm1::CheckBox7, &TForm1::CheckBox7MouseDown},
        {&TForm1::CheckBox8, &TForm1::CheckBox8MouseDown},   {&TForm1::CheckBox9, &TForm1::CheckBox9MouseDown},
        {&TForm1::CheckBox11, &TForm1::CheckBox11MouseDown}, {&TForm1::CheckBox12, &TForm1::CheckBox12MouseDown},
        {&TForm1::CheckBox13, &TForm1::CheckBox13MouseDown}, {&TForm1::CheckBox14, &TForm1::CheckBox14MouseDown},
    };
    // handler is copied into each lambda by an init-capture because a structured binding cannot be
    // captured by name before C++20. box is used only to pick the control and is not kept.
    for (const auto& [box, handler] : handlers) {
        // A key that cannot be written is reported and the editor is not started.
        (this->*box).onMouseDown = [this, handler = handler](const toolkit::MouseEvent& event) {
            toolkit::RunReportingFailures(App(), [&] { (this->*handler)(event); });
        };
    }
}

// Which button triggers the jump is decided inside ui::OnOptionBoxMouseDown from event.button. The
// event's position and shift state are not used.
void TForm1::CheckBox1MouseDown(const toolkit::MouseEvent& event) {
    ui::OnOptionBoxMouseDown(OptionId::DisableSuperfetch, event.button, services_.registry, services_.shell);
}
void TForm1::CheckBox2MouseDown(const toolkit::MouseEvent& event) {
    ui::OnOptionBoxMouseDown(OptionId::DisablePrefetcher, event.button, services_.registry, services_.shell);
}
void TForm1::CheckBox4MouseDown(const toolkit::MouseEvent& event) {
    ui::OnOptionBoxMouseDown(OptionId::KeepKernelInMemory, event.button, services_.registry, services_.shell);
}
void TForm1::CheckBox5MouseDown(const toolkit::MouseEvent& event) {
    ui::OnOptionBoxMouseDown(OptionId::DisableSystemRestore, event.button, services_.registry, services_.shell);
}
void TForm1::CheckBox6MouseDown(const toolkit::MouseEvent& event) {
    ui::OnOptionBoxMouseDown(OptionId::DisableSearchIndexing, event.button, services_.registry, services_.shell);
}
void TForm1::CheckBox7MouseDown(const toolkit::MouseEvent& event) {
    ui::OnOptionBoxMouseDown(OptionId::EnlargeFileCache, event.button, services_.registry, services_.shell);
}
void TForm1::CheckBox8MouseDown(const toolkit::MouseEvent& event) {
    ui::OnOptionBoxMouseDown(OptionId::DisableLayoutIni, event.button, services_.registry, services_.shell);
}
void TForm1::CheckBox9MouseDown(const toolkit::MouseEvent& event) {
    ui::OnOptionBoxMouseDown(OptionId::DisableBootDefrag, event.button, services_.registry, services_.shell);
}
void TForm1::CheckBox11MouseDown(const toolkit::MouseEvent& event) {
    ui::OnOptionBoxMouseDown(OptionId::DisableShortNames, event.button, services_.registry, services_.shell);
}
void TForm1::CheckBox12MouseDown(const toolkit::MouseEvent& event) {
    ui::OnOptionBoxMouseDown(OptionId::DisableDefragService, event.button, services_.registry, services_.shell);
}
void TForm1::CheckBox13MouseDown(const toolkit::MouseEvent& event) {
    ui::OnOptionBoxMouseDown(OptionId::RaiseNtfsMemoryLimit, event.button, services_.registry, services_.shell);
}
void TForm1::CheckBox14MouseDown(const toolkit::MouseEvent& event) {
    ui::OnOptionBoxMouseDown(OptionId::KeepPageFileAtShutdown, event.button, services_.registry, services_.shell);
}

}  // namespace quillmere::app
