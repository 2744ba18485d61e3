#include "options/advice.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/text_encoding.h"
#include "texts/texts.h"

namespace quillmere::options {
namespace {

// The verdicts of ticking each box (or carrying out each special action), written out
// independently of the program's table: '+' recommended, '0' neutral, '-' not recommended,
// for Windows 7, Windows 8 and 8.1, Windows 10 and 11.
struct ExpectedRow {
    AdviceSubject subject;
    std::string_view onSsd;
    std::string_view onHdd;
    std::optional<char> withBattery = std::nullopt;
};

const ExpectedRow kExpected[] = {
    {OptionId::DisableSuperfetch, "0--", "---"},
    {OptionId::DisablePrefetcher, "0--", "---"},
    {OptionId::EnableTrim, "+++", "000"},
    {OptionId::KeepKernelInMemory, "000", "000"},
    {OptionId::DisableSystemRestore, "---", "---"},
    {OptionId::DisableSearchIndexing, "000", "000"},
    {OptionId::EnlargeFileCache, "0--", "0--"},
    {OptionId::DisableLayoutIni, "000", "---"},
    {OptionId::DisableBootDefrag, "000", "---"},
    {OptionId::DisableHibernation, "000", "000", '-'},
    {OptionId::DisableShortNames, "000", "000"},
    {OptionId::DisableDefragService, "0--", "---"},
    {OptionId::RaiseNtfsMemoryLimit, "000", "000"},
    // Windows' own default; Microsoft's security guidance favours clearing instead.
    {OptionId::KeepPageFileAtShutdown, "000", "000"},
    {SpecialAction::RemovePageFile, "---", "---"},
    {SpecialAction::EnableAhciMode, "+++", "+++"},
};

Verdict FromMark(char mark) {
    if (mark == '+') return Verdict::Recommended;
    if (mark == '-') return Verdict::NotRecommended;
    return Verdict::Neutral;
}

std::string Name(Verdict verdict) {
    switch (verdict) {
    case Verdict::Recommended: return "recommended";
    case Verdict::Neutral: return "neutral";
    case Verdict::NotRecommended: return "not recommended";
    }
    return "?";
}

constexpr WindowsRelease kReleases[] = {WindowsRelease::Windows7, WindowsRelease::Windows8, WindowsRelease::Windows81,
                                        WindowsRelease::Windows10, WindowsRelease::Windows11};
constexpr DiskKind kDisks[] = {DiskKind::Ssd, DiskKind::Hdd, DiskKind::Unknown};

TEST(Advice, VerdictsForEveryWindowsGenerationDiskKindAndBattery) {
    ASSERT_EQ(std::size(kExpected), AdviceSubjects().size());
    for (const ExpectedRow& row : kExpected) {
        const std::string caption = ToUtf8(std::wstring(SubjectCaption(row.subject, texts::Language::Russian)));
        for (const WindowsRelease release : kReleases) {
            const auto generation = static_cast<std::size_t>(GenerationOf(release));
            for (const DiskKind disk : kDisks) {
                for (const bool battery : {false, true}) {
                    // An unknown disk is advised as an SSD.
                    char mark = disk == DiskKind::Hdd ? row.onHdd[generation] : row.onSsd[generation];
                    if (battery && row.withBattery) mark = *row.withBattery;
                    const Advice advice = AdviceFor(row.subject, {release, disk, battery});
                    EXPECT_EQ(Name(advice.verdict), Name(FromMark(mark)))
                        << caption << ", " << ToUtf8(std::wstring(ReleaseName(release))) << ", disk "
                        << static_cast<int>(disk) << (battery ? ", battery" : ", no battery");
                }
            }
        }
    }
}

TEST(Advice, EveryOptionAndSpecialActionHasAnAdviceRow) {
    std::size_t next = 0;
    for (const OptionId id : kAllOptions) EXPECT_EQ(AdviceSubjects()[next++], AdviceSubject{id});
    EXPECT_EQ(AdviceSubjects()[next++], AdviceSubject{SpecialAction::RemovePageFile});
    EXPECT_EQ(AdviceSubjects()[next++], AdviceSubject{SpecialAction::EnableAhciMode});
    EXPECT_EQ(next, AdviceSubjects().size());
}

TEST(Advice, UntickingIsTheMirrorOfTicking) {
    const struct {
        Verdict whenTicked;
        bool ticked;
        Verdict expected;
    } cases[] = {
        {Verdict::Recommended, true, Verdict::Recommended},
        {Verdict::Recommended, false, Verdict::NotRecommended},
        {Verdict::NotRecommended, true, Verdict::NotRecommended},
        {Verdict::NotRecommended, false, Verdict::Recommended},
        {Verdict::Neutral, true, Verdict::Neutral},
        {Verdict::Neutral, false, Verdict::Neutral},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Name(VerdictForTick(c.whenTicked, c.ticked)), Name(c.expected))
            << Name(c.whenTicked) << (c.ticked ? ", ticked" : ", unticked");
    }
}

TEST(Advice, EveryAdviceGivesAReasonAndAMicrosoftPage) {
    for (const AdviceSubject& subject : AdviceSubjects()) {
        for (const WindowsRelease release : kReleases) {
            for (const DiskKind disk : kDisks) {
                for (const bool battery : {false, true}) {
                    const Advice advice = AdviceFor(subject, {release, disk, battery});
                    for (const texts::Language language : {texts::Language::Russian, texts::Language::English}) {
                        const std::wstring_view reason = texts::Text(language, advice.reason);
                        SCOPED_TRACE(ToUtf8(std::wstring(reason)));
                        EXPECT_FALSE(reason.empty());
                        // One line: the status line and the question show it as it is.
                        EXPECT_EQ(reason.find(L'\n'), std::wstring_view::npos);
                    }
                    EXPECT_FALSE(advice.source.title.empty());
                    const bool microsoftPage = advice.source.address.starts_with(L"https://learn.microsoft.com/") ||
                                               advice.source.address.starts_with(L"https://support.microsoft.com/");
                    EXPECT_TRUE(microsoftPage) << ToUtf8(std::wstring(advice.source.address));
                    EXPECT_EQ(advice.source.address.find(L' '), std::wstring_view::npos);
                }
            }
        }
    }
}

TEST(Advice, TheDiskKindComesFromTheSeekPenaltyAlone) {
    const struct {
        platform::SystemDiskKind disk;
        DiskKind expected;
    } cases[] = {
        {{false, true}, DiskKind::Ssd},
        {{false, false}, DiskKind::Ssd},
        {{false, std::nullopt}, DiskKind::Ssd},
        {{true, std::nullopt}, DiskKind::Hdd},
        {{true, true}, DiskKind::Hdd},
        {{std::nullopt, true}, DiskKind::Unknown},
        {{std::nullopt, std::nullopt}, DiskKind::Unknown},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DiskKindOf(c.disk), c.expected);
    }
}

