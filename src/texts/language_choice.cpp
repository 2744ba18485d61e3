#include "texts/language_choice.h"

namespace quillmere::texts {

Language StartLanguage(std::optional<Language> asked, std::optional<Language> remembered,
                       std::uint16_t displayLanguageId) {
    if (asked) return *asked;
    if (remembered) return *remembered;
    return LanguageOfDisplay(displayLanguageId);
}

}  // namespace quillmere::texts
