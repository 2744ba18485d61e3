#pragma once

#include <string>
#include <string_view>

namespace quillmere::platform {

// Turns a to z into capitals and leaves every other character as it is.
std::wstring UpperAsciiLetters(std::wstring_view text);

// Whether a process's executable name (as the process snapshot gives it, possibly with a
// folder) names the image: the part after its last "\" or ":", or the whole name, equals
// the image name once ASCII letters are folded. Other letters must match exactly.
bool ImageNameMatches(std::wstring_view exeFile, std::wstring_view imageName);

}  // namespace quillmere::platform
