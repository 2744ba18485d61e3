#include "profile_expectations.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace quillmere::e2e {

void ExpectControls(const WindowDriver& window, const std::vector<ControlExpectation>& expected) {
    for (const ControlExpectation& expectation : expected) {
        const std::optional<ControlView> control = window.FindControl(expectation.caption);
        const std::string name = testing::PrintToString(std::wstring(expectation.caption));
        if (!control) {
            ADD_FAILURE() << "missing: " << name;
            continue;
        }
        const bool box = _wcsicmp(control->className.c_str(), L"Button") == 0;
        if (box) {
            EXPECT_EQ(control->checked, expectation.checked) << "ticked: " << name;
        }
        EXPECT_EQ(control->enabled, expectation.enabled) << "enabled: " << name;
    }
}

std::string FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFileBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

std::wstring TrimQueryCommand() { return L"fsutil behavior query DisableDeleteNotify"; }

}  // namespace quillmere::e2e
