#include "texts/texts.h"

#include "texts/text_table.h"

namespace quillmere::texts {

std::wstring_view Text(Language language, TextId id) {
    const TextTable& table = language == Language::English ? EnglishTexts() : RussianTexts();
    return table[static_cast<std::size_t>(id)].text;
}

std::wstring Fill(std::wstring_view pattern, std::initializer_list<std::wstring_view> values) {
    std::wstring text;
    text.reserve(pattern.size());
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        const wchar_t c = pattern[at];
        if (c == L'%' && at + 1 < pattern.size() && pattern[at + 1] >= L'1' && pattern[at + 1] <= L'9') {
            const auto index = static_cast<std::size_t>(pattern[at + 1] - L'1');
            if (index < values.size()) {
                text += *(values.begin() + index);
                ++at;
                continue;
            }
        }
        text += c;
    }
    return text;
}

}  // namespace quillmere::texts
