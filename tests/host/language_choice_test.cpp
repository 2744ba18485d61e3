/*
 * Checks how the program chooses its interface language: from a display language identifier, from
 * a one-code file kept beside the program, and from the command line. ReadChosenLanguage and
 * SaveChosenLanguage run against an in-memory file system, so each case builds its own files and
 * inspects their text afterwards. StartLanguage is checked for the precedence among its three
 * inputs. LanguageOfCode and LanguageCode are checked as a pair that round-trips both languages.
 */
#include "texts/language_choice.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "persistence/language_file.h"
#include "support/fakes/file_system_memory.h"

namespace quillmere::texts {
namespace {

using persistence::ReadChosenLanguage;
using persistence::SaveChosenLanguage;

// The program path must be absolute; the language file is expected in the same folder as the
// program, under the name Language, as kLanguageFile shows.
constexpr wchar_t kProgram[] = L"C:\\Program Files\\Quillmere\\quillmere.exe";
constexpr wchar_t kLanguageFile[] = L"C:\\Program Files\\Quillmere\\Language";

// Each entry is a 16-bit language identifier. The table expects Russian for four primary languages
// and English for every other identifier, zero included.
TEST(LanguageChoice, TheDisplayLanguageGivesRussianForFourLanguagesEnglishForTheRest) {
    const struct {
        std::uint16_t languageId;
        Language language;
    } cases[] = {
        {0x0419, Language::Russian},  // Russian
        {0x0819, Language::Russian},  // Russian (Moldova): the primary language decides
        {0x0422, Language::Russian},  // Ukrainian
        {0x0423, Language::Russian},  // Belarusian
        {0x043F, Language::Russian},  // Kazakh
        {0x0409, Language::English},  // English (United States)
        {0x0809, Language::English},  // English (United Kingdom)
        {0x0407, Language::English},  // German
        {0x0415, Language::English},  // Polish
        {0x0444, Language::English},  // Tatar: not one of the four
        {0x0000, Language::English},  // none
    };
    for (const auto& c : cases) {
        // The identifier is printed in hex on failure so it can be matched against the table.
        EXPECT_EQ(LanguageOfDisplay(c.languageId), c.language) << std::hex << c.languageId;
    }
}

// Each case writes one content into the language file. The expectation is that surrounding blanks,
// tabs and a line end are trimmed and case is ignored. Anything but exactly one of the two codes,
// such as an empty file, a longer word, two codes or a marked file, is no choice.
TEST(LanguageChoice, TheRememberedChoiceIsOneCodeBesideTheProgram) {
    const struct {
        const char* content;
        std::optional<Language> language;
    } cases[] = {
        {"ru", Language::Russian},
        {"en", Language::English},
        {"EN\r\n", Language::English},
        {" \tru \r\n", Language::Russian},
        {"", std::nullopt},
        {"\r\n", std::nullopt},
        {"de", std::nullopt},
        {"english", std::nullopt},
        {"ru en", std::nullopt},
        {"r", std::nullopt},
        {"\xD1\x80\xD1\x83", std::nullopt},  // "ру" in UTF-8
        {"\xEF\xBB\xBF"
         "en",
         std::nullopt},  // a byte order mark is not ASCII
    };
    for (const auto& c : cases) {
        // A fresh file system per case keeps one case's file from being read by the next.
        platform::MemoryFileSystem files;
        files.AddTextFile(kLanguageFile, c.content);
        // PrintToString shows control characters such as CR LF escaped, so a failing case can be
        // told apart from its neighbours.
        EXPECT_EQ(ReadChosenLanguage(files, kProgram), c.language) << ::testing::PrintToString(c.content);
    }
}

TEST(LanguageChoice, NoFileOrNoFullProgramPathIsNoChoice) {
    platform::MemoryFileSystem files;
    EXPECT_EQ(ReadChosenLanguage(files, kProgram), std::nullopt) << "no file";
    files.AddTextFile(kLanguageFile, "en");
    // The file holds a valid code, so a nullopt here can only come from the file failing to open.
    files.MakeFileUnopenable(kLanguageFile);
    EXPECT_EQ(ReadChosenLanguage(files, kProgram), std::nullopt) << "a file that cannot be read";

    // A bare program name would make it a file of the current directory.
    platform::MemoryFileSystem current;
    current.SetCurrentDirectory(L"D:\\Downloads");
    // This file holds a valid code, so any result other than nullopt would show that a bare
    // program name was resolved against the current directory.
    current.AddTextFile(L"D:\\Downloads\\Language", "en");
    EXPECT_EQ(ReadChosenLanguage(current, L"quillmere.exe"), std::nullopt);
    // Saving under a bare name must fail, and the next line checks that the current directory's
    // file still holds its "en".
    EXPECT_FALSE(SaveChosenLanguage(current, L"quillmere.exe", Language::Russian));
    EXPECT_EQ(current.FileText(L"D:\\Downloads\\Language"), "en");
}

TEST(LanguageChoice, ASavedChoiceIsReadBackAndReplacesTheOldOne) {
    platform::MemoryFileSystem files;
    // The program's folder is added first so the save has a folder to create the file in.
    files.AddDirectory(L"C:\\Program Files\\Quillmere");
    ASSERT_TRUE(SaveChosenLanguage(files, kProgram, Language::English));
    EXPECT_EQ(files.FileText(kLanguageFile), "en");
    EXPECT_EQ(ReadChosenLanguage(files, kProgram), Language::English);
    // A second save replaces the file's content rather than appending: the file then holds exactly
    // "ru".
    ASSERT_TRUE(SaveChosenLanguage(files, kProgram, Language::Russian));
    EXPECT_EQ(files.FileText(kLanguageFile), "ru");
    EXPECT_EQ(ReadChosenLanguage(files, kProgram), Language::Russian);

    // Once the folder is read-only the save must report false, and the earlier "ru" must still
    // read back.
    files.MakeDirectoryReadOnly(L"C:\\Program Files\\Quillmere");
    EXPECT_FALSE(SaveChosenLanguage(files, kProgram, Language::English)) << "a folder the user may not write to";
    EXPECT_EQ(ReadChosenLanguage(files, kProgram), Language::Russian);
}

// StartLanguage takes the command-line choice, the remembered choice and the display identifier,
// in that order. Each case sets a higher source against a lower one that points the other way, so
// only the precedence can explain the result.
TEST(LanguageChoice, TheCommandLineBeatsTheRememberedChoiceWhichBeatsWindows) {
    constexpr std::uint16_t kEnglishWindows = 0x0409;
    constexpr std::uint16_t kRussianWindows = 0x0419;
    EXPECT_EQ(StartLanguage(std::nullopt, std::nullopt, kEnglishWindows), Language::English);
    EXPECT_EQ(StartLanguage(std::nullopt, std::nullopt, kRussianWindows), Language::Russian);
    EXPECT_EQ(StartLanguage(std::nullopt, Language::Russian, kEnglishWindows), Language::Russian);
    EXPECT_EQ(StartLanguage(std::nullopt, Language::English, kRussianWindows), Language::English);
    EXPECT_EQ(StartLanguage(Language::Russian, Language::English, kEnglishWindows), Language::Russian);
    EXPECT_EQ(StartLanguage(Language::English, Language::Russian, kRussianWindows), Language::English);
}

TEST(LanguageChoice, CodesAreToldApartWithoutCase) {
    EXPECT_EQ(LanguageOfCode(L"RU"), Language::Russian);
    EXPECT_EQ(LanguageOfCode(L"En"), Language::English);
    EXPECT_EQ(LanguageOfCode(L"ua"), std::nullopt);
    EXPECT_EQ(LanguageOfCode(L""), std::nullopt);
    // Round trip: the code LanguageCode gives for each language must parse back to that same
    // language.
    for (const Language language : {Language::Russian, Language::English}) {
        EXPECT_EQ(LanguageOfCode(LanguageCode(language)), language);
    }
}

}  // namespace
}  // namespace quillmere::texts
