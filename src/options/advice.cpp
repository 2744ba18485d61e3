/*
 * Holds a fixed table of advice for each option and special action, picked by Windows generation,
 * system disk kind and battery, and looks up one piece of advice for a given PC. Each Advice pairs
 * a verdict with a reason text and the source it rests on. AdviceFor finds the subject's row and
 * takes the battery override where the row has one and the PC has a battery. Otherwise it takes
 * the HDD or SSD column and indexes it by generation. A compile-time check makes sure every
 * subject has exactly one row.
 */
#include "options/advice.h"

#include <optional>
#include <utility>

#include "texts/texts.h"

namespace quillmere::options {
namespace {

// The pages the advice rests on. Most are on Microsoft Learn; the Windows 7 team's blog post
// on SSDs is kept in Learn's archive.
constexpr AdviceSource kWindows7SsdBlog{
    L"Support and Q&A for Solid-State Drives (Engineering Windows 7)",
    L"https://learn.microsoft.com/archive/blogs/e7/support-and-q-a-for-solid-state-drives"};
// Each source is a title and a web address; one source may back several pieces of advice.
constexpr AdviceSource kOperationStart{
    L"OperationStart function (winbase.h)",
    L"https://learn.microsoft.com/windows/win32/api/winbase/nf-winbase-operationstart"};
constexpr AdviceSource kEnableMmAgent{L"Enable-MMAgent",
                                      L"https://learn.microsoft.com/powershell/module/mmagent/enable-mmagent"};
constexpr AdviceSource kFsutilBehavior{
    L"fsutil behavior", L"https://learn.microsoft.com/windows-server/administration/windows-commands/fsutil-behavior"};
constexpr AdviceSource kFsutil8dot3name{
    L"fsutil 8dot3name",
    L"https://learn.microsoft.com/windows-server/administration/windows-commands/fsutil-8dot3name"};
constexpr AdviceSource kKernelTraceControl{
    L"Kernel Trace Control API Reference",
    L"https://learn.microsoft.com/windows-hardware/test/wpt/kernel-trace-control-api-reference"};
constexpr AdviceSource kAboutSystemRestore{L"About System Restore",
                                           L"https://learn.microsoft.com/windows/win32/sr/about-system-restore"};
constexpr AdviceSource kWindowsSearch{L"Windows Search Overview",
                                      L"https://learn.microsoft.com/windows/win32/search/-search-3x-wds-overview"};
constexpr AdviceSource kMemoryLimits{
    L"Memory Limits for Windows and Windows Server Releases",
    L"https://learn.microsoft.com/windows/win32/memory/memory-limits-for-windows-releases"};
constexpr AdviceSource kDefrag{L"defrag",
                               L"https://learn.microsoft.com/windows-server/administration/windows-commands/defrag"};
constexpr AdviceSource kSystemPowerStates{L"System Power States",
                                          L"https://learn.microsoft.com/windows/win32/power/system-power-states"};
constexpr AdviceSource kClearPageFile{
    L"Shutdown: Clear virtual memory pagefile",
    L"https://learn.microsoft.com/previous-versions/windows/it-pro/windows-10/security/threat-protection/"
    L"security-policy-settings/shutdown-clear-virtual-memory-pagefile"};
constexpr AdviceSource kPageFileSize{L"How to determine the appropriate page file size for 64-bit versions of Windows",
                                     L"https://learn.microsoft.com/troubleshoot/windows-client/performance/"
                                     L"how-to-determine-the-appropriate-page-file-size-for-64-bit-versions-of-windows"};
constexpr AdviceSource kSataMode{L"Error message occurs after you change the SATA mode of the boot drive (KB 922976)",
                                 L"https://support.microsoft.com/kb/922976"};

using texts::TextId;

// Short names for the three verdicts keep the table's rows narrow.
constexpr Verdict kYes = Verdict::Recommended;
constexpr Verdict kEither = Verdict::Neutral;
constexpr Verdict kNo = Verdict::NotRecommended;

// The reasons are short: the status line puts the verdict and whom it is for before them.
constexpr Advice kSuperfetchOffBySsdWindows7{kEither, TextId::ReasonSuperfetchOffBySsdWindows7, kWindows7SsdBlog};
// On an SSD the Windows 7 generation gets the neutral Superfetch advice and the later two this
// one; see the DisableSuperfetch row.
constexpr Advice kSuperfetchServesPrefetch{kNo, TextId::ReasonSuperfetchServesPrefetch, kOperationStart};
constexpr Advice kSuperfetchSpeedsHdd{kNo, TextId::ReasonSuperfetchSpeedsHdd, kWindows7SsdBlog};

constexpr Advice kPrefetcherOffBySsdWindows7{kEither, TextId::ReasonPrefetcherOffBySsdWindows7, kWindows7SsdBlog};
constexpr Advice kPrefetcherSpeedsSsd{kNo, TextId::ReasonPrefetcherSpeedsSsd, kEnableMmAgent};
constexpr Advice kPrefetcherSpeedsHdd{kNo, TextId::ReasonSpeedsBootAndStart, kWindows7SsdBlog};

// Apart from AHCI, this is the only advice with a recommended verdict, and it is used only in the
// SSD column.
constexpr Advice kTrimKeepsSsdFast{kYes, TextId::ReasonTrimKeepsSsdFast, kFsutilBehavior};
constexpr Advice kTrimNotForHdd{kEither, TextId::ReasonTrimNotForHdd, kFsutilBehavior};

constexpr Advice kKernelIsForTracing{kEither, TextId::ReasonKernelIsForTracing, kKernelTraceControl};

// Used for every generation on both disk kinds; no disk kind changes the verdict.
constexpr Advice kNoRestorePoints{kNo, TextId::ReasonNoRestorePoints, kAboutSystemRestore};

constexpr Advice kIndexNotAnSsdMatter{kEither, TextId::ReasonIndexNotAnSsdMatter, kWindowsSearch};

// The file cache row is the same on both disk kinds: neutral for the first generation, not
// recommended for the later two.
constexpr Advice kFileCacheForServers{kEither, TextId::ReasonFileCacheForServers, kMemoryLimits};
constexpr Advice kFileCacheTakesMemory{kNo, TextId::ReasonFileCacheTakesMemory, kMemoryLimits};

constexpr Advice kLayoutUnneededOnSsd{kEither, TextId::ReasonLayoutUnneededOnSsd, kWindows7SsdBlog};
constexpr Advice kLayoutSpeedsHdd{kNo, TextId::ReasonSpeedsBootAndStart, kDefrag};
// Shares its reason text with kLayoutUnneededOnSsd but backs a different row.
constexpr Advice kBootDefragUnneededOnSsd{kEither, TextId::ReasonLayoutUnneededOnSsd, kWindows7SsdBlog};
constexpr Advice kBootDefragSpeedsHdd{kNo, TextId::ReasonBootDefragSpeedsHdd, kDefrag};

constexpr Advice kHibernationFileSpaceWindows7{kEither, TextId::ReasonHibernationFileSpace, kSystemPowerStates};
constexpr Advice kHibernationBacksFastStartup{kEither, TextId::ReasonHibernationBacksFastStartup, kSystemPowerStates};
// The only advice used as a battery override, in the hibernation row.
constexpr Advice kHibernationSavesLowBattery{kNo, TextId::ReasonHibernationSavesLowBattery, kSystemPowerStates};

constexpr Advice kShortNamesForOldPrograms{kEither, TextId::ReasonShortNamesForOldPrograms, kFsutil8dot3name};

constexpr Advice kDefragServiceSkipsSsdWindows7{kEither, TextId::ReasonDefragServiceSkipsSsdWindows7, kDefrag};
constexpr Advice kDefragServiceRetrimsSsd{kNo, TextId::ReasonDefragServiceRetrimsSsd, kDefrag};
constexpr Advice kDefragServiceServesHdd{kNo, TextId::ReasonDefragServiceServesHdd, kDefrag};

constexpr Advice kNtfsMemoryEitherWay{kEither, TextId::ReasonNtfsMemoryEitherWay, kFsutilBehavior};

// Windows' own default; Microsoft's security guidance favours clearing, at the cost of long shutdowns.
constexpr Advice kPageFileClearingIsSecurity{kEither, TextId::ReasonPageFileClearingIsSecurity, kClearPageFile};

// Removing the page file has one piece of advice for every generation and disk kind.
constexpr Advice kPageFileBacksMemory{kNo, TextId::ReasonPageFileBacksMemory, kPageFileSize};
constexpr Advice kAhciFasterThanIde{kYes, TextId::ReasonAhciFasterThanIde, kSataMode};

using ByGeneration = std::array<Advice, kWindowsGenerationCount>;  // Windows 7, 8 and 8.1, 10 and 11

// Repeats one advice in each of the three generation slots.
constexpr ByGeneration Always(const Advice& advice) { return {advice, advice, advice}; }

// One row per subject: advice per generation for an SSD and for an HDD, with an optional override
// that wins over both when a battery is present.
struct AdviceRow {
    AdviceSubject subject;
    ByGeneration onSsd;
    ByGeneration onHdd;
    // In place of both where the computer has a battery.
    std::optional<Advice> withBattery = std::nullopt;
};

// Lookup searches by subject, so the order of rows does not matter; only the hibernation row sets
// withBattery.
constexpr std::array<AdviceRow, kAdviceSubjectCount> kAdvice = {{
    {OptionId::DisableSuperfetch,
     {kSuperfetchOffBySsdWindows7, kSuperfetchServesPrefetch, kSuperfetchServesPrefetch},
     Always(kSuperfetchSpeedsHdd)},
    {OptionId::DisablePrefetcher,
     {kPrefetcherOffBySsdWindows7, kPrefetcherSpeedsSsd, kPrefetcherSpeedsSsd},
     Always(kPrefetcherSpeedsHdd)},
    {OptionId::EnableTrim, Always(kTrimKeepsSsdFast), Always(kTrimNotForHdd)},
    {OptionId::KeepKernelInMemory, Always(kKernelIsForTracing), Always(kKernelIsForTracing)},
    {OptionId::DisableSystemRestore, Always(kNoRestorePoints), Always(kNoRestorePoints)},
    {OptionId::DisableSearchIndexing, Always(kIndexNotAnSsdMatter), Always(kIndexNotAnSsdMatter)},
    {OptionId::EnlargeFileCache,
     {kFileCacheForServers, kFileCacheTakesMemory, kFileCacheTakesMemory},
     {kFileCacheForServers, kFileCacheTakesMemory, kFileCacheTakesMemory}},
    {OptionId::DisableLayoutIni, Always(kLayoutUnneededOnSsd), Always(kLayoutSpeedsHdd)},
    {OptionId::DisableBootDefrag, Always(kBootDefragUnneededOnSsd), Always(kBootDefragSpeedsHdd)},
    {OptionId::DisableHibernation,
     {kHibernationFileSpaceWindows7, kHibernationBacksFastStartup, kHibernationBacksFastStartup},
     {kHibernationFileSpaceWindows7, kHibernationBacksFastStartup, kHibernationBacksFastStartup},
     kHibernationSavesLowBattery},
    {OptionId::DisableShortNames, Always(kShortNamesForOldPrograms), Always(kShortNamesForOldPrograms)},
    {OptionId::DisableDefragService,
     {kDefragServiceSkipsSsdWindows7, kDefragServiceRetrimsSsd, kDefragServiceRetrimsSsd},
     Always(kDefragServiceServesHdd)},
    {OptionId::RaiseNtfsMemoryLimit, Always(kNtfsMemoryEitherWay), Always(kNtfsMemoryEitherWay)},
    {OptionId::KeepPageFileAtShutdown, Always(kPageFileClearingIsSecurity), Always(kPageFileClearingIsSecurity)},
    {SpecialAction::RemovePageFile, Always(kPageFileBacksMemory), Always(kPageFileBacksMemory)},
    {SpecialAction::EnableAhciMode, Always(kAhciFasterThanIde), Always(kAhciFasterThanIde)},
}};

// Built element by element from an index sequence: assigning into a variant is not a
// constant expression for every compiler we build with.
template <std::size_t... Index>
constexpr std::array<AdviceSubject, kAdviceSubjectCount> SubjectsOf(std::index_sequence<Index...>) {
    // Every option in kAllOptions order, followed by the two special actions.
    return {{AdviceSubject{kAllOptions[Index]}..., AdviceSubject{SpecialAction::RemovePageFile},
             AdviceSubject{SpecialAction::EnableAhciMode}}};
}
constexpr std::array<AdviceSubject, kAdviceSubjectCount> kSubjects =
    SubjectsOf(std::make_index_sequence<kOptionCount>{});

// Counts the matching rows for each subject; none (a missing row) and two (a duplicate) both
// return false and stop the build through the static_assert below.
constexpr bool EverySubjectHasOneRow() {
    for (const AdviceSubject& subject : kSubjects) {
        int rows = 0;
        for (const AdviceRow& row : kAdvice) rows += row.subject == subject ? 1 : 0;
        if (rows != 1) return false;
    }
    return true;
}
static_assert(EverySubjectHasOneRow(), "the advice has one row for every option and special action");

// A linear search over the table's rows.
const AdviceRow& RowOf(const AdviceSubject& subject) {
    for (const AdviceRow& row : kAdvice) {
        if (row.subject == subject) return row;
    }
    return kAdvice.front();  // not reached: every subject has a row
}

std::wstring_view WithoutTrailingBlanks(std::wstring_view text) {
    while (!text.empty() && text.back() == L' ') text.remove_suffix(1);
    return text;
}

}  // namespace

DiskKind DiskKindOf(const platform::SystemDiskKind& disk) {
    // No answer on the seek penalty gives Unknown; a seek penalty means Hdd, none means Ssd.
    if (!disk.incursSeekPenalty.has_value()) return DiskKind::Unknown;
    return *disk.incursSeekPenalty ? DiskKind::Hdd : DiskKind::Ssd;
}

AdviceContext AdviceContextFor(std::wstring_view currentVersion, std::wstring_view currentBuildNumber,
                               const platform::SystemDiskKind& disk, bool batteryPresent) {
    // The release is worked out from the version and build texts by WindowsReleaseOf.
    return {WindowsReleaseOf(currentVersion, currentBuildNumber), DiskKindOf(disk), batteryPresent};
}

Advice AdviceFor(const AdviceSubject& subject, const AdviceContext& context) {
    const AdviceRow& row = RowOf(subject);
    // The battery override is checked first, so with a battery hibernation gets
    // kHibernationSavesLowBattery whatever the disk or generation.
    if (context.batteryPresent && row.withBattery) return *row.withBattery;
    // Only Hdd picks the HDD column; Ssd and Unknown both take the SSD one, so EnableTrim on an
    // unknown disk gives kTrimKeepsSsdFast, a recommended verdict.
    const ByGeneration& byGeneration = context.disk == DiskKind::Hdd ? row.onHdd : row.onSsd;
    // GenerationOf's value serves as the index into the row's three entries.
    return byGeneration[static_cast<std::size_t>(GenerationOf(context.windows))];
}

const std::array<AdviceSubject, kAdviceSubjectCount>& AdviceSubjects() { return kSubjects; }

std::wstring_view SubjectCaption(const AdviceSubject& subject, texts::Language language) {
    // An OptionId subject takes its caption from Option(), a SpecialAction one from Action().
    const texts::TextId caption = std::holds_alternative<OptionId>(subject)
                                      ? Option(std::get<OptionId>(subject)).caption
                                      : Action(std::get<SpecialAction>(subject)).caption;
    return WithoutTrailingBlanks(texts::Text(language, caption));
}

}  // namespace quillmere::options
