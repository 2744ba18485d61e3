#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "texts/language.h"

namespace quillmere::texts {

// The language a run starts in: the one asked for on the command line, else the
// remembered one, else that of the Windows display language.
[[nodiscard]] Language StartLanguage(std::optional<Language> asked, std::optional<Language> remembered,
                                     std::uint16_t displayLanguageId);

}  // namespace quillmere::texts
