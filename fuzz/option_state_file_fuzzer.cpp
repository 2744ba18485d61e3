// Loading the option state file "Save" with any content, over option ticks in any state the
// program can be in: only a first line of exactly 14 "0"/"1" loads, the reader's rules decide
// which ticks it sets, a damaged file changes nothing, and what a save writes loads back
// unchanged.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "options/option_catalogue.h"
#include "options/option_session.h"
#include "persistence/option_state_file.h"
#include "platform/app_error.h"
#include "platform/text_file.h"
#include "support/fakes/file_system_memory.h"

namespace {

using quillmere::AppError;
using quillmere::options::kAllOptions;
using quillmere::options::kOptionCount;
using quillmere::options::OptionId;
using quillmere::options::OptionSession;
using quillmere::options::OptionSet;
using quillmere::options::SystemFacts;
using quillmere::persistence::LoadOutcome;
using quillmere::persistence::LoadResult;
using quillmere::persistence::OptionStateFile;
using quillmere::platform::MemoryFileSystem;
namespace persistence = quillmere::persistence;
namespace text_file = quillmere::platform;

// Which option each character of the file belongs to, and when the reader may set it.
enum class ReaderRule { Always, OnlyIfUnlocked, OnlyWhileTrimOff };
struct Position {
    OptionId option;
    ReaderRule rule;
};
constexpr std::array<Position, 14> kPositions = {{
    {OptionId::EnableTrim, ReaderRule::OnlyWhileTrimOff},
    {OptionId::DisableSuperfetch, ReaderRule::Always},
    {OptionId::DisablePrefetcher, ReaderRule::Always},
    {OptionId::KeepKernelInMemory, ReaderRule::Always},
    {OptionId::EnlargeFileCache, ReaderRule::Always},
    {OptionId::RaiseNtfsMemoryLimit, ReaderRule::Always},
    {OptionId::DisableBootDefrag, ReaderRule::Always},
    {OptionId::DisableLayoutIni, ReaderRule::Always},
    {OptionId::DisableShortNames, ReaderRule::Always},
    {OptionId::DisableSearchIndexing, ReaderRule::OnlyIfUnlocked},
    {OptionId::DisableHibernation, ReaderRule::Always},
    {OptionId::DisableSystemRestore, ReaderRule::OnlyIfUnlocked},
    {OptionId::DisableDefragService, ReaderRule::OnlyIfUnlocked},
    {OptionId::KeepPageFileAtShutdown, ReaderRule::OnlyIfUnlocked},
}};

constexpr std::array<OptionId, 4> kLockable = {OptionId::DisableSearchIndexing, OptionId::DisableSystemRestore,
                                               OptionId::DisableDefragService, OptionId::KeepPageFileAtShutdown};
constexpr std::array<OptionId, 3> kMayBeMissing = {OptionId::DisableBootDefrag, OptionId::DisableLayoutIni,
                                                   OptionId::DisableSystemRestore};

// The ticks and facts the file meets, taken from a hash of the file so that every input also
// tries some state of the program: a locked box is ticked, a missing value's box is not
// (unless locked), the Trim box only while Trim is on, as the probe and the apply leave them.
struct ProgramState {
    SystemFacts facts;
    OptionSet ticks;
};

ProgramState StateFor(const std::vector<std::uint8_t>& bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const std::uint8_t byte : bytes) hash = (hash ^ byte) * 1099511628211ull;
    ProgramState state;
    for (std::size_t i = 0; i < kAllOptions.size(); ++i) state.ticks.Set(kAllOptions[i], ((hash >> i) & 1) != 0);
    for (std::size_t i = 0; i < kLockable.size(); ++i) {
        if (((hash >> (14 + i)) & 1) != 0) state.facts.locked.Set(kLockable[i], true);
    }
    for (std::size_t i = 0; i < kMayBeMissing.size(); ++i) {
        if (((hash >> (18 + i)) & 1) != 0) state.facts.valuesPresent.Set(kMayBeMissing[i], true);
    }
    state.facts.trimEnabled = ((hash >> 21) & 1) != 0;
    for (const OptionId id : kMayBeMissing) {
        if (!state.facts.valuesPresent.Contains(id)) state.ticks.Set(id, false);
    }
    for (const OptionId id : kLockable) {
        if (state.facts.locked.Contains(id)) state.ticks.Set(id, true);
    }
    // The Trim box is ticked as the system holds it or an apply switched it on.
    if (!state.facts.trimEnabled) state.ticks.Set(OptionId::EnableTrim, false);
    return state;
}

