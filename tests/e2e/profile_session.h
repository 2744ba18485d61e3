#pragma once

#include <optional>
#include <string>
#include <vector>

#include "e2e_session.h"

namespace quillmere::e2e {

// A session on one machine profile: ticks, apply and the two ways out, as a user does them.
class ProfileSession : public ProgramSession {
protected:
    void ClickAll(const WindowDriver& window, const std::vector<const wchar_t*>& list);
    // Clicks the apply button, answers "Да" to a question about changes today's advice speaks
    // against (its text kept in adviceQuestion_), then acknowledges the notice by a click on
    // its text.
    void ApplyAndAcknowledge(const WindowDriver& window);
    // Clicks the exit button and answers the restart question with "Нет".
    void ExitDecliningRestart(const WindowDriver& window);
    // Clicks the exit button; the program must end without asking.
    void ExitWithoutQuestion(const WindowDriver& window);

    // The question the last ApplyAndAcknowledge answered; nullopt when it asked none.
    std::optional<std::wstring> adviceQuestion_;
};

}  // namespace quillmere::e2e
