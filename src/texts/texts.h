#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "texts/language.h"
#include "texts/text_id.h"

namespace quillmere::texts {

// A text in a language.
[[nodiscard]] std::wstring_view Text(Language language, TextId id);

// The text with "%1" to "%9" replaced by the parts in that order; a part's own "%1" stays
// as it is. A "%" followed by anything else is kept.
[[nodiscard]] std::wstring Fill(std::wstring_view pattern, std::initializer_list<std::wstring_view> parts);
[[nodiscard]] inline std::wstring Text(Language language, TextId id, std::initializer_list<std::wstring_view> parts) {
    return Fill(Text(language, id), parts);
}

}  // namespace quillmere::texts
