#include "platform/process_name_match.h"

namespace quillmere::platform {

std::wstring UpperAsciiLetters(std::wstring_view text) {
    std::wstring result(text);
    for (wchar_t& c : result) {
        if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
    }
    return result;
}

bool ImageNameMatches(std::wstring_view exeFile, std::wstring_view imageName) {
    const std::wstring wanted = UpperAsciiLetters(imageName);
    const std::wstring whole = UpperAsciiLetters(exeFile);
    const auto separator = whole.find_last_of(L"\\:");
    const std::wstring_view lastPart = separator == std::wstring::npos ? std::wstring_view(whole)
                                                                       : std::wstring_view(whole).substr(separator + 1);
    return lastPart == wanted || whole == wanted;
}

}  // namespace quillmere::platform
