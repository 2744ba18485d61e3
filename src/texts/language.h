#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace quillmere::texts {

// The language the program speaks in its window, its messages and its usage text. The log
// is always written in English.
enum class Language { Russian, English };

// Russian for a Windows display language of Russian, Ukrainian, Belarusian or Kazakh
// (GetUserDefaultUILanguage), English for any other.
[[nodiscard]] Language LanguageOfDisplay(std::uint16_t languageId);

// "ru" and "en", as the language file and /lang spell them.
[[nodiscard]] std::wstring_view LanguageCode(Language language);
// The language of a code, told apart without regard to case; nullopt for anything else.
[[nodiscard]] std::optional<Language> LanguageOfCode(std::wstring_view code);

// The other one: what the window's switch turns to.
[[nodiscard]] constexpr Language OtherLanguage(Language language) {
    return language == Language::Russian ? Language::English : Language::Russian;
}

}  // namespace quillmere::texts
