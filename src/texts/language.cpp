#include "texts/language.h"

#include "platform/text_case.h"

namespace quillmere::texts {
namespace {

// Primary language identifiers (winnt.h's LANG_*): the low ten bits of a LANGID.
constexpr std::uint16_t kPrimaryLanguageMask = 0x03FF;
constexpr std::uint16_t kRussian = 0x19;
constexpr std::uint16_t kUkrainian = 0x22;
constexpr std::uint16_t kBelarusian = 0x23;
constexpr std::uint16_t kKazakh = 0x3F;

}  // namespace

Language LanguageOfDisplay(std::uint16_t languageId) {
    switch (languageId & kPrimaryLanguageMask) {
    case kRussian:
    case kUkrainian:
    case kBelarusian:
    case kKazakh: return Language::Russian;
    default: return Language::English;
    }
}

std::wstring_view LanguageCode(Language language) { return language == Language::English ? L"en" : L"ru"; }

std::optional<Language> LanguageOfCode(std::wstring_view code) {
    const std::wstring lower = LowerCaseText(code);
    if (lower == L"ru") return Language::Russian;
    if (lower == L"en") return Language::English;
    return std::nullopt;
}

}  // namespace quillmere::texts
