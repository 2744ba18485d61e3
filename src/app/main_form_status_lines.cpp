/*
 * Drives the status lines. Hovering an option box, an action link or one of the four line-3 labels
 * writes a hint into the lines. Leaving it, or moving over the window's free surface, a button or
 * a plain label, puts the default texts back. Each handler builds a fresh StatusLines from Label1,
 * Label2, Label6, Label11 and the version line and hands it to a ui function, so this file keeps
 * no state of its own. BindStatusLines wires the move and leave handlers through member pointers;
 * controls that only restore get no leave handler.
 */
#include "app/main_form.h"

#include "app/version_line.h"
#include "ui/status_lines.h"

namespace quillmere::app {
namespace {

using options::OptionId;

// The order of the labels is the order StatusLines takes them in. Label1 and Label2 are both
// members of the lines and hover targets themselves.
ui::StatusLines StatusLinesOf(TForm1& form) {
    return {form.Label1, form.Label2, form.Label6, form.Label11, VersionLine()};
}

void ShowOptionHint(TForm1& form, OptionId option) {
    // The option's box is looked up in the controls view and passed along with the shared state,
    // so the hint can depend on the box and the state as well as on the option id.
    ui::ShowOptionHint(StatusLinesOf(form), option, form.OptionControlsView().Box(option), form.State());
}

}  // namespace

void TForm1::BindStatusLines() {
    // Sender, buttons and position play no part in any of these handlers.
    const auto bind = [this](toolkit::Control& control, void (TForm1::*move)(), void (TForm1::*leave)()) {
        // A move handler runs on each movement over the control, not only on entry, so a hint is
        // rebuilt and rewritten for as long as the pointer moves over it.
        control.onMouseMove = [this, move](const toolkit::MouseEvent&) { (this->*move)(); };
        // A null leave pointer marks a control that only restores on move and needs nothing on
        // leave, as with the buttons and plain labels below.
        if (leave != nullptr) control.onMouseLeave = [this, leave] { (this->*leave)(); };
    };
    bind(CheckBox1, &TForm1::CheckBox1MouseMove, &TForm1::CheckBox1MouseLeave);
    bind(CheckBox2, &TForm1::CheckBox2MouseMove, &TForm1::CheckBox2MouseLeave);
    bind(CheckBox3, &TForm1::CheckBox3MouseMove, &TForm1::CheckBox3MouseLeave);
    bind(CheckBox4, &TForm1::CheckBox4MouseMove, &TForm1::CheckBox4MouseLeave);
    bind(CheckBox5, &TForm1::CheckBox5MouseMove, &TForm1::CheckBox5MouseLeave);
    bind(CheckBox6, &TForm1::CheckBox6MouseMove, &TForm1::CheckBox6MouseLeave);
    bind(CheckBox7, &TForm1::CheckBox7MouseMove, &TForm1::CheckBox7MouseLeave);
    bind(CheckBox8, &TForm1::CheckBox8MouseMove, &TForm1::CheckBox8MouseLeave);
    bind(CheckBox9, &TForm1::CheckBox9MouseMove, &TForm1::CheckBox9MouseLeave);
    bind(CheckBox10, &TForm1::CheckBox10MouseMove, &TForm1::CheckBox10MouseLeave);
    bind(CheckBox11, &TForm1::CheckBox11MouseMove, &TForm1::CheckBox11MouseLeave);
    bind(CheckBox12, &TForm1::CheckBox12MouseMove, &TForm1::CheckBox12MouseLeave);
    bind(CheckBox13, &TForm1::CheckBox13MouseMove, &TForm1::CheckBox13MouseLeave);
    bind(CheckBox14, &TForm1::CheckBox14MouseMove, &TForm1::CheckBox14MouseLeave);
    bind(Label4, &TForm1::Label4MouseMove, &TForm1::Label4MouseLeave);
    bind(Label5, &TForm1::Label5MouseMove, &TForm1::Label5MouseLeave);
    bind(Label10, &TForm1::Label10MouseMove, &TForm1::Label10MouseLeave);
    bind(Label12, &TForm1::Label12MouseMove, &TForm1::Label12MouseLeave);
    bind(Label1, &TForm1::Label1MouseMove, &TForm1::Label1MouseLeave);
    bind(Label2, &TForm1::Label2MouseMove, &TForm1::Label2MouseLeave);
    bind(Label7, &TForm1::Label7MouseMove, &TForm1::Label7MouseLeave);
    bind(Label8, &TForm1::Label8MouseMove, &TForm1::Label8MouseLeave);
    bind(Button1, &TForm1::Button1MouseMove, nullptr);
    bind(Button2, &TForm1::Button2MouseMove, nullptr);
    bind(Label3, &TForm1::Label3MouseMove, nullptr);
    bind(Label6, &TForm1::Label6MouseMove, nullptr);
    bind(Label9, &TForm1::Label9MouseMove, nullptr);
    // The window's own move handler restores the default texts whenever the pointer moves over the
    // free surface between controls.
    onMouseMove = [this](const toolkit::MouseEvent&) { FormMouseMove(); };
}

void TForm1::RestoreStatusLines() { ui::RestoreStatusLines(StatusLinesOf(*this)); }

void TForm1::CheckBox1MouseMove() { ShowOptionHint(*this, OptionId::DisableSuperfetch); }
void TForm1::CheckBox1MouseLeave() { ui::EndHint(StatusLinesOf(*this)); }
void TForm1::CheckBox2MouseMove() { ShowOptionHint(*this, OptionId::DisablePrefetcher); }
void TForm1::CheckBox2MouseLeave() { ui::EndHint(StatusLinesOf(*this)); }
// CheckBox3 shows the trim option's hint here even though it has no registry jump. Option hints
// and their leave handlers follow the same pattern for all fourteen boxes.
void TForm1::CheckBox3MouseMove() { ShowOptionHint(*this, OptionId::EnableTrim); }
void TForm1::CheckBox3MouseLeave() { ui::EndHint(StatusLinesOf(*this)); }
void TForm1::CheckBox4MouseMove() { ShowOptionHint(*this, OptionId::KeepKernelInMemory); }
void TForm1::CheckBox4MouseLeave() { ui::EndHint(StatusLinesOf(*this)); }
void TForm1::CheckBox5MouseMove() { ShowOptionHint(*this, OptionId::DisableSystemRestore); }
void TForm1::CheckBox5MouseLeave() { ui::EndHint(StatusLinesOf(*this)); }
void TForm1::CheckBox6MouseMove() { ShowOptionHint(*this, OptionId::DisableSearchIndexing); }
void TForm1::CheckBox6MouseLeave() { ui::EndHint(StatusLinesOf(*this)); }
void TForm1::CheckBox7MouseMove() { ShowOptionHint(*this, OptionId::EnlargeFileCache); }
void TForm1::CheckBox7MouseLeave() { ui::EndHint(StatusLinesOf(*this)); }
void TForm1::CheckBox8MouseMove() { ShowOptionHint(*this, OptionId::DisableLayoutIni); }
void TForm1::CheckBox8MouseLeave() { ui::EndHint(StatusLinesOf(*this)); }
void TForm1::CheckBox9MouseMove() { ShowOptionHint(*this, OptionId::DisableBootDefrag); }
void TForm1::CheckBox9MouseLeave() { ui::EndHint(StatusLinesOf(*this)); }
void TForm1::CheckBox10MouseMove() { ShowOptionHint(*this, OptionId::DisableHibernation); }
void TForm1::CheckBox10MouseLeave() { ui::EndHint(StatusLinesOf(*this)); }
void TForm1::CheckBox11MouseMove() { ShowOptionHint(*this, OptionId::DisableShortNames); }
void TForm1::CheckBox11MouseLeave() { ui::EndHint(StatusLinesOf(*this)); }
void TForm1::CheckBox12MouseMove() { ShowOptionHint(*this, OptionId::DisableDefragService); }
void TForm1::CheckBox12MouseLeave() { ui::EndHint(StatusLinesOf(*this)); }
void TForm1::CheckBox13MouseMove() { ShowOptionHint(*this, OptionId::RaiseNtfsMemoryLimit); }
void TForm1::CheckBox13MouseLeave() { ui::EndHint(StatusLinesOf(*this)); }
void TForm1::CheckBox14MouseMove() { ShowOptionHint(*this, OptionId::KeepPageFileAtShutdown); }
void TForm1::CheckBox14MouseLeave() { ui::EndHint(StatusLinesOf(*this)); }

// Action links end their hint with EndHint, like the option boxes. The line-3 labels below instead
// restore all the status lines on leave.
void TForm1::Label4MouseMove() { ui::ShowActionLinkHint(StatusLinesOf(*this), Label4); }
void TForm1::Label4MouseLeave() { ui::EndHint(StatusLinesOf(*this)); }
void TForm1::Label5MouseMove() { ui::ShowActionLinkHint(StatusLinesOf(*this), Label5); }
void TForm1::Label5MouseLeave() { ui::EndHint(StatusLinesOf(*this)); }
void TForm1::Label10MouseMove() { ui::ShowActionLinkHint(StatusLinesOf(*this), Label10); }
void TForm1::Label10MouseLeave() { ui::EndHint(StatusLinesOf(*this)); }
void TForm1::Label12MouseMove() { ui::ShowActionLinkHint(StatusLinesOf(*this), Label12); }
void TForm1::Label12MouseLeave() { ui::EndHint(StatusLinesOf(*this)); }

// Label1 and Label2 pass themselves both as the hovered control and as part of the status lines
// built for the call.
void TForm1::Label1MouseMove() { ui::ShowLine3Hint(StatusLinesOf(*this), Label1); }
void TForm1::Label1MouseLeave() { RestoreStatusLines(); }
void TForm1::Label2MouseMove() { ui::ShowLine3Hint(StatusLinesOf(*this), Label2); }
void TForm1::Label2MouseLeave() { RestoreStatusLines(); }
void TForm1::Label7MouseMove() { ui::ShowLine3Hint(StatusLinesOf(*this), Label7); }
void TForm1::Label7MouseLeave() { RestoreStatusLines(); }
void TForm1::Label8MouseMove() { ui::ShowLine3Hint(StatusLinesOf(*this), Label8); }
void TForm1::Label8MouseLeave() { RestoreStatusLines(); }

// Moving over any of these restores the default texts even when no hint is showing. The buttons
// and plain labels have no leave handler, so a move is their only way back to the defaults.
void TForm1::FormMouseMove() { RestoreStatusLines(); }
void TForm1::Button1MouseMove() { RestoreStatusLines(); }
void TForm1::Button2MouseMove() { RestoreStatusLines(); }
void TForm1::Label3MouseMove() { RestoreStatusLines(); }
void TForm1::Label6MouseMove() { RestoreStatusLines(); }
void TForm1::Label9MouseMove() { RestoreStatusLines(); }

}  // namespace quillmere::app
