#pragma once

#include <array>
#include <string_view>

#include "texts/text_id.h"

namespace quillmere::texts {

struct TextRow {
    TextId id;
    std::wstring_view text;
};

using TextTable = std::array<TextRow, kTextCount>;

// A table with a row missing or out of place does not compile.
constexpr bool RowsInIdOrder(const TextTable& table) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (static_cast<std::size_t>(table[i].id) != i) return false;
    }
    return true;
}

const TextTable& RussianTexts();
const TextTable& EnglishTexts();

}  // namespace quillmere::texts
