#include "options/windows_release.h"

#include <cstddef>
#include <optional>

namespace quillmere::options {
namespace {

// Build numbers have five digits today; nine keep the number inside 32 bits.
constexpr std::size_t kMostDigits = 9;

// The number of a text made of decimal digits only; none for any other text.
std::optional<unsigned> DecimalNumber(std::wstring_view text) {
    if (text.empty() || text.size() > kMostDigits) return std::nullopt;
    unsigned number = 0;
    for (const wchar_t c : text) {
        if (c < L'0' || c > L'9') return std::nullopt;
        number = number * 10 + static_cast<unsigned>(c - L'0');
    }
    return number;
}

// The part of a version text before its first dot, as a number.
std::optional<unsigned> MajorVersion(std::wstring_view version) {
    return DecimalNumber(version.substr(0, version.find(L'.')));
}

}  // namespace

WindowsRelease WindowsReleaseOf(std::wstring_view currentVersion, std::wstring_view currentBuildNumber) {
    const std::optional<unsigned> build = DecimalNumber(currentBuildNumber);
    if (build && *build >= kFirstWindows11Build) return WindowsRelease::Windows11;
    if (build && *build >= kFirstWindows10Build) return WindowsRelease::Windows10;
    if (currentVersion == L"6.2") return WindowsRelease::Windows8;
    if (currentVersion == L"6.3") return WindowsRelease::Windows81;
    const std::optional<unsigned> major = MajorVersion(currentVersion);
    if (major && *major >= 10) return WindowsRelease::Windows10;
    return WindowsRelease::Windows7;
}

std::wstring_view ReleaseName(WindowsRelease release) {
    switch (release) {
    case WindowsRelease::Windows7: return L"Windows 7";
    case WindowsRelease::Windows8: return L"Windows 8";
    case WindowsRelease::Windows81: return L"Windows 8.1";
    case WindowsRelease::Windows10: return L"Windows 10";
    case WindowsRelease::Windows11: break;
    }
    return L"Windows 11";
}

}  // namespace quillmere::options
