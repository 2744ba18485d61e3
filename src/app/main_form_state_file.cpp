/*
 * Saves and loads the option boxes' ticks through the OptionStateFile member, then reports the
 * outcome in the notice dialogs given by SetDialogs. SetDialogs must be called before either link
 * is clicked, because both handlers dereference those pointers.
 */
#include "app/main_form.h"

#include "platform/app_error.h"
#include "platform/toolkit/application.h"
#include "ui/notice_form.h"

namespace quillmere::app {

void TForm1::BindStateFile() {
    Label7.onClick = [this] { Label7Click(); };
    Label8.onClick = [this] { Label8Click(); };
}

void TForm1::Label7Click() {
    persistence::SaveResult result{};
    try {
        result = optionStateFile_.Save(OptionControlsView(), Memo2, state_);
    } catch (const AppError& error) {
        // Nothing was saved and nothing is confirmed; the window stays usable.
        App().ShowErrorReport(error);
        return;
    }
    ui::TForm5& notice = *dialogs_.stateFileNotice;
    // Any result other than Saved shows the changes-not-applied text. The same notice form also
    // serves loading, so its caption is set before every show.
    notice.Label1.SetCaption(result == persistence::SaveResult::Saved ? persistence::kStateSavedText
                                                                       : persistence::kChangesNotAppliedText);
    ui::ShowNotice(*this, notice);
}

void TForm1::Label8Click() {
    persistence::LoadResult result{};
    try {
        result = optionStateFile_.Load(OptionControlsView(), Memo2, state_);
    } catch (const AppError& error) {
        App().ShowErrorReport(error);
        return;
    }
    switch (result) {
    case persistence::LoadResult::NoFile:
        // When there is no file, nothing is reported and no notice is shown.
        return;
    case persistence::LoadResult::Damaged:
        ui::ShowNotice(*this, *dialogs_.damagedFileNotice);
        return;
    case persistence::LoadResult::Loaded:
        dialogs_.stateFileNotice->Label1.SetCaption(persistence::kStateLoadedText);
        ui::ShowNotice(*this, *dialogs_.stateFileNotice);
        return;
    }
}

}  // namespace quillmere::app
