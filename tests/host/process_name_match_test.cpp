/*
 * Checks ImageNameMatches, the name comparison the process snapshot walk uses, against a table of
 * rows, and checks UpperAsciiLetters on its own. Each row runs as one parameterised case, and a
 * failure prints both names.
 */
#include "platform/process_name_match.h"

#include <gtest/gtest.h>

#include "platform/text_encoding.h"

namespace quillmere::platform {
namespace {

// One row: the executable name as given, the image name looked for, and whether the two must
// match.
struct NameCase {
    const wchar_t* exeFile;
    const wchar_t* imageName;
    bool matches;
};

class ImageNameMatchTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(ImageNameMatchTest, MatchesAsTheSnapshotWalkNeeds) {
    const NameCase& c = GetParam();
    // The wide names are converted to UTF-8 so that the failure message shows them readably.
    EXPECT_EQ(ImageNameMatches(c.exeFile, c.imageName), c.matches)
        << ToUtf8(c.exeFile) << " vs " << ToUtf8(c.imageName);
}

// The Cyrillic rows show that a non-ASCII letter matches only when its case is already the same on
// both sides. The path rows show that anything up to the last separator, including a drive or an
// NT prefix, is skipped. Yet a full path still matches an image name that equals it apart from
// ASCII case.
INSTANTIATE_TEST_SUITE_P(
    Table, ImageNameMatchTest,
    ::testing::Values(NameCase{L"regedit.exe", L"regedit.exe", true}, NameCase{L"REGEDIT.EXE", L"regedit.exe", true},
                      NameCase{L"RegEdit.Exe", L"REGEDIT.exe", true},
                      // Only ASCII letters are folded.
                      NameCase{L"редактор.exe", L"РЕДАКТОР.exe", false},
                      NameCase{L"Редактор.EXE", L"Редактор.exe", true}, NameCase{L"ä.exe", L"Ä.exe", false},
                      // The part after the last "\" or ":" counts.
                      NameCase{L"C:\\Windows\\regedit.exe", L"regedit.exe", true},
                      NameCase{L"C:\\Windows\\REGEDIT.EXE", L"Regedit.exe", true},
                      NameCase{L"C:regedit.exe", L"regedit.exe", true},
                      NameCase{L"\\??\\C:\\Windows\\regedit.exe", L"regedit.exe", true},
                      NameCase{L"C:\\regedit.exe\\other.exe", L"regedit.exe", false},
                      // The whole name counts too.
                      NameCase{L"C:\\Windows\\regedit.exe", L"c:\\windows\\regedit.exe", true},
                      // Partial names never match.
                      NameCase{L"regedit.exe", L"regedit", false}, NameCase{L"regedit", L"regedit.exe", false},
                      NameCase{L"myregedit.exe", L"regedit.exe", false},
                      NameCase{L"regedit.exe.bak", L"regedit.exe", false},
                      NameCase{L"C:\\Windows\\xregedit.exe", L"regedit.exe", false},
                      NameCase{L"regedit.exe ", L"regedit.exe", false}));

// Cyrillic letters, digits, the space and the separators pass through unchanged.
TEST(UpperAsciiLetters, ChangesOnlyAToZ) { EXPECT_EQ(UpperAsciiLetters(L"az AZ 09 _\\:ёя"), L"AZ AZ 09 _\\:ёя"); }

}  // namespace
}  // namespace quillmere::platform
