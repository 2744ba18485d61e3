#include "ui/system_disk_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quillmere::ui {
namespace {

using platform::SystemDiskKind;

constexpr std::optional<bool> kUnknown = std::nullopt;

struct LineCase {
    const char* name;
    SystemDiskKind disk;
    const wchar_t* line;
};

TEST(SystemDiskLine, NamesTheDiskAfterTheVersion) {
    const LineCase cases[] = {
        {"SSD with TRIM", {false, true}, L"Quillmere 1.0.0 · системный диск: SSD, TRIM поддерживается"},
        {"SSD without TRIM", {false, false}, L"Quillmere 1.0.0 · системный диск: SSD"},
        {"SSD, TRIM unknown", {false, kUnknown}, L"Quillmere 1.0.0 · системный диск: SSD"},
        {"HDD with TRIM", {true, true}, L"Quillmere 1.0.0 · системный диск: HDD (настройки рассчитаны на SSD)"},
        {"HDD without TRIM", {true, false}, L"Quillmere 1.0.0 · системный диск: HDD (настройки рассчитаны на SSD)"},
        {"HDD, TRIM unknown", {true, kUnknown}, L"Quillmere 1.0.0 · системный диск: HDD (настройки рассчитаны на SSD)"},
        {"seek penalty unknown, TRIM on", {kUnknown, true}, L"Quillmere 1.0.0 · тип системного диска не определён"},
        {"seek penalty unknown, TRIM off", {kUnknown, false}, L"Quillmere 1.0.0 · тип системного диска не определён"},
        {"nothing known", {kUnknown, kUnknown}, L"Quillmere 1.0.0 · тип системного диска не определён"},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SystemDiskLine(L"Quillmere 1.0.0", c.disk, texts::Language::Russian), c.line);
    }
}

TEST(SystemDiskLine, TheSeparatorIsAMiddleDotBetweenTwoSpaces) {
    const std::wstring line = SystemDiskLine(L"v", {}, texts::Language::Russian);
    ASSERT_GE(line.size(), 4u);
    EXPECT_EQ(line.substr(0, 4), std::wstring({L'v', L' ', wchar_t{0x00B7}, L' '}));
}

TEST(SystemDiskLine, TakesTheVersionTextAsGiven) {
    EXPECT_EQ(SystemDiskLine(L"Quillmere 2.10.3-rc1", {false, true}, texts::Language::Russian),
              L"Quillmere 2.10.3-rc1 · системный диск: SSD, TRIM поддерживается");
    EXPECT_EQ(SystemDiskLine(L"", {true, kUnknown}, texts::Language::Russian),
              L" · системный диск: HDD (настройки рассчитаны на SSD)");
}

}  // namespace
}  // namespace quillmere::ui
