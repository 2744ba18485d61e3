#pragma once

#include <string_view>

namespace quillmere::options {

// The Windows releases the advice names. Windows 10 and 11 keep "6.3" as their
// "CurrentVersion" for older programs: only the build number tells them from 8.1.
enum class WindowsRelease { Windows7, Windows8, Windows81, Windows10, Windows11 };

// The generations today's advice differs by: 7; 8 and 8.1; 10 and 11.
enum class WindowsGeneration { Windows7, Windows8, Windows10 };
inline constexpr int kWindowsGenerationCount = 3;

// "CurrentVersion" of Windows 7, the oldest the program runs on, and the last whose AHCI
// driver is msahci.
inline constexpr wchar_t kWindows7Version[] = L"6.1";

inline constexpr unsigned kFirstWindows10Build = 10240;
inline constexpr unsigned kFirstWindows11Build = 22000;

// Both texts are REG_SZ values under HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion
// (paths::kCurrentVersionKey): "CurrentVersion" ("6.1") and "CurrentBuildNumber" ("26100").
inline constexpr wchar_t kBuildNumberValueName[] = L"CurrentBuildNumber";

// A build number of 10240 or more is Windows 10, of 22000 or more Windows 11, whatever the
// version says. Otherwise the version decides: "6.2" is Windows 8, "6.3" Windows 8.1, "10.0"
// and later Windows 10. A build number that is not all decimal digits counts as missing;
// anything else, such as a version below "6.2", is Windows 7, the oldest the program runs on.
[[nodiscard]] WindowsRelease WindowsReleaseOf(std::wstring_view currentVersion, std::wstring_view currentBuildNumber);

[[nodiscard]] constexpr WindowsGeneration GenerationOf(WindowsRelease release) {
    switch (release) {
    case WindowsRelease::Windows7: return WindowsGeneration::Windows7;
    case WindowsRelease::Windows8:
    case WindowsRelease::Windows81: return WindowsGeneration::Windows8;
    case WindowsRelease::Windows10:
    case WindowsRelease::Windows11: break;
    }
    return WindowsGeneration::Windows10;
}

// "Windows 7", "Windows 8", "Windows 8.1", "Windows 10", "Windows 11".
[[nodiscard]] std::wstring_view ReleaseName(WindowsRelease release);

}  // namespace quillmere::options
