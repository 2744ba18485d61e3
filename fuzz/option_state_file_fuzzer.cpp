// Loading the option state file "Save" with any content, into option boxes in any state:
// only a first line of exactly 14 "0"/"1" loads, the reader's rules decide which boxes it
// sets, a damaged file changes nothing, and what a save writes loads back unchanged.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fuzz_check.h"
#include "null_window_system.h"
#include "options/app_state.h"
#include "options/option_catalogue.h"
#include "options/option_controls.h"
#include "persistence/option_state_file.h"
#include "platform/app_error.h"
#include "platform/file_system_memory.h"
#include "platform/text_file.h"
#include "platform/toolkit/application.h"
#include "platform/toolkit/check_box.h"
#include "platform/toolkit/form.h"
#include "platform/toolkit/memo.h"

namespace {

using quillmere::AppError;
using quillmere::options::AppState;
using quillmere::options::kOptionCount;
using quillmere::options::OptionControls;
using quillmere::options::OptionId;
using quillmere::persistence::LoadResult;
using quillmere::persistence::OptionStateFile;
using quillmere::persistence::SaveResult;
using quillmere::platform::MemoryFileSystem;
using quillmere::platform::TextEncoding;
namespace toolkit = quillmere::toolkit;
namespace persistence = quillmere::persistence;
namespace text_file = quillmere::platform;

// Which box each character of the file belongs to, and when the reader may set it.
enum class ReaderRule { Always, OnlyIfEnabled, OnlyWhileTrimOff };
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
    {OptionId::DisableSearchIndexing, ReaderRule::OnlyIfEnabled},
    {OptionId::DisableHibernation, ReaderRule::Always},
    {OptionId::DisableSystemRestore, ReaderRule::OnlyIfEnabled},
    {OptionId::DisableDefragService, ReaderRule::OnlyIfEnabled},
    {OptionId::KeepPageFileAtShutdown, ReaderRule::OnlyIfEnabled},
}};

struct Click {
    std::size_t box;  // OptionId order
    bool checkedAfter;
};

class StateForm final : public toolkit::Form {
public:
    explicit StateForm(toolkit::Application& application) : Form(application, L"Form1") {
        for (int i = 0; i < kOptionCount; ++i) {
            boxes[static_cast<std::size_t>(i)] =
                std::make_unique<toolkit::CheckBox>(*this, L"CheckBox" + std::to_wstring(i + 1));
            toolkit::CheckBox* box = boxes[static_cast<std::size_t>(i)].get();
            box->onClick = [this, i, box] { clicks.push_back({static_cast<std::size_t>(i), box->Checked()}); };
            controls.boxes[static_cast<std::size_t>(i)] = box;
        }
    }

    std::array<bool, kOptionCount> Ticks() const {
        std::array<bool, kOptionCount> ticks{};
        for (std::size_t i = 0; i < ticks.size(); ++i) ticks[i] = boxes[i]->Checked();
        return ticks;
    }

    std::array<std::unique_ptr<toolkit::CheckBox>, kOptionCount> boxes;
    toolkit::Memo Memo2{*this, L"Memo2"};
    OptionControls controls;
    std::vector<Click> clicks;
};

// The boxes and flags the file meets, taken from a hash of the file so that every input
// also tries some state of the window.
struct WindowState {
    std::uint32_t ticks;
    std::uint32_t enabled;
    std::uint32_t flags;
};

WindowState StateFor(const std::vector<std::uint8_t>& bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const std::uint8_t byte : bytes) hash = (hash ^ byte) * 1099511628211ull;
    return {static_cast<std::uint32_t>(hash & 0x3FFF), static_cast<std::uint32_t>((hash >> 14) & 0x3FFF),
            static_cast<std::uint32_t>((hash >> 28) & 0xF)};
}

