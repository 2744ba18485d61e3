#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "options/app_state.h"
#include "options/option_catalogue.h"
#include "options/option_controls.h"
#include "platform/file_system.h"
#include "platform/text_file.h"
#include "platform/toolkit/memo.h"

namespace quillmere::persistence {

// The file that keeps the ticks, by bare name in the current directory.
inline constexpr wchar_t kOptionStateFileName[] = L"Save";
inline constexpr std::size_t kStateLength = 14;
// Where the writer does not take a box's tick, the character stays as here: a box the
// probe disabled for lack of a page file is stored as "1", every other one as "0".
inline constexpr std::wstring_view kStateTemplate = L"00000000000001";

// The texts the outcome notice shows.
inline constexpr wchar_t kStateSavedText[] = L"Состояние опций успешно сохранено.";
inline constexpr wchar_t kStateLoadedText[] = L"Состояние опций успешно загружено.";
inline constexpr wchar_t kChangesNotAppliedText[] = L"Кнопка \"Применить изменения\" не была нажата.";

// One character of the file: the box it belongs to and when its tick is written or read.
struct StatePosition {
    options::OptionId option;
    // The writer takes the tick only when the box is enabled (if asked) and the flag is set
    // (if given).
    bool writeOnlyIfEnabled;
    std::int32_t options::AppState::*writeOnlyIfSet;
    // The reader sets the box only when it is enabled (if asked) and the flag is clear
    // (if given).
    bool readOnlyIfEnabled;
    std::int32_t options::AppState::*readOnlyIfClear;
};

// The positions 1 to 14, in the order the boxes stand on the screen from the top.
const std::array<StatePosition, kStateLength>& StatePositions();

// Why a save is refused: the first of these that holds, in this order.
enum class SaveRefusal {
    None,
    ChangesNotApplied,               // userChangedOptions is set
    TrimTickedWhileOff,              // CheckBox3 ticked, trimEnabled clear
    SystemRestoreTickedWithoutValue, // CheckBox5 ticked and enabled, no "DisableSR" value
    LayoutIniTickedWithoutValue,     // CheckBox8 ticked, no "EnableAutoLayout" value
    BootDefragTickedWithoutValue,    // CheckBox9 ticked, no boot-optimise "Enable" value
};

// Ticks the change tracking does not record count as unapplied changes too.
SaveRefusal SaveRefusalOf(const options::OptionControls& controls, const options::AppState& state);

// The 14 characters the writer makes of the ticks, starting from the template.
std::wstring StateTextOf(const options::OptionControls& controls, const options::AppState& state);

// Exactly 14 characters, each "0" or "1".
bool IsStateText(std::wstring_view text);

// Sets the ticks from valid state text: first every "1" the reader may set, then every
// "0". Each real change of a tick runs the box's click handling.
void SetTicksFromState(std::wstring_view text, const options::OptionControls& controls,
                       const options::AppState& state);

enum class SaveResult { Saved, Refused };
enum class LoadResult { NoFile, Damaged, Loaded };

// The option state file of one run. It remembers the encoding of the file it last read,
// so that a file the user keeps in a Unicode encoding is written back in it.
class OptionStateFile {
public:
    explicit OptionStateFile(platform::FileSystem& files) : files_(files) {}

    // Writes the ticks through the memo unless the save is refused. Raises AppError when
    // the file cannot be created or written.
    [[nodiscard]] SaveResult Save(const options::OptionControls& controls, toolkit::Memo& memo,
                                  const options::AppState& state);
    // Reads the file into the memo and sets the ticks from its first line. Raises
    // AppError, changing no tick, when the file exists but cannot be opened.
    [[nodiscard]] LoadResult Load(const options::OptionControls& controls, toolkit::Memo& memo,
                                  const options::AppState& state);

    // The encoding saves write: ANSI until a file with a byte-order mark is read.
    [[nodiscard]] platform::TextEncoding Encoding() const { return encoding_; }

private:
    [[nodiscard]] std::wstring FullPath() const;

    platform::FileSystem& files_;
    platform::TextEncoding encoding_ = platform::TextEncoding::Ansi;
};

}  // namespace quillmere::persistence