TEST(Advice, TheContextComesFromWhatStartUpLearns) {
    const AdviceContext context = AdviceContextFor(L"6.3", L"26100", {true, std::nullopt}, true);
    EXPECT_EQ(context.windows, WindowsRelease::Windows11);
    EXPECT_EQ(context.disk, DiskKind::Hdd);
    EXPECT_TRUE(context.batteryPresent);
    const AdviceContext windows7 = AdviceContextFor(L"6.1", L"7601", {}, false);
    EXPECT_EQ(windows7.windows, WindowsRelease::Windows7);
    EXPECT_EQ(windows7.disk, DiskKind::Unknown);
    EXPECT_FALSE(windows7.batteryPresent);
}

TEST(Advice, SubjectsAreNamedByTheirCaptionsWithoutTrailingBlanks) {
    EXPECT_EQ(SubjectCaption(OptionId::DisableSystemRestore, texts::Language::Russian),
              L"Отключить функцию защиты системы");
    EXPECT_EQ(SubjectCaption(OptionId::EnableTrim, texts::Language::Russian), L"Включить Trim");
    EXPECT_EQ(SubjectCaption(SpecialAction::RemovePageFile, texts::Language::Russian),
              L"Полностью отключить и удалить файл подкачки");
}

}  // namespace
}  // namespace quillmere::options
