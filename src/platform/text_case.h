#pragma once

#include <string>
#include <string_view>

namespace quillmere {

// Lower-casing that gives the same result on every build machine: ASCII, Latin-1 and
// Cyrillic letters, the scripts a file name of this program is likely to use.
wchar_t LowerCaseLetter(wchar_t letter);
std::wstring LowerCaseText(std::wstring_view text);

}  // namespace quillmere
