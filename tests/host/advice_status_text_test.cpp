#include "options/advice_status_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/text_encoding.h"
#include "support/arial_text_width.h"
#include "texts/texts.h"

namespace quillmere::options {
namespace {

using testing::ArialTextWidth;
using testing::kStatusLineEmPixels;
using testing::kStatusLineWidth;

constexpr WindowsRelease kReleases[] = {WindowsRelease::Windows7, WindowsRelease::Windows8, WindowsRelease::Windows81,
                                        WindowsRelease::Windows10, WindowsRelease::Windows11};
constexpr DiskKind kDisks[] = {DiskKind::Ssd, DiskKind::Hdd, DiskKind::Unknown};

std::wstring Reason(const AdviceSubject& subject, const AdviceContext& context) {
    return std::wstring(texts::Text(texts::Language::Russian, AdviceFor(subject, context).reason));
}

TEST(AdviceStatusText, NamesTheWindowsReleaseTheDiskAndTheVerdict) {
    const AdviceContext windows11Ssd{WindowsRelease::Windows11, DiskKind::Ssd, false};
    EXPECT_EQ(AdviceStatusText(OptionId::DisableSystemRestore, windows11Ssd, texts::Language::Russian),
              L"Для Windows 11 с SSD не рекомендуется: нет точек восстановления");

    const AdviceContext windows7Hdd{WindowsRelease::Windows7, DiskKind::Hdd, false};
    EXPECT_EQ(AdviceStatusText(SpecialAction::EnableAhciMode, windows7Hdd, texts::Language::Russian),
              L"Для Windows 7 с HDD рекомендуется: " + Reason(SpecialAction::EnableAhciMode, windows7Hdd));
    EXPECT_EQ(AdviceStatusText(OptionId::DisableBootDefrag, windows7Hdd, texts::Language::Russian),
              L"Для Windows 7 с HDD не рекомендуется: " + Reason(OptionId::DisableBootDefrag, windows7Hdd));

    const AdviceContext windows81Laptop{WindowsRelease::Windows81, DiskKind::Ssd, true};
    EXPECT_EQ(AdviceStatusText(OptionId::DisableHibernation, windows81Laptop, texts::Language::Russian),
              L"Для Windows 8.1 с SSD не рекомендуется: " + Reason(OptionId::DisableHibernation, windows81Laptop));

    const AdviceContext windows10Ssd{WindowsRelease::Windows10, DiskKind::Ssd, false};
    EXPECT_EQ(AdviceStatusText(OptionId::EnableTrim, windows10Ssd, texts::Language::Russian),
              L"Для Windows 10 с SSD рекомендуется: " + Reason(OptionId::EnableTrim, windows10Ssd));
}

TEST(AdviceStatusText, AnUnknownDiskIsNotNamed) {
    const AdviceContext context{WindowsRelease::Windows10, DiskKind::Unknown, false};
    EXPECT_EQ(AdviceStatusText(OptionId::DisableDefragService, context, texts::Language::Russian),
              L"Для Windows 10 не рекомендуется: " + Reason(OptionId::DisableDefragService, context));
}

TEST(AdviceStatusText, NeutralAdviceHasNoText) {
    EXPECT_EQ(AdviceStatusText(OptionId::DisableSuperfetch, {WindowsRelease::Windows7, DiskKind::Ssd, false},
                               texts::Language::Russian),
              L"");
    EXPECT_EQ(AdviceStatusText(OptionId::EnableTrim, {WindowsRelease::Windows11, DiskKind::Hdd, false},
                               texts::Language::Russian),
              L"");
    EXPECT_EQ(AdviceStatusText(OptionId::DisableHibernation, {WindowsRelease::Windows11, DiskKind::Ssd, false},
                               texts::Language::Russian),
              L"");
}

TEST(AdviceStatusText, EveryTextFitsOneStatusLineInEitherLanguage) {
    int shown = 0;
    for (const texts::Language language : {texts::Language::Russian, texts::Language::English}) {
        for (const AdviceSubject& subject : AdviceSubjects()) {
            for (const WindowsRelease release : kReleases) {
                for (const DiskKind disk : kDisks) {
                    for (const bool battery : {false, true}) {
                        const std::wstring text = AdviceStatusText(subject, {release, disk, battery}, language);
                        if (text.empty()) continue;
                        ++shown;
                        SCOPED_TRACE(ToUtf8(text));
                        EXPECT_EQ(text.find(L'\n'), std::wstring::npos);
                        const std::optional<int> width = ArialTextWidth(text, kStatusLineEmPixels);
                        ASSERT_TRUE(width.has_value()) << "a character without a known width";
                        EXPECT_LE(*width, kStatusLineWidth);
                    }
                }
            }
        }
    }
    EXPECT_GT(shown, 0);
}

TEST(AdviceStatusText, InEnglish) {
    EXPECT_EQ(AdviceStatusText(OptionId::DisableSystemRestore, {WindowsRelease::Windows11, DiskKind::Ssd, false},
                               texts::Language::English),
              L"Not advised for Windows 11 on SSD: no restore points");
    EXPECT_EQ(AdviceStatusText(SpecialAction::EnableAhciMode, {WindowsRelease::Windows7, DiskKind::Hdd, false},
                               texts::Language::English),
              L"Advised for Windows 7 on HDD: AHCI mode is faster than IDE");
    EXPECT_EQ(AdviceStatusText(OptionId::DisableSystemRestore, {WindowsRelease::Windows10, DiskKind::Unknown, false},
                               texts::Language::English),
              L"Not advised for Windows 10: no restore points");
}

TEST(ArialTextWidth, AddsTheAdvancesAndRoundsTheLineUpOnce) {
    EXPECT_EQ(ArialTextWidth(L"", 13), 0);
    // "i" is 455/2048 em: 2.67 pixels of a 12-pixel em, 2.89 of a 13-pixel one; "Ж" is
    // 1891/2048 em: 11.08 and 12.003 pixels.
    EXPECT_EQ(ArialTextWidth(L"i", 12), 3);
    EXPECT_EQ(ArialTextWidth(L"Ж", 12), 12);
    EXPECT_EQ(ArialTextWidth(L"iiЖ", 12), 17);
    EXPECT_EQ(ArialTextWidth(L"iiЖ", 13), 18);
    EXPECT_EQ(ArialTextWidth(L"\u4E2D", 13), std::nullopt);
}

}  // namespace
}  // namespace quillmere::options
