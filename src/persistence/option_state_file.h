#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "options/option_session.h"
#include "platform/file_system.h"
#include "platform/text_file.h"

namespace quillmere::persistence {

// The file that keeps the ticks, by bare name in the current directory.
inline constexpr wchar_t kOptionStateFileName[] = L"Save";
inline constexpr std::size_t kStateLength = 14;
// Where the writer does not take a box's tick, the character stays as here: a box the
// probe locked for lack of a page file is stored as "1", every other one as "0".
inline constexpr std::wstring_view kStateTemplate = L"00000000000001";

// A save is refused while changes wait for an apply: the file keeps what the system holds.
[[nodiscard]] bool SaveRefused(const options::OptionSession& session, const options::OptionSet& ticks);

// The 14 characters the writer makes of the ticks, starting from the template; each
// position takes its box's tick only where the catalogue says it does.
[[nodiscard]] std::wstring StateTextOf(const options::OptionSet& ticks, const options::SystemFacts& facts);

// Exactly 14 characters, each "0" or "1".
[[nodiscard]] bool IsStateText(std::wstring_view text);

// The ticks valid state text gives: each position sets its box where the catalogue says
// the reader may; every other box keeps its tick.
[[nodiscard]] options::OptionSet TicksFromState(std::wstring_view text, const options::OptionSet& ticks,
                                                const options::SystemFacts& facts);

enum class LoadResult { NoFile, Damaged, Loaded };

struct LoadOutcome {
    LoadResult result = LoadResult::NoFile;
    std::wstring firstLine;  // the state text, when loaded
};

// The option state file of one run. It remembers the encoding of the file it last read,
// so that a file the user keeps in a Unicode encoding is written back in it.
class OptionStateFile {
public:
    explicit OptionStateFile(platform::FileSystem& files) : files_(files) {}

    // Writes the state text. Raises AppError when the file cannot be written.
    void Save(std::wstring_view stateText);
    // Reads the file's first line. Raises AppError when the file exists but cannot be opened.
    [[nodiscard]] LoadOutcome Load();
    // The same for a state file anywhere, named by its path.
    [[nodiscard]] LoadOutcome LoadFrom(std::wstring_view path);

    // The encoding saves write: ANSI until a file with a byte-order mark is read.
    [[nodiscard]] platform::TextEncoding Encoding() const { return encoding_; }

private:
    [[nodiscard]] std::wstring FullPath() const;
    [[nodiscard]] LoadOutcome Read(std::wstring_view path, const std::wstring& shownPath);

    platform::FileSystem& files_;
    platform::TextEncoding encoding_ = platform::TextEncoding::Ansi;
};

}  // namespace quillmere::persistence