// The first line's characters as far as they can tell "0"/"1" from anything else: in
// every encoding these three characters only ever come from their own ASCII code.
std::u16string FirstLineUnits(const std::vector<std::uint8_t>& bytes) {
    std::size_t from = 0;
    int width = 1;
    bool bigEndian = false;
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        from = 3;
    } else if (bytes.size() >= 2 &&
               ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF))) {
        from = 2;
        width = 2;
        bigEndian = bytes[0] == 0xFE;
    }
    std::u16string units;
    for (std::size_t i = from; i + static_cast<std::size_t>(width) <= bytes.size();
         i += static_cast<std::size_t>(width)) {
        char16_t unit = bytes[i];
        if (width == 2)
            unit = static_cast<char16_t>(bigEndian ? (bytes[i] << 8) | bytes[i + 1] : bytes[i] | (bytes[i + 1] << 8));
        if (unit >= 0x80) unit = u'\x80';
        if (unit == u'\r' || unit == u'\n') break;
        units.push_back(unit);
    }
    return units;
}

bool IsValidStateLine(const std::u16string& units) {
    if (units.size() != 14) return false;
    for (const char16_t unit : units) {
        if (unit != u'0' && unit != u'1') return false;
    }
    return true;
}

bool ReaderMaySet(const Position& position, const SystemFacts& facts) {
    switch (position.rule) {
    case ReaderRule::Always: return true;
    case ReaderRule::OnlyIfUnlocked: return !facts.locked.Contains(position.option);
    case ReaderRule::OnlyWhileTrimOff: return !facts.trimEnabled;
    }
    return false;
}

LoadOutcome Load(OptionStateFile& file) {
    try {
        return file.Load();
    } catch (const AppError&) {
        FUZZ_FAIL("a readable file failed to load");
    }
}

void CheckLoaded(const std::u16string& line, const LoadOutcome& outcome, const ProgramState& state) {
    OptionSet expected = state.ticks;
    for (const Position& position : kPositions) {
        const std::size_t at = static_cast<std::size_t>(&position - kPositions.data());
        if (ReaderMaySet(position, state.facts)) expected.Set(position.option, line[at] == u'1');
    }
    FUZZ_CHECK(persistence::TicksFromState(outcome.firstLine, state.ticks, state.facts) == expected);
}

// A save of the ticks the system holds is not refused; the file is the 14 characters in the
// encoding just read, and loading it gives the same ticks.
void CheckSaveAndReload(MemoryFileSystem& files, OptionStateFile& file, const ProgramState& state) {
    OptionSession session;
    session.facts = state.facts;
    session.applied = state.ticks;
    FUZZ_CHECK(!persistence::SaveRefused(session, state.ticks));
    const std::wstring stateText = persistence::StateTextOf(state.ticks, state.facts);
    try {
        file.Save(stateText);
    } catch (const AppError&) {
        FUZZ_FAIL("the file in memory failed to be written");
    }
    const std::vector<std::uint8_t> saved = *files.ReadFile(persistence::kOptionStateFileName);
    FUZZ_CHECK(saved == text_file::EncodeTextFile(stateText, file.Encoding()));
    FUZZ_CHECK(text_file::DetectTextEncoding(saved) == file.Encoding());
    FUZZ_CHECK(text_file::SplitTextLines(saved) == std::vector<std::wstring>{stateText});

    const LoadOutcome reloaded = Load(file);
    FUZZ_CHECK(reloaded.result == LoadResult::Loaded);
    FUZZ_CHECK(persistence::TicksFromState(reloaded.firstLine, state.ticks, state.facts) == state.ticks);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes = quillmere::fuzz::Bytes(data, size);
    const ProgramState state = StateFor(bytes);

    MemoryFileSystem files;
    files.AddFile(persistence::kOptionStateFileName, bytes);
    OptionStateFile file(files);

    const LoadOutcome outcome = Load(file);
    FUZZ_CHECK(file.Encoding() == text_file::DetectTextEncoding(bytes));

    const std::u16string line = FirstLineUnits(bytes);
    if (!IsValidStateLine(line)) {
        FUZZ_CHECK(outcome.result == LoadResult::Damaged);
        FUZZ_CHECK(persistence::TicksFromState(outcome.firstLine, state.ticks, state.facts) == state.ticks);
        return 0;
    }
    FUZZ_CHECK(outcome.result == LoadResult::Loaded);
    CheckLoaded(line, outcome, state);
    CheckSaveAndReload(files, file, state);
    return 0;
}
