#include "platform/key_path.h"

#include "platform/text_case.h"

namespace quillmere::platform {

KeyPath::KeyPath(std::wstring_view path) {
    if (!path.empty() && path.front() == L'\\') path.remove_prefix(1);
    text_ = std::wstring(path);
}

KeyPath KeyPath::Parent() const {
    const auto separator = text_.find_last_of(L'\\');
    return separator == std::wstring::npos ? KeyPath() : KeyPath(std::wstring_view(text_).substr(0, separator));
}

std::wstring_view KeyPath::LastName() const {
    const auto separator = text_.find_last_of(L'\\');
    return separator == std::wstring::npos ? std::wstring_view(text_) : std::wstring_view(text_).substr(separator + 1);
}

bool KeyPath::Within(const KeyPath& outer) const {
    const std::wstring inner = LowerCaseText(text_);
    const std::wstring folded = LowerCaseText(outer.text_);
    return inner == folded ||
           (inner.size() > folded.size() && inner.starts_with(folded) && inner[folded.size()] == L'\\');
}

bool operator==(const KeyPath& left, const KeyPath& right) {
    return LowerCaseText(left.text_) == LowerCaseText(right.text_);
}

}  // namespace quillmere::platform
