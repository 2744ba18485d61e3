#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "texts/language.h"
#include "texts/text_id.h"

namespace quillmere::texts {

// A text in a language.
[[nodiscard]] std::wstring_view Text(Language language, TextId id);

// The text with "%1" to "%9" replaced by the values in that order; a value's own "%1" stays
// as it is. A "%" followed by anything else is kept.
[[nodiscard]] std::wstring Fill(std::wstring_view pattern, std::initializer_list<std::wstring_view> values);
[[nodiscard]] inline std::wstring Text(Language language, TextId id, std::initializer_list<std::wstring_view> values) {
    return Fill(Text(language, id), values);
}

}  // namespace quillmere::texts