// The first line's characters as far as they can tell "0"/"1" from anything else: in
// every encoding these three characters only ever come from their own ASCII code.
std::u16string FirstLineUnits(const std::vector<std::uint8_t>& bytes) {
    std::size_t from = 0;
    int width = 1;
    bool bigEndian = false;
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        from = 3;
    } else if (bytes.size() >= 2 && ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF))) {
        from = 2;
        width = 2;
        bigEndian = bytes[0] == 0xFE;
    }
    std::u16string units;
    for (std::size_t i = from; i + static_cast<std::size_t>(width) <= bytes.size(); i += static_cast<std::size_t>(width)) {
        char16_t unit = bytes[i];
        if (width == 2) unit = static_cast<char16_t>(bigEndian ? (bytes[i] << 8) | bytes[i + 1] : bytes[i] | (bytes[i + 1] << 8));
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

bool ReaderMaySet(const Position& position, const toolkit::CheckBox& box, const AppState& state) {
    switch (position.rule) {
    case ReaderRule::Always: return true;
    case ReaderRule::OnlyIfEnabled: return box.Enabled();
    case ReaderRule::OnlyWhileTrimOff: return state.trimEnabled == 0;
    }
    return false;
}

LoadResult Load(OptionStateFile& file, StateForm& form, const AppState& state) {
    try {
        return file.Load(form.controls, form.Memo2, state);
    } catch (const AppError&) {
        FUZZ_FAIL("a readable file failed to load");
    }
}

void CheckLoaded(const std::u16string& line, const std::array<bool, kOptionCount>& before, StateForm& form,
                 const AppState& state) {
    std::array<bool, kOptionCount> expected = before;
    for (std::size_t i = 0; i < kPositions.size(); ++i) {
        const std::size_t box = quillmere::options::Index(kPositions[i].option);
        if (ReaderMaySet(kPositions[i], *form.boxes[box], state)) expected[box] = line[i] == u'1';
    }
    FUZZ_CHECK(form.Ticks() == expected);

    // A click for each box whose tick changed, once, the ticked ones first.
    std::size_t changed = 0;
    for (std::size_t box = 0; box < expected.size(); ++box) changed += expected[box] != before[box] ? 1 : 0;
    FUZZ_CHECK(form.clicks.size() == changed);
    bool unticking = false;
    std::array<bool, kOptionCount> seen{};
    for (const Click& click : form.clicks) {
        FUZZ_CHECK(!seen[click.box] && expected[click.box] != before[click.box]);
        seen[click.box] = true;
        FUZZ_CHECK(click.checkedAfter == expected[click.box]);
        if (!click.checkedAfter) unticking = true;
        FUZZ_CHECK(!(unticking && click.checkedAfter));
    }
}

// A save after the load: refused exactly as the refusal rules say; otherwise the file is
// the 14 characters in the encoding just read, and loading it changes no tick.
void CheckSaveAndReload(MemoryFileSystem& files, OptionStateFile& file, StateForm& form, const AppState& state) {
    const std::vector<std::uint8_t> beforeSave = *files.ReadFile(persistence::kOptionStateFileName);
    const bool refused = persistence::SaveRefusalOf(form.controls, state) != persistence::SaveRefusal::None;
    SaveResult result = SaveResult::Refused;
    try {
        result = file.Save(form.controls, form.Memo2, state);
    } catch (const AppError&) {
        FUZZ_FAIL("the file in memory failed to be written");
    }
    if (refused) {
        FUZZ_CHECK(result == SaveResult::Refused);
        FUZZ_CHECK(*files.ReadFile(persistence::kOptionStateFileName) == beforeSave);
        return;
    }
    FUZZ_CHECK(result == SaveResult::Saved);
    const std::vector<std::uint8_t> saved = *files.ReadFile(persistence::kOptionStateFileName);
    const std::wstring stateText = persistence::StateTextOf(form.controls, state);
    FUZZ_CHECK(saved == text_file::EncodeTextFile(stateText, file.Encoding()));
    FUZZ_CHECK(text_file::DetectTextEncoding(saved) == file.Encoding());
    FUZZ_CHECK(text_file::SplitTextLines(saved) == std::vector<std::wstring>{stateText});

    const std::array<bool, kOptionCount> ticks = form.Ticks();
    form.clicks.clear();
    FUZZ_CHECK(Load(file, form, state) == LoadResult::Loaded);
    FUZZ_CHECK(form.Ticks() == ticks);
    FUZZ_CHECK(form.clicks.empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes = quillmere::fuzz::Bytes(data, size);
    const WindowState window = StateFor(bytes);

    quillmere::fuzz::NullWindowSystem windows;
    toolkit::Application application(windows);
    StateForm form(application);
    AppState state;
    state.trimEnabled = static_cast<std::int32_t>(window.flags & 1);
    state.bootOptimizeValuePresent = static_cast<std::int32_t>((window.flags >> 1) & 1);
    state.autoLayoutValuePresent = static_cast<std::int32_t>((window.flags >> 2) & 1);
    state.systemRestoreValuePresent = static_cast<std::int32_t>((window.flags >> 3) & 1);
    for (std::size_t i = 0; i < form.boxes.size(); ++i) {
        form.boxes[i]->SetChecked(((window.ticks >> i) & 1) != 0);
        form.boxes[i]->SetEnabled(((window.enabled >> i) & 1) != 0);
    }
    form.clicks.clear();

    MemoryFileSystem files;
    files.AddFile(persistence::kOptionStateFileName, bytes);
    OptionStateFile file(files);
    const std::array<bool, kOptionCount> before = form.Ticks();
    const std::int32_t trimEnabledBefore = state.trimEnabled;

    const LoadResult result = Load(file, form, state);

    FUZZ_CHECK(form.Memo2.Lines() == text_file::SplitTextLines(bytes));
    FUZZ_CHECK(file.Encoding() == text_file::DetectTextEncoding(bytes));
    FUZZ_CHECK(state.trimEnabled == trimEnabledBefore && state.userChangedOptions == 0);

    const std::u16string line = FirstLineUnits(bytes);
    if (!IsValidStateLine(line)) {
        FUZZ_CHECK(result == LoadResult::Damaged);
        FUZZ_CHECK(form.Ticks() == before);
        FUZZ_CHECK(form.clicks.empty());
        return 0;
    }
    FUZZ_CHECK(result == LoadResult::Loaded);
    CheckLoaded(line, before, form, state);
    CheckSaveAndReload(files, file, form, state);
    return 0;
}
