#include "profile_session.h"

#include "profile_expectations.h"

namespace quillmere::e2e {

using namespace captions;

void ProfileSession::ClickAll(const WindowDriver& window, const std::vector<const wchar_t*>& list) {
    for (const wchar_t* caption : list) window.Click(window.Control(caption));
}

void ProfileSession::ApplyAndAcknowledge(const WindowDriver& window) {
    adviceQuestion_ = ClickApplyAnsweringTheAdviceQuestion(window);
    std::optional<WindowDriver> notice = WaitForDialog(window);
    ASSERT_TRUE(notice.has_value()) << "no notice after apply";
    EXPECT_TRUE(notice->FindControl(kApplied).has_value());
    EXPECT_FALSE(window.Enabled()) << "the main window stays usable under the notice";
    SaveScreenshot(*notice, L"applied-notice");
    notice->Click(notice->Control(kApplied));
    EXPECT_TRUE(WaitUntil([&] { return !notice->Visible() && window.Enabled(); }));
}

void ProfileSession::ExitDecliningRestart(const WindowDriver& window) {
    window.Click(window.Control(kExit));
    std::optional<WindowDriver> question = WaitForDialog(window);
    ASSERT_TRUE(question.has_value()) << "no restart question";
    EXPECT_TRUE(question->FindControl(kRestartQuestion).has_value());
    EXPECT_TRUE(question->FindControl(kYes).has_value());
    EXPECT_FALSE(window.Enabled());
    SaveScreenshot(*question, L"restart-question");
    question->Click(question->Control(kNo));
    ExpectExit();
}

void ProfileSession::ExitWithoutQuestion(const WindowDriver& window) {
    window.Click(window.Control(kExit));
    ExpectExit();
    EXPECT_FALSE(WindowDriver::FindOtherTopWindow(process_->Id(), window.Top()).has_value());
}

}  // namespace quillmere::e2e
