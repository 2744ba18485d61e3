#pragma once

namespace quillmere::ui {

// The author's web site, opened from the version and description lines of the main window.
inline constexpr wchar_t kAuthorWebSite[] = L"https://quillmere.example/";

}  // namespace quillmere::ui
