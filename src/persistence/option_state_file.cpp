#include "persistence/option_state_file.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <vector>

#include "options/option_catalogue.h"
#include "platform/app_error.h"

namespace quillmere::persistence {
namespace {

using options::LoadWhen;
using options::OptionInfo;
using options::SaveWhen;
using options::SystemFacts;

bool WriterTakesTick(const OptionInfo& option, const SystemFacts& facts) {
    const bool unlocked = !facts.locked.Contains(option.id);
    const bool present = facts.valuesPresent.Contains(option.id);
    switch (option.saveWhen) {
    case SaveWhen::Always: return true;
    case SaveWhen::Unlocked: return unlocked;
    case SaveWhen::ValuePresent: return present;
    case SaveWhen::UnlockedAndValuePresent: return unlocked && present;
    }
    return false;
}

bool ReaderSetsBox(const OptionInfo& option, const SystemFacts& facts) {
    // While Trim is on its box stays ticked.
    if (options::TickHeldOn(facts, option.id)) return false;
    switch (option.loadWhen) {
    case LoadWhen::Always: return true;
    case LoadWhen::Unlocked: return !facts.locked.Contains(option.id);
    }
    return false;
}

// The option kept at a position of the file, 0 to 13.
const OptionInfo& OptionAt(std::size_t position) {
    for (const OptionInfo& option : options::OptionCatalogue()) {
        if (static_cast<std::size_t>(option.statePosition) == position + 1) return option;
    }
    throw std::logic_error("the catalogue gives every position of the option state file an option");
}

}  // namespace

bool SaveRefused(const options::OptionSession& session, const options::OptionSet& ticks) {
    return options::ChangesPending(session, ticks);
}

std::wstring StateTextOf(const options::OptionSet& ticks, const SystemFacts& facts) {
    std::wstring text(kStateTemplate);
    for (std::size_t i = 0; i < kStateLength; ++i) {
        const OptionInfo& option = OptionAt(i);
        if (WriterTakesTick(option, facts)) text[i] = ticks.Contains(option.id) ? L'1' : L'0';
    }
    return text;
}

bool IsStateText(std::wstring_view text) {
    return text.size() == kStateLength &&
           std::all_of(text.begin(), text.end(), [](wchar_t c) { return c == L'0' || c == L'1'; });
}

options::OptionSet TicksFromState(std::wstring_view text, const options::OptionSet& ticks, const SystemFacts& facts) {
    options::OptionSet result = ticks;
    if (!IsStateText(text)) return result;
    for (std::size_t i = 0; i < kStateLength; ++i) {
        const OptionInfo& option = OptionAt(i);
        if (ReaderSetsBox(option, facts)) result.Set(option.id, text[i] == L'1');
    }
    return result;
}

void OptionStateFile::Save(std::wstring_view stateText) {
    // No line end after the ticks: the file is the 14 characters and, in a Unicode
    // encoding, its mark.
    const std::vector<std::uint8_t> bytes = platform::EncodeTextFile(std::wstring(stateText), encoding_);
    try {
        files_.WriteFile(kOptionStateFileName, bytes);
    } catch (const AppError& error) {
        throw AppError(L"Cannot write the file \"" + FullPath() + L"\". " + error.Message());
    }
}

LoadOutcome OptionStateFile::Load() { return Read(kOptionStateFileName, FullPath()); }

LoadOutcome OptionStateFile::LoadFrom(std::wstring_view path) { return Read(path, std::wstring(path)); }

LoadOutcome OptionStateFile::Read(std::wstring_view path, const std::wstring& shownPath) {
    if (!files_.FileExists(path)) return {LoadResult::NoFile, {}};
    const std::optional<std::vector<std::uint8_t>> bytes = files_.ReadFile(path);
    if (!bytes) throw AppError(L"Cannot open the file \"" + shownPath + L"\".");

    encoding_ = platform::DetectTextEncoding(*bytes);
    const std::vector<std::wstring> lines = platform::SplitLines(platform::DecodeTextFile(*bytes));
    const std::wstring firstLine = lines.empty() ? std::wstring() : lines.front();
    if (!IsStateText(firstLine)) return {LoadResult::Damaged, {}};
    return {LoadResult::Loaded, firstLine};
}

std::wstring OptionStateFile::FullPath() const {
    std::wstring folder = files_.CurrentDirectory();
    if (folder.empty()) return kOptionStateFileName;
    if (folder.back() != L'\\' && folder.back() != L'/') folder += L'\\';
    return folder + kOptionStateFileName;
}

}  // namespace quillmere::persistence
