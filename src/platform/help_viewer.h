#pragma once

#include <string>
#include <string_view>

namespace quillmere::platform {

// The system's help viewer; it lies in the Windows folder.
inline constexpr wchar_t kHelpViewerProgram[] = L"hh.exe";

// The viewer's name for a page inside a compiled help file:
// "C:\Quillmere\Quillmere.chm::/ahci.htm".
[[nodiscard]] std::wstring HelpTopic(std::wstring_view helpFile, std::wstring_view page);

// The viewer's command line: its own full path, then the topic, each in quotes, since
// either may hold blanks (no Windows path holds a quote).
[[nodiscard]] std::wstring HelpViewerCommandLine(std::wstring_view viewerPath, std::wstring_view topic);

}  // namespace quillmere::platform
