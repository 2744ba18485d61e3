#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "options/option_catalogue.h"
#include "options/system_facts.h"
#include "texts/language.h"
#include "texts/text_id.h"

namespace quillmere::ui {

// What the hint marker shows beside the control under the pointer. Wine's Tahoma has
// neither "►" nor "→", but every Tahoma has the guillemet.
inline constexpr wchar_t kHintMarkerGlyph[] = L"»";

// The texts status lines 2 and 3 carry in the window's layout and get back after a hint.
// Line 1 is the version line.
inline constexpr texts::TextId kStatusLine2Default = texts::TextId::DescriptionLine;
inline constexpr texts::TextId kStatusLine3Default = texts::TextId::ShortcutLegend;

inline constexpr texts::TextId kTrimOnLine2 = texts::TextId::HintTrimOn;
inline constexpr texts::TextId kTrimOffLine2 = texts::TextId::HintTrimOff;
// Line 3 of an option whose registry value does not exist and is not to be created.
inline constexpr texts::TextId kValueMissingLine3 = texts::TextId::HintValueMissing;

// The marker sits this far left of the hovered control.
inline constexpr int kHintMarkerGap = 16;

struct HintLines {
    std::wstring_view line1;
    std::wstring_view line2;
    std::wstring_view line3;
};

// The three lines an option box shows for the current state: the catalogue's, line 2 of the
// option the program only switches on (Trim) telling whether the system has it on, and
// "value missing" on line 3 of an option whose value may be missing and does not exist.
HintLines OptionHintLines(options::OptionId option, const options::SystemFacts& facts, texts::Language language);

}  // namespace quillmere::ui
