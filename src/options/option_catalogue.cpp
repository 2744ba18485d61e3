/*
 * Holds the fixed tables that describe every tuning option: where its box sits, which registry
 * value it probes and writes, which commands run when it is ticked or unticked, its hint texts and
 * its slot in the option state file. It also holds the two special actions, the two manual links
 * and a table giving the data form each changeable value may take. Each accessor returns a
 * reference to a constexpr array with static storage, so callers can keep the reference for the
 * program's life. Two static_asserts check at compile time that rows sit at the index of their id
 * and that the state file positions 1 to 14 are each used exactly once. ValuesChangedBy and
 * AllChangedValues derive from these tables the set of registry values the program can touch, and
 * DataOfChangedValue finds a value's expected form with the name matched regardless of case.
 */
#include "options/option_catalogue.h"

#include "options/registry_paths.h"
#include "platform/text_case.h"

namespace quillmere::options {
namespace {

using namespace paths;
using texts::TextId;

// Registry editor jump paths shared by several rows with the same key; the page-file clearing row
// spells its own path with "System", so it does not use kJumpMemoryManagement.
constexpr std::wstring_view kJumpPrefetchParameters =
    L"\\HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management\\PrefetchParameters";
constexpr std::wstring_view kJumpMemoryManagement =
    L"\\HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management";
constexpr std::wstring_view kJumpFileSystem = L"\\HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\FileSystem";

// An empty Commands object for the rows that run no console command on either tick state.
constexpr Commands kNoCommands{};

// One row per option. The registry editor's paths keep the spelling the program has always
// stored (the "System" of the page-file box, the lower-case "services").
// A table laid out by hand: a row a line where it fits.
// clang-format off
constexpr std::array<OptionInfo, kOptionCount> kCatalogue = {{
    {.id = OptionId::DisableSuperfetch, .caption = TextId::CaptionDisableSuperfetch,
     .place = {21, 27, 166, 21}, .tabPosition = 0,
     .probe = ProbeSource::Registry, .key = kPrefetchParametersKey, .value = L"EnableSuperfetch",
     .ticked = Dword(0), .unticked = Dword(3), .written = true,
     .alsoChanges = {kSysMainServiceKey, L"Start"}, .valueMayBeMissing = false, .startDefault = 3,
     .lockedWhen = LockedWhen::Never,
     .applyWhen = ApplyWhen::Always,
     .tickedCommands = {{L"/c sc stop SysMain"}, L"/c sc config SysMain start= disabled"},
     .untickedCommands = {{L"/c sc config SysMain start= auto"}, {}},
     .restartWorthy = true, .startUpStopsService = true, .startUpAlsoChangesTo = 4,
     .jumpPath = kJumpPrefetchParameters,
     .hint = {2, TextId::HintSuperfetch1,
              TextId::HintSuperfetch2, TextId::HintSuperfetch3},
     .statePosition = 2, .saveWhen = SaveWhen::Always, .loadWhen = LoadWhen::Always,
     .helpPage = L"superfetch.htm"},

    {.id = OptionId::DisablePrefetcher, .caption = TextId::CaptionDisablePrefetcher,
     .place = {21, 50, 165, 16}, .tabPosition = 1,
     .probe = ProbeSource::Registry, .key = kPrefetchParametersKey, .value = L"EnablePrefetcher",
     .ticked = Dword(0), .unticked = Dword(3), .written = true,
     .alsoChanges = {}, .valueMayBeMissing = false, .startDefault = 3,
     .lockedWhen = LockedWhen::Never,
     .applyWhen = ApplyWhen::Always, .tickedCommands = kNoCommands, .untickedCommands = kNoCommands,
     .restartWorthy = true, .jumpPath = kJumpPrefetchParameters,
     .hint = {-1, TextId::HintPrefetcher1,
              TextId::HintPrefetcher2, TextId::HintPrefetcher3},
     .statePosition = 3, .saveWhen = SaveWhen::Always, .loadWhen = LoadWhen::Always,
     .helpPage = L"prefetcher.htm"},

    {.id = OptionId::EnableTrim, .caption = TextId::CaptionEnableTrim,
     .place = {21, 9, 123, 16}, .tabPosition = 2,
     .probe = ProbeSource::TrimQuery, .key = {}, .value = {},
     .ticked = {}, .unticked = {}, .written = false,
     .alsoChanges = {kFileSystemKey, L"DisableDeleteNotify"}, .valueMayBeMissing = false, .startDefault = std::nullopt,
     .lockedWhen = LockedWhen::Never,
     .applyWhen = ApplyWhen::FirstWhenSwitchedOn,
     .tickedCommands = {{L"/c fsutil behavior set disabledeletenotify 0"}, {}}, .untickedCommands = kNoCommands,
     .restartWorthy = true, .onlySwitchedOn = true, .jumpPath = {},
     .hint = {-1, TextId::HintTrim1, std::nullopt,
              TextId::HintTrim3},
     .statePosition = 1, .saveWhen = SaveWhen::Always, .loadWhen = LoadWhen::Always,
     .helpPage = L"trim.htm"},

    {.id = OptionId::KeepKernelInMemory, .caption = TextId::CaptionKeepKernelInMemory,
     .place = {21, 70, 243, 16}, .tabPosition = 3,
     .probe = ProbeSource::Registry, .key = kMemoryManagementKey, .value = L"DisablePagingExecutive",
     .ticked = Dword(1), .unticked = Dword(0), .written = true,
     .alsoChanges = {}, .valueMayBeMissing = false, .startDefault = 0,
     .lockedWhen = LockedWhen::Never,
     .applyWhen = ApplyWhen::Always, .tickedCommands = kNoCommands, .untickedCommands = kNoCommands,
     .restartWorthy = true, .jumpPath = kJumpMemoryManagement,
     .hint = {-1, TextId::HintKernel1,
              TextId::HintKernel2,
              TextId::HintKernel3},
     .statePosition = 4, .saveWhen = SaveWhen::Always, .loadWhen = LoadWhen::Always,
     .helpPage = L"kernel_in_memory.htm"},

    {.id = OptionId::DisableSystemRestore, .caption = TextId::CaptionDisableSystemRestore,
     .place = {21, 238, 263, 16}, .tabPosition = 11,
     .probe = ProbeSource::Registry, .key = kSystemRestorePolicyKey, .value = L"DisableSR",
     .ticked = Dword(1), .unticked = Dword(0), .written = true,
     .alsoChanges = {}, .valueMayBeMissing = true, .startDefault = std::nullopt,
     .lockedWhen = LockedWhen::ServerEdition,
     .applyWhen = ApplyWhen::ValuePresent, .tickedCommands = kNoCommands, .untickedCommands = kNoCommands,
     .restartWorthy = false,
     .jumpPath = L"\\HKEY_LOCAL_MACHINE\\SOFTWARE\\Policies\\Microsoft\\Windows NT\\SystemRestore",
     .hint = {-1, TextId::HintSystemRestore1,
              TextId::HintSystemRestore2, TextId::HintSystemRestore3},
     .statePosition = 12, .saveWhen = SaveWhen::UnlockedAndValuePresent, .loadWhen = LoadWhen::Unlocked,
     .helpPage = L"system_protection.htm"},

    {.id = OptionId::DisableSearchIndexing,
     .caption = TextId::CaptionDisableSearchIndexing,
     .place = {21, 195, 312, 19}, .tabPosition = 8,
     .probe = ProbeSource::Registry, .key = kSearchServiceKey, .value = L"Start",
     .ticked = Dword(4), .unticked = Dword(2), .written = true,
     .alsoChanges = {}, .valueMayBeMissing = false, .startDefault = std::nullopt,
     .lockedWhen = LockedWhen::SearchServiceMissing,
     .applyWhen = ApplyWhen::Unlocked, .tickedCommands = kNoCommands, .untickedCommands = kNoCommands,
     .restartWorthy = true, .jumpPath = L"\\HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\services\\WSearch",
     .hint = {1, TextId::HintSearchIndexing1,
              TextId::HintSearchIndexing2, TextId::HintSearchIndexing3},
     .statePosition = 10, .saveWhen = SaveWhen::Unlocked, .loadWhen = LoadWhen::Unlocked,
     .helpPage = L"search_indexing.htm"},

    {.id = OptionId::EnlargeFileCache, .caption = TextId::CaptionEnlargeFileCache,
     .place = {21, 91, 295, 16}, .tabPosition = 9,
     .probe = ProbeSource::Registry, .key = kMemoryManagementKey, .value = L"LargeSystemCache",
     .ticked = Dword(1), .unticked = Dword(0), .written = true,
     .alsoChanges = {}, .valueMayBeMissing = false, .startDefault = 0,
     .lockedWhen = LockedWhen::Never,
     .applyWhen = ApplyWhen::Always, .tickedCommands = kNoCommands, .untickedCommands = kNoCommands,
     .restartWorthy = true, .jumpPath = kJumpMemoryManagement,
     .hint = {-1, TextId::HintFileCache1,
              TextId::HintFileCache2, TextId::HintFileCache3},
     .statePosition = 5, .saveWhen = SaveWhen::Always, .loadWhen = LoadWhen::Always,
     .helpPage = L"file_cache.htm"},

    {.id = OptionId::DisableLayoutIni, .caption = TextId::CaptionDisableLayoutIni,
     .place = {21, 154, 260, 16}, .tabPosition = 10,
     .probe = ProbeSource::Registry, .key = kOptimalLayoutKey, .value = L"EnableAutoLayout",
     .ticked = Dword(0), .unticked = Dword(1), .written = true,
     .alsoChanges = {kOptimalLayoutKey, L"LayoutFilePath"}, .valueMayBeMissing = true, .startDefault = std::nullopt,
     .lockedWhen = LockedWhen::Never,
     .applyWhen = ApplyWhen::ValuePresent, .tickedCommands = kNoCommands, .untickedCommands = kNoCommands,
     .restartWorthy = true,
     // A missing layout file is what the tick wants anyway.
     .tickedDeletesAlsoChanged = true, .tickedRemovesSystemDriveFile = L":\\Windows\\Prefetch\\Layout.ini",
     .jumpPath = L"\\HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\OptimalLayout",
     .hint = {-1, TextId::HintLayoutIni1,
              TextId::HintLayoutIni2, TextId::HintLayoutIni3},
     .statePosition = 8, .saveWhen = SaveWhen::ValuePresent, .loadWhen = LoadWhen::Always,
     .helpPage = L"layout_ini.htm"},

    {.id = OptionId::DisableBootDefrag,
     .caption = TextId::CaptionDisableBootDefrag,
     .place = {21, 133, 409, 16}, .tabPosition = 4,
     .probe = ProbeSource::Registry, .key = kBootOptimizeKey, .value = L"Enable",
     .ticked = Text(L"N"), .unticked = Text(L"Y"), .written = true,
     .alsoChanges = {}, .valueMayBeMissing = true, .startDefault = std::nullopt,
     .lockedWhen = LockedWhen::Never,
     .applyWhen = ApplyWhen::ValuePresent, .tickedCommands = kNoCommands, .untickedCommands = kNoCommands,
     .restartWorthy = true,
     .jumpPath = L"\\HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Dfrg\\BootOptimizeFunction",
     .hint = {-1, TextId::HintBootDefrag1,
              TextId::HintBootDefrag2, TextId::HintBootDefrag3},
     .statePosition = 7, .saveWhen = SaveWhen::ValuePresent, .loadWhen = LoadWhen::Always,
     .helpPage = L"boot_defrag.htm"},

    {.id = OptionId::DisableHibernation, .caption = TextId::CaptionDisableHibernation,
     .place = {21, 217, 220, 16}, .tabPosition = 5,
     .probe = ProbeSource::HibernationFile, .key = {}, .value = {},
     .ticked = {}, .unticked = {}, .written = false,
     .alsoChanges = {kPowerKey, L"HibernateEnabled"}, .valueMayBeMissing = false, .startDefault = std::nullopt,
     .lockedWhen = LockedWhen::Never,
     .applyWhen = ApplyWhen::FirstAlways,
     .tickedCommands = {{L"/c powercfg /h off"}, {}}, .untickedCommands = {{L"/c powercfg /h on"}, {}},
     .restartWorthy = false, .jumpPath = {},
     .hint = {-1, TextId::HintHibernation1,
              TextId::HintHibernation2, TextId::HintHibernation3},
     .statePosition = 11, .saveWhen = SaveWhen::Always, .loadWhen = LoadWhen::Always,
     .helpPage = L"hibernation.htm"},

    {.id = OptionId::DisableShortNames,
     .caption = TextId::CaptionDisableShortNames,
     .place = {21, 175, 314, 16}, .tabPosition = 12,
     .probe = ProbeSource::Registry, .key = kFileSystemKey, .value = L"NtfsDisable8dot3NameCreation",
     .ticked = Dword(1), .unticked = Dword(2), .written = true,
     .alsoChanges = {}, .valueMayBeMissing = false, .startDefault = 2,
     .lockedWhen = LockedWhen::Never,
     .applyWhen = ApplyWhen::Always, .tickedCommands = kNoCommands, .untickedCommands = kNoCommands,
     .restartWorthy = true, .jumpPath = kJumpFileSystem,
     .hint = {-1, TextId::HintShortNames1,
              TextId::HintShortNames2,
              TextId::HintShortNames3},
     .statePosition = 9, .saveWhen = SaveWhen::Always, .loadWhen = LoadWhen::Always,
     .helpPage = L"short_names.htm"},

    {.id = OptionId::DisableDefragService, .caption = TextId::CaptionDisableDefragService,
     .place = {21, 259, 254, 16}, .tabPosition = 13,
     // The service's start type is read here and changed by its commands, never written.
     .probe = ProbeSource::Registry, .key = kDefragServiceKey, .value = L"Start",
     .ticked = Dword(4), .unticked = {}, .written = false,
     .alsoChanges = {}, .valueMayBeMissing = false, .startDefault = std::nullopt,
     .lockedWhen = LockedWhen::DefragServiceMissing,
     .applyWhen = ApplyWhen::Unlocked,
     .tickedCommands = {{L"/c sc stop defragsvc", L"/c sc config defragsvc start= disabled"}, {}},
     .untickedCommands = {{L"/c sc config defragsvc start= demand"}, {}},
     .restartWorthy = false, .startUpStopsService = true,
     .jumpPath = L"\\HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\services\\defragsvc",
     .hint = {-1, TextId::HintDefragService1,
              TextId::HintDefragService2, TextId::HintDefragService3},
     .statePosition = 13, .saveWhen = SaveWhen::Unlocked, .loadWhen = LoadWhen::Unlocked,
     .helpPage = L"defrag_service.htm"},

    {.id = OptionId::RaiseNtfsMemoryLimit,
     .caption = TextId::CaptionRaiseNtfsMemoryLimit,
     .place = {21, 112, 348, 16}, .tabPosition = 14,
     .probe = ProbeSource::Registry, .key = kFileSystemKey, .value = L"NtfsMemoryUsage",
     .ticked = Dword(2), .unticked = Dword(0), .written = true,
     .alsoChanges = {}, .valueMayBeMissing = false, .startDefault = 0,
     .lockedWhen = LockedWhen::Never,
     .applyWhen = ApplyWhen::Always, .tickedCommands = kNoCommands, .untickedCommands = kNoCommands,
     .restartWorthy = true, .jumpPath = kJumpFileSystem,
     .hint = {-1, TextId::HintNtfsMemory1,
              TextId::HintNtfsMemory2, TextId::HintNtfsMemory3},
     .statePosition = 6, .saveWhen = SaveWhen::Always, .loadWhen = LoadWhen::Always,
     .helpPage = L"ntfs_memory.htm"},

    {.id = OptionId::KeepPageFileAtShutdown,
     .caption = TextId::CaptionKeepPageFileAtShutdown,
     .place = {21, 279, 278, 19}, .tabPosition = 15,
     .probe = ProbeSource::Registry, .key = kMemoryManagementKey, .value = L"ClearPageFileAtShutdown",
     .ticked = Dword(0), .unticked = Dword(1), .written = true,
     .alsoChanges = {}, .valueMayBeMissing = false, .startDefault = 0,
     .lockedWhen = LockedWhen::NoPageFile,
     .applyWhen = ApplyWhen::Unlocked, .tickedCommands = kNoCommands, .untickedCommands = kNoCommands,
     .restartWorthy = true,
     .jumpPath = L"\\HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\Session Manager\\Memory Management",
     .hint = {1, TextId::HintPageFileClearing1,
              TextId::HintPageFileClearing2, TextId::HintPageFileClearing3},
     .statePosition = 14, .saveWhen = SaveWhen::Unlocked, .loadWhen = LoadWhen::Unlocked,
     .helpPage = L"page_file_clearing.htm"},
}};
// clang-format on

constexpr std::array<OptionId, kOptionCount> kScreenOrder = {
    OptionId::EnableTrim,           OptionId::DisableSuperfetch,
    OptionId::DisablePrefetcher,    OptionId::KeepKernelInMemory,
    OptionId::EnlargeFileCache,     OptionId::RaiseNtfsMemoryLimit,
    OptionId::DisableBootDefrag,    OptionId::DisableLayoutIni,
    OptionId::DisableShortNames,    OptionId::DisableSearchIndexing,
    OptionId::DisableHibernation,   OptionId::DisableSystemRestore,
    OptionId::DisableDefragService, OptionId::KeepPageFileAtShutdown,
};

// The twelve options that the probe walks, in probe order. EnableTrim and DisableHibernation are
// not listed; their probe sources are TrimQuery and HibernationFile, not the registry. The order
// differs from kApplyOrder only in its first two entries.
constexpr std::array<OptionId, 12> kProbeOrder = {
    OptionId::DisableLayoutIni,     OptionId::DisableSearchIndexing, OptionId::DisableBootDefrag,
    OptionId::EnlargeFileCache,     OptionId::KeepKernelInMemory,    OptionId::DisableSuperfetch,
    OptionId::DisablePrefetcher,    OptionId::DisableSystemRestore,  OptionId::DisableShortNames,
    OptionId::RaiseNtfsMemoryLimit, OptionId::DisableDefragService,  OptionId::KeepPageFileAtShutdown,
};

// The same twelve options in the order an apply handles them. The two left out are the rows whose
// applyWhen is FirstWhenSwitchedOn or FirstAlways.
constexpr std::array<OptionId, 12> kApplyOrder = {
    OptionId::DisableSearchIndexing, OptionId::DisableLayoutIni,     OptionId::DisableBootDefrag,
    OptionId::EnlargeFileCache,      OptionId::KeepKernelInMemory,   OptionId::DisableSuperfetch,
    OptionId::DisablePrefetcher,     OptionId::DisableSystemRestore, OptionId::DisableShortNames,
    OptionId::RaiseNtfsMemoryLimit,  OptionId::DisableDefragService, OptionId::KeepPageFileAtShutdown,
};

// Option(id) indexes kCatalogue by Index(id), so that lookup is only right if row i carries the id
// whose index is i. For example, swapping the Superfetch and Prefetcher rows makes this return
// false at i = 0, and compilation fails.
constexpr bool RowsInIdOrder() {
    for (std::size_t i = 0; i < kCatalogue.size(); ++i) {
        if (Index(kCatalogue[i].id) != i) return false;
    }
    return true;
}
// Breaks the build instead of letting Option return the wrong row at run time.
static_assert(RowsInIdOrder(), "the catalogue lists the options in number order");

// Each of the option state file's positions, 1 to 14, belongs to one option.
constexpr bool StatePositionsAreAPermutation() {
    // taken[p - 1] marks state position p as used. For example, statePosition 14 sets taken[13].
    std::array<bool, kOptionCount> taken{};
    for (const OptionInfo& option : kCatalogue) {
        // A position of 0 or above kOptionCount would index outside taken, so it is rejected
        // before the array is touched.
        if (option.statePosition < 1 || option.statePosition > kOptionCount) return false;
        // A second row with the same position, such as two rows at 2, fails here. With fourteen
        // rows, fourteen distinct positions in range means every position from 1 to 14 is used.
        if (taken[static_cast<std::size_t>(option.statePosition - 1)]) return false;
        taken[static_cast<std::size_t>(option.statePosition - 1)] = true;
    }
    return true;
}
// Loading and saving the state file rely on each position mapping back to exactly one option.
static_assert(StatePositionsAreAPermutation(), "every position of the option state file has one option");

}  // namespace

// These accessors hand out the tables by reference, with no copies. The references stay valid
// because the arrays have static storage duration.
const std::array<OptionInfo, kOptionCount>& OptionCatalogue() { return kCatalogue; }
// Correct only because RowsInIdOrder holds; Index(id) is used directly as the array position.
const OptionInfo& Option(OptionId id) { return kCatalogue[Index(id)]; }
const std::array<OptionId, kOptionCount>& ScreenOrder() { return kScreenOrder; }
const std::array<OptionId, 12>& ProbeOrder() { return kProbeOrder; }
const std::array<OptionId, 12>& ApplyOrder() { return kApplyOrder; }

// Sorts a console command by its prefix. Only "/c sc stop " and "/c sc start " count as RunState,
// which changes whether a service is running. Everything else counts as Sets. Example: "/c sc stop
// SysMain" gives RunState, while "/c sc config SysMain start= disabled" and "/c powercfg /h off"
// give Sets.
CommandEffect EffectOf(std::wstring_view command) {
    // The match is case-sensitive and needs the exact single spaces, so a command spelled
    // otherwise falls to Sets.
    const bool runState = command.starts_with(L"/c sc stop ") || command.starts_with(L"/c sc start ");
    return runState ? CommandEffect::RunState : CommandEffect::Sets;
}

// Returns at most two values: the probed value when the row names a key, then the alsoChanges
// value when there is one. DisableSuperfetch gives EnableSuperfetch then SysMain's Start.
// EnableTrim has no key, so it gives only DisableDeleteNotify. DisableDefragService gives its
// Start even though its row is not written, because the key is set and its commands change it.
std::vector<ValueRef> ValuesChangedBy(const OptionInfo& option) {
    std::vector<ValueRef> values;
    // Rows probed by other means leave key empty and add nothing here.
    if (!option.key.empty()) values.push_back({option.key, option.value});
    if (!option.alsoChanges.None()) values.push_back(option.alsoChanges);
    return values;
}

// Each FixedWrite pairs a value with the DWORD data written for it, 0 here. The AHCI action's
// changes list and the checked-value table both take their refs from these rows, so those places
// stay in step with them.
constexpr std::array<FixedWrite, 1> kMsahciDriverWrites = {{{{kMsahciServiceKey, L"Start"}, 0}}};
// A table laid out by hand: a row a line where it fits.
// clang-format off
constexpr std::array<FixedWrite, 2> kStorahciDriverWrites = {{
    {{kStorahciServiceKey, L"ErrorControl"}, 0},
    {{kStorahciStartOverrideKey, L"0"}, 0},
}};
// clang-format on

const std::array<FixedWrite, 1>& MsahciDriverWrites() { return kMsahciDriverWrites; }
// Returns the two storahci writes: the service's ErrorControl and the "0" value under its
// start-override key, both written as 0.
const std::array<FixedWrite, 2>& StorahciDriverWrites() { return kStorahciDriverWrites; }

// Row 0 must stay RemovePageFile because Action maps that action to index 0 and anything else to
// index 1. The AHCI row names the values it changes by reading the driver-write tables, not by
// spelling them again. It links no option and runs no command.
const std::array<SpecialActionInfo, 2>& SpecialActions() {
    // The page file's removal also ticks the page-file clearing box, whose value it writes.
    static constexpr std::array<SpecialActionInfo, 2> actions = {{
        {SpecialAction::RemovePageFile,
         TextId::CaptionRemovePageFile,
         L"remove_page_file.htm",
         {{{kMemoryManagementKey, L"PagingFiles"}}},
         OptionId::KeepPageFileAtShutdown,
         // Automatic management off now, the file itself deleted at exit.
         L"/c wmic computersystem where name=\"%computername%\" set AutomaticManagedPagefile=False",
         L"/c wmic pagefileset delete"},
        {SpecialAction::EnableAhciMode,
         TextId::CaptionEnableAhciMode,
         L"ahci.htm",
         {{kMsahciDriverWrites[0].value, kStorahciDriverWrites[0].value, kStorahciDriverWrites[1].value}},
         std::nullopt,
         {},
         {}},
    }};
    // A function-local static constexpr array, so the reference returned outlives the call.
    return actions;
}

// Picks the row by hand rather than by the enumerator's value, so any action other than
// RemovePageFile gets row 1.
const SpecialActionInfo& Action(SpecialAction action) {
    return SpecialActions()[action == SpecialAction::RemovePageFile ? 0 : 1];
}

// Builds the list of every registry value an option or special action can change, each once.
// Option rows come first, in id order, each giving its own values in ValuesChangedBy order; the
// special actions' values follow.
std::vector<ValueRef> AllChangedValues() {
    std::vector<ValueRef> values;
    // Skips empty refs and any value already listed. Only the first occurrence keeps its place in
    // the order.
    const auto add = [&values](const ValueRef& value) {
        if (value.None()) return;
        for (const ValueRef& known : values) {
            // Key and name are compared as exact strings here, so two refs differing only in
            // letter case would both be kept. DataOfChangedValue, by contrast, ignores case in the
            // name.
            if (known.key == value.key && known.name == value.name) return;
        }
        values.push_back(value);
    };
    // Memory Management appears in several rows but each time with a different name, so each of
    // those values is kept.
    for (const OptionInfo& option : kCatalogue) {
        for (const ValueRef& value : ValuesChangedBy(option)) add(value);
    }
    for (const SpecialActionInfo& action : SpecialActions()) {
        for (const ValueRef& value : action.changes) add(value);
    }
    return values;
}

namespace {

// Builds a row whose data must be a DWORD between lowest and highest, as DataForm::DwordInRange
// reads those bounds.
constexpr ChangedValueData DwordIn(ValueRef value, std::uint32_t lowest, std::uint32_t highest) {
    return {value, DataForm::DwordInRange, lowest, highest};
}
// A switch value: a DWORD of 0 or 1.
constexpr ChangedValueData OnOff(ValueRef value) { return DwordIn(value, 0, 1); }
// A service's start type: boot, system, automatic, on demand, disabled.
constexpr ChangedValueData ServiceStart(std::wstring_view key) { return DwordIn({key, L"Start"}, 0, 4); }

// A table laid out by hand: a row a line where it fits.
// clang-format off
constexpr std::array<ChangedValueData, 20> kChangedValueTable = {{
    // Off, for applications, for the start of Windows, for both.
    DwordIn({kPrefetchParametersKey, L"EnableSuperfetch"}, 0, 3),
    ServiceStart(kSysMainServiceKey),
    DwordIn({kPrefetchParametersKey, L"EnablePrefetcher"}, 0, 3),
    OnOff({kFileSystemKey, L"DisableDeleteNotify"}),
    OnOff({kMemoryManagementKey, L"DisablePagingExecutive"}),
    OnOff({kSystemRestorePolicyKey, L"DisableSR"}),
    ServiceStart(kSearchServiceKey),
    OnOff({kMemoryManagementKey, L"LargeSystemCache"}),
    OnOff({kOptimalLayoutKey, L"EnableAutoLayout"}),
    {{kOptimalLayoutKey, L"LayoutFilePath"}, DataForm::FileInWindowsFolder},
    {{kBootOptimizeKey, L"Enable"}, DataForm::YesOrNo},
    OnOff({kPowerKey, L"HibernateEnabled"}),
    // Short names made on every volume, on none, as each volume says, on all but the system's.
    DwordIn({kFileSystemKey, L"NtfsDisable8dot3NameCreation"}, 0, 3),
    ServiceStart(kDefragServiceKey),
    // Missing or 0 is Windows' default; fsutil behavior set memoryusage takes 1 or 2.
    DwordIn({kFileSystemKey, L"NtfsMemoryUsage"}, 0, 2),
    OnOff({kMemoryManagementKey, L"ClearPageFileAtShutdown"}),
    {{kMemoryManagementKey, L"PagingFiles"}, DataForm::PageFileList},
    {kMsahciDriverWrites[0].value, DataForm::DwordInRange, 0, 4, true},
    // A service's error control: ignore, normal, severe, critical.
    {kStorahciDriverWrites[0].value, DataForm::DwordInRange, 0, 3, true},
    {kStorahciDriverWrites[1].value, DataForm::DwordInRange, 0, 4, true},
}};
// clang-format on

}  // namespace

// Twenty rows: the values the options and special actions change, each with the form its data
// should take. The last three rows set a fifth field to true; the table itself gives that field no
// meaning.
const std::array<ChangedValueData, 20>& ChangedValueTable() { return kChangedValueTable; }

// Finds the table row for a registry value. The name is lower-cased on both sides, and the key is
// compared through KeyPath equality, with a KeyPath built from each row's key string. For example,
// "enablesuperfetch" under the PrefetchParameters key matches the first row. A value that is not
// in the table gives nullptr.
const ChangedValueData* DataOfChangedValue(const platform::KeyPath& key, std::wstring_view name) {
    // Lower-cased once, outside the loop, so each row costs only one conversion of its own name.
    const std::wstring wantedName = LowerCaseText(name);
    for (const ChangedValueData& row : kChangedValueTable) {
        if (platform::KeyPath(row.value.key) == key && LowerCaseText(row.value.name) == wantedName) {
            return &row;
        }
    }
    return nullptr;
}

// Both manual links open the same help page and differ only in their caption.
const std::array<ManualLinkInfo, 2>& ManualLinks() {
    static constexpr std::array<ManualLinkInfo, 2> links = {{
        {ManualLink::ScheduledDefragmentation, TextId::CaptionScheduledDefragmentation, L"manual_actions.htm"},
        {ManualLink::ContentIndexing, TextId::CaptionContentIndexing, L"manual_actions.htm"},
    }};
    // Static storage again, so the returned reference stays valid.
    return links;
}

// Like Action, any link other than ScheduledDefragmentation maps to row 1.
const ManualLinkInfo& Link(ManualLink link) {
    return ManualLinks()[link == ManualLink::ScheduledDefragmentation ? 0 : 1];
}

}  // namespace quillmere::options
