// Saving the ticks to "Save" in the current directory and loading them back, through the
// two links at the foot of the window and the notices they show.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "e2e_session.h"
#include "profile_expectations.h"

namespace quillmere::e2e {
namespace {

using namespace captions;
namespace fs = std::filesystem;

class OptionStateFile : public ProgramSession {
protected:
    const fs::path workFolder_ = kWorkFolder;
};

TEST_F(OptionStateFile, SaveIsRefusedUntilAppliedThenSavedTicksComeBackOnLoad) {
    fs::create_directories(workFolder_);
    WindowDriver window = Start(workFolder_);
    window.Click(window.Control(kPrefetcher));
    window.Click(window.Control(kKernel));
    ClickExpectingNotice(window, kSaveLink, kNotApplied);
    EXPECT_FALSE(fs::exists(workFolder_ / L"Save"));

    window.Click(window.Control(kApply));
    std::optional<WindowDriver> applied = WaitForDialog(window);
    ASSERT_TRUE(applied.has_value());
    applied->Click(applied->Control(kApplied));
    ASSERT_TRUE(WaitUntil([&] { return window.Enabled(); }));

    ClickExpectingNotice(window, kSaveLink, kSaved);
    // Screen order: Trim, Superfetch, Prefetcher, kernel, ...; the last box keeps page-file clearing.
    EXPECT_EQ(FileBytes(workFolder_ / L"Save"), "10110000000001");
    EXPECT_FALSE(fs::exists(paths_.program.parent_path() / L"Save")) << "the file belongs to the current directory";

    window.Click(window.Control(kPrefetcher));
    window.Click(window.Control(kFileCache));
    ExpectControls(window, {{kPrefetcher, false, true}, {kFileCache, true, true}});
    ClickExpectingNotice(window, kLoadLink, kLoaded);
    ExpectControls(window, {{kPrefetcher, true, true},
                            {kKernel, true, true},
                            {kFileCache, false, true},
                            {kTrim, true, true},
                            {kPageFileClear, true, true}});
    SaveScreenshot(window, L"after-load");
}

TEST_F(OptionStateFile, DamagedFileChangesNoTick) {
    fs::create_directories(workFolder_);
    WriteFileBytes(workFolder_ / L"Save", "1111111111111");  // one short
    WindowDriver window = Start(workFolder_);
    ClickExpectingNotice(window, kLoadLink, L"Файл сохранения повреждён.");
    ExpectControls(window, {{kSuperfetch, false, true}, {kPrefetcher, false, true}});
}

}  // namespace
}  // namespace quillmere::e2e
