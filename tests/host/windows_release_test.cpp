#include "options/windows_release.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text_encoding.h"

namespace quillmere::options {
namespace {

struct ReleaseCase {
    const wchar_t* version;
    const wchar_t* build;
    WindowsRelease release;
    WindowsGeneration generation;
};

TEST(WindowsRelease, TheBuildNumberTellsWindows10And11FromTheVersionTheyKeep) {
    using R = WindowsRelease;
    using G = WindowsGeneration;
    const ReleaseCase cases[] = {
        {L"6.1", L"7600", R::Windows7, G::Windows7},
        {L"6.1", L"7601", R::Windows7, G::Windows7},
        {L"6.2", L"9200", R::Windows8, G::Windows8},
        {L"6.3", L"9600", R::Windows81, G::Windows8},
        {L"6.3", L"10239", R::Windows81, G::Windows8},
        // Windows 10 and 11 still say "6.3".
        {L"6.3", L"10240", R::Windows10, G::Windows10},
        {L"6.3", L"19045", R::Windows10, G::Windows10},
        {L"6.3", L"21999", R::Windows10, G::Windows10},
        {L"6.3", L"22000", R::Windows11, G::Windows10},
        {L"6.3", L"26100", R::Windows11, G::Windows10},
        // The build number wins over whatever the version says.
        {L"6.1", L"22631", R::Windows11, G::Windows10},
        {L"10.0", L"19041", R::Windows10, G::Windows10},
        // Without a usable build number the version decides.
        {L"6.3", L"", R::Windows81, G::Windows8},
        {L"6.3", L"26100a", R::Windows81, G::Windows8},
        {L"6.3", L" 26100", R::Windows81, G::Windows8},
        {L"6.3", L"-26100", R::Windows81, G::Windows8},
        {L"6.3", L"9999999999", R::Windows81, G::Windows8},
        {L"6.2", L"", R::Windows8, G::Windows8},
        {L"10.0", L"", R::Windows10, G::Windows10},
        {L"11.0", L"x", R::Windows10, G::Windows10},
        {L"6.1", L"", R::Windows7, G::Windows7},
        // Older or unreadable versions, which the program does not start on, count as the oldest it does.
        {L"6.0", L"6002", R::Windows7, G::Windows7},
        {L"", L"", R::Windows7, G::Windows7},
        {L"abc", L"", R::Windows7, G::Windows7},
    };
    for (const ReleaseCase& c : cases) {
        SCOPED_TRACE(ToUtf8(std::wstring(c.version) + L" / " + c.build));
        const WindowsRelease release = WindowsReleaseOf(c.version, c.build);
        EXPECT_EQ(release, c.release);
        EXPECT_EQ(GenerationOf(release), c.generation);
    }
}

TEST(WindowsRelease, NamesForTheStatusLine) {
    EXPECT_EQ(ReleaseName(WindowsRelease::Windows7), L"Windows 7");
    EXPECT_EQ(ReleaseName(WindowsRelease::Windows8), L"Windows 8");
    EXPECT_EQ(ReleaseName(WindowsRelease::Windows81), L"Windows 8.1");
    EXPECT_EQ(ReleaseName(WindowsRelease::Windows10), L"Windows 10");
    EXPECT_EQ(ReleaseName(WindowsRelease::Windows11), L"Windows 11");
}

}  // namespace
}  // namespace quillmere::options
