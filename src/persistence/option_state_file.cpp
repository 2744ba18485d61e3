#include "persistence/option_state_file.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/app_error.h"

namespace quillmere::persistence {
namespace {

using options::AppState;
using options::OptionId;

constexpr std::array<StatePosition, kStateLength> kPositions = {{
    {OptionId::EnableTrim, false, nullptr, false, &AppState::trimEnabled},
    {OptionId::DisableSuperfetch, false, nullptr, false, nullptr},
    {OptionId::DisablePrefetcher, false, nullptr, false, nullptr},
    {OptionId::KeepKernelInMemory, false, nullptr, false, nullptr},
    {OptionId::EnlargeFileCache, false, nullptr, false, nullptr},
    {OptionId::RaiseNtfsMemoryLimit, false, nullptr, false, nullptr},
    {OptionId::DisableBootDefrag, false, &AppState::bootOptimizeValuePresent, false, nullptr},
    {OptionId::DisableLayoutIni, false, &AppState::autoLayoutValuePresent, false, nullptr},
    {OptionId::DisableShortNames, false, nullptr, false, nullptr},
    {OptionId::DisableSearchIndexing, true, nullptr, true, nullptr},
    {OptionId::DisableHibernation, false, nullptr, false, nullptr},
    {OptionId::DisableSystemRestore, true, &AppState::systemRestoreValuePresent, true, nullptr},
    {OptionId::DisableDefragService, true, nullptr, true, nullptr},
    {OptionId::KeepPageFileAtShutdown, true, nullptr, true, nullptr},
}};

// A tick that Apply would act on although the change tracking did not record it.
struct UnrecordedTickRule {
    SaveRefusal refusal;
    OptionId option;
    std::int32_t AppState::*clearFlag;
    bool onlyIfEnabled;
};

constexpr UnrecordedTickRule kUnrecordedTickRules[] = {
    {SaveRefusal::TrimTickedWhileOff, OptionId::EnableTrim, &AppState::trimEnabled, false},
    {SaveRefusal::SystemRestoreTickedWithoutValue, OptionId::DisableSystemRestore,
     &AppState::systemRestoreValuePresent, true},
    {SaveRefusal::LayoutIniTickedWithoutValue, OptionId::DisableLayoutIni, &AppState::autoLayoutValuePresent,
     false},
    {SaveRefusal::BootDefragTickedWithoutValue, OptionId::DisableBootDefrag,
     &AppState::bootOptimizeValuePresent, false},
};

bool WriterTakesTick(const StatePosition& position, const toolkit::CheckBox& box, const AppState& state) {
    if (position.writeOnlyIfEnabled && !box.Enabled()) return false;
    return position.writeOnlyIfSet == nullptr || state.*position.writeOnlyIfSet == 1;
}

bool ReaderSetsBox(const StatePosition& position, const toolkit::CheckBox& box, const AppState& state) {
    if (position.readOnlyIfEnabled && !box.Enabled()) return false;
    return position.readOnlyIfClear == nullptr || state.*position.readOnlyIfClear == 0;
}

void SetTicksWhere(wchar_t wanted, std::wstring_view text, const options::OptionControls& controls,
                   const AppState& state) {
    for (std::size_t i = 0; i < kPositions.size(); ++i) {
        if (text[i] != wanted) continue;
        toolkit::CheckBox& box = controls.Box(kPositions[i].option);
        if (ReaderSetsBox(kPositions[i], box, state)) box.SetChecked(wanted == L'1');
    }
}

}  // namespace

const std::array<StatePosition, kStateLength>& StatePositions() { return kPositions; }

SaveRefusal SaveRefusalOf(const options::OptionControls& controls, const AppState& state) {
    if (state.userChangedOptions == 1) return SaveRefusal::ChangesNotApplied;
    for (const UnrecordedTickRule& rule : kUnrecordedTickRules) {
        const toolkit::CheckBox& box = controls.Box(rule.option);
        if (state.*rule.clearFlag == 0 && box.Checked() && (!rule.onlyIfEnabled || box.Enabled())) {
            return rule.refusal;
        }
    }
    return SaveRefusal::None;
}

std::wstring StateTextOf(const options::OptionControls& controls, const AppState& state) {
    std::wstring text(kStateTemplate);
    for (std::size_t i = 0; i < kPositions.size(); ++i) {
        const toolkit::CheckBox& box = controls.Box(kPositions[i].option);
        if (WriterTakesTick(kPositions[i], box, state)) text[i] = box.Checked() ? L'1' : L'0';
    }
    return text;
}

bool IsStateText(std::wstring_view text) {
    return text.size() == kStateLength &&
           std::all_of(text.begin(), text.end(), [](wchar_t c) { return c == L'0' || c == L'1'; });
}

void SetTicksFromState(std::wstring_view text, const options::OptionControls& controls, const AppState& state) {
    if (!IsStateText(text)) return;
    SetTicksWhere(L'1', text, controls, state);
    SetTicksWhere(L'0', text, controls, state);
}

SaveResult OptionStateFile::Save(const options::OptionControls& controls, toolkit::Memo& memo,
                                 const AppState& state) {
    if (SaveRefusalOf(controls, state) != SaveRefusal::None) return SaveResult::Refused;
    memo.SetLines({StateTextOf(controls, state)});
    // No line end after the ticks: the file is the 14 characters and, in a Unicode
    // encoding, its mark.
    const std::vector<std::uint8_t> bytes = platform::EncodeTextFile(memo.Lines().front(), encoding_);
    try {
        files_.WriteFile(kOptionStateFileName, bytes);
    } catch (const AppError& error) {
        throw AppError(L"Cannot write the file \"" + FullPath() + L"\". " + error.Message());
    }
    return SaveResult::Saved;
}

LoadResult OptionStateFile::Load(const options::OptionControls& controls, toolkit::Memo& memo,
                                 const AppState& state) {
    if (!files_.FileExists(kOptionStateFileName)) return LoadResult::NoFile;
    const std::optional<std::vector<std::uint8_t>> bytes = files_.ReadFile(kOptionStateFileName);
    if (!bytes) throw AppError(L"Cannot open the file \"" + FullPath() + L"\".");

    encoding_ = platform::DetectTextEncoding(*bytes);
    memo.SetLines(platform::SplitLines(platform::DecodeTextFile(*bytes)));
    const std::wstring firstLine = memo.Lines().empty() ? std::wstring() : memo.Lines().front();
    if (!IsStateText(firstLine)) return LoadResult::Damaged;
    SetTicksFromState(firstLine, controls, state);
    return LoadResult::Loaded;
}

std::wstring OptionStateFile::FullPath() const {
    std::wstring folder = files_.CurrentDirectory();
    if (folder.empty()) return kOptionStateFileName;
    if (folder.back() != L'\\' && folder.back() != L'/') folder += L'\\';
    return folder + kOptionStateFileName;
}

}  // namespace quillmere::persistence
