/*
 * Tests the command-line parser and the host run built on it. One table of argument forms drives
 * two tests. The first checks the parsed mode, file, log file, recommended flag and whether a
 * problem text is set. The second runs each bad form in a CommandLineWorld and checks for exit
 * code 2, an untouched system, a three-line log and the console text. Later tests cover where
 * /lang may stand, the language that problems and the usage are told in, and the raw command-line
 * check that decides whether the window opens.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "command_line/command_line_parser.h"
#include "platform/command_line_arguments.h"
#include "platform/text_encoding.h"
#include "support/command_line_world.h"
#include "texts/language_choice.h"

namespace quillmere::command_line {
namespace {

using run::ExitCode;
using texts::Language;

using Arguments = std::vector<std::wstring>;

// One table row: the arguments and the parse expected from them. file and logFile stay empty where
// the form names none, and recommended defaults to false. Only the rows with the bare word
// recommended after /apply set it, and those rows expect an empty file.
struct Form {
    const char* name;
    Arguments arguments;
    RunMode mode;
    std::wstring file;
    std::wstring logFile;
    bool recommended = false;
};

// Every form the program takes, and every bad one.
const Form kForms[] = {
    {"no arguments: the window", {}, RunMode::Window, L"", L""},
    {"apply", {L"/apply", L"C:\\ssd.txt"}, RunMode::Apply, L"C:\\ssd.txt", L""},
    {"apply with a log",
     {L"/apply", L"\\\\server\\share\\ssd.txt", L"/log", L"C:\\Windows\\Temp\\q.log"},
     RunMode::Apply,
     L"\\\\server\\share\\ssd.txt",
     L"C:\\Windows\\Temp\\q.log"},
    {"the log first", {L"/log", L"q.log", L"/apply", L"ssd.txt"}, RunMode::Apply, L"ssd.txt", L"q.log"},
    {"dashes and capitals", {L"-APPLY", L"ssd.txt", L"-Log", L"q.log"}, RunMode::Apply, L"ssd.txt", L"q.log"},
    {"a file with blanks and Cyrillic",
     {L"/Apply", L"C:\\Мои файлы\\ssd.txt"},
     RunMode::Apply,
     L"C:\\Мои файлы\\ssd.txt",
     L""},
    {"restore", {L"/restore", L"backup.reg"}, RunMode::Restore, L"backup.reg", L""},
    {"restore with a log", {L"-RESTORE", L"backup.reg", L"/LOG", L"r.log"}, RunMode::Restore, L"backup.reg", L"r.log"},
    {"apply recommended", {L"/apply", L"recommended"}, RunMode::Apply, L"", L"", true},
    {"apply recommended in capitals, with a log",
     {L"-Apply", L"RECOMMENDED", L"/log", L"q.log"},
     RunMode::Apply,
     L"",
     L"q.log",
     true},
    {"a state file named so", {L"/apply", L".\\recommended"}, RunMode::Apply, L".\\recommended", L""},
    {"restore is never recommended", {L"/restore", L"recommended"}, RunMode::Restore, L"recommended", L""},
    {"usage", {L"/?"}, RunMode::Usage, L"", L""},
    {"usage with a dash", {L"-?"}, RunMode::Usage, L"", L""},

    {"apply without its file", {L"/apply"}, RunMode::BadArguments, L"", L""},
    {"apply with an empty file", {L"/apply", L""}, RunMode::BadArguments, L"", L""},
    {"apply followed by a switch", {L"/apply", L"/log", L"q.log"}, RunMode::BadArguments, L"", L""},
    {"restore without its file", {L"/restore"}, RunMode::BadArguments, L"", L""},
    {"log without its file", {L"/apply", L"ssd.txt", L"/log"}, RunMode::BadArguments, L"", L""},
    {"log followed by a switch", {L"/log", L"-apply", L"ssd.txt"}, RunMode::BadArguments, L"", L""},
    {"two logs", {L"/apply", L"ssd.txt", L"/log", L"a.log", L"/log", L"b.log"}, RunMode::BadArguments, L"", L""},
    {"a log alone", {L"/log", L"q.log"}, RunMode::BadArguments, L"", L""},
    {"apply and restore", {L"/apply", L"ssd.txt", L"/restore", L"b.reg"}, RunMode::BadArguments, L"", L""},
    {"apply twice", {L"/apply", L"a.txt", L"/apply", L"b.txt"}, RunMode::BadArguments, L"", L""},
    {"usage and apply", {L"/?", L"/apply", L"ssd.txt"}, RunMode::BadArguments, L"", L""},
    {"apply and usage", {L"/apply", L"ssd.txt", L"/?"}, RunMode::BadArguments, L"", L""},
    {"usage with a log", {L"/?", L"/log", L"q.log"}, RunMode::BadArguments, L"", L""},
    {"an unknown switch", {L"/apply", L"ssd.txt", L"/quiet"}, RunMode::BadArguments, L"", L""},
    {"a slash alone", {L"/"}, RunMode::BadArguments, L"", L""},
    {"a switch with a colon", {L"/apply:ssd.txt"}, RunMode::BadArguments, L"", L""},
    {"a second file", {L"/apply", L"a.txt", L"b.txt"}, RunMode::BadArguments, L"", L""},
    {"a file without a switch", {L"ssd.txt"}, RunMode::BadArguments, L"", L""},
    {"an empty argument", {L""}, RunMode::BadArguments, L"", L""},
};

// All rows are parsed with Russian as the given language. Strings are compared as UTF-8, so a
// mismatch prints as readable text rather than as wide characters.
TEST(CommandLine, EveryFormAndEveryBadForm) {
    for (const Form& form : kForms) {
        // Every row shares this one test, so the trace labels each failure with the row's name.
        SCOPED_TRACE(form.name);
        const CommandLine parsed = ParseCommandLine(form.arguments, Language::Russian);
        EXPECT_EQ(parsed.mode, form.mode);
        EXPECT_EQ(ToUtf8(parsed.file), ToUtf8(form.file));
        EXPECT_EQ(ToUtf8(parsed.logFile), ToUtf8(form.logFile));
        EXPECT_EQ(parsed.recommended, form.recommended);
        // A bad form always says what is wrong; a good one never does.
        EXPECT_EQ(parsed.problem.empty(), form.mode != RunMode::BadArguments) << ToUtf8(parsed.problem);
    }
}

// A start with arguments that asks for nothing the program does changes nothing, and
// tells why in the log and on the console, with the way to the usage.
TEST(CommandLine, BadFormsEndWithExitCode2AndChangeNothing) {
    // Only the bad rows run here; the good ones would change the simulated system.
    for (const Form& form : kForms) {
        if (form.mode != RunMode::BadArguments) continue;
        SCOPED_TRACE(form.name);
        // A fresh world for each row keeps the files and log of one row from reaching the next.
        testing::CommandLineWorld world;
        // A state file is present, so "nothing changed" shows the run stopped before using it
        // rather than finding nothing to apply.
        world.WriteStateFile("11000000000001");
        EXPECT_EQ(world.Run(form.arguments), ExitCode::BadArguments);
        EXPECT_TRUE(world.SystemUntouched());
        const std::vector<std::wstring> lines = world.LogLines();
        // The log must hold exactly three lines. The first is not checked here; the second carries
        // the problem and the third the result.
        ASSERT_EQ(lines.size(), 3u);
        const std::wstring problem = ParseCommandLine(form.arguments, Language::Russian).problem;
        EXPECT_EQ(ToUtf8(lines[1]), ToUtf8(problem + L" Справка: quillmere64.exe /?"));
        EXPECT_EQ(ToUtf8(lines[2]), "Result: nothing changed: bad arguments, state file or backup file; exit code 2.");
        EXPECT_NE(world.console.Text().find(problem), std::wstring::npos);
        // Bad arguments are told only on the console and in the log, never in a message box.
        EXPECT_TRUE(world.windows.messageBoxes.empty());
    }
}

TEST(CommandLine, TheProblemNamesWhatTheUserTyped) {
    // The lambda fixes the given language to Russian, so only the quoted argument matters in each
    // check.
    const auto problem = [](const Arguments& arguments) {
        return ParseCommandLine(arguments, Language::Russian).problem;
    };
    // The problem quotes the switch as typed, capitals kept, not a lowered form.
    EXPECT_NE(problem({L"/apply", L"x", L"/QUIET"}).find(L"/QUIET"), std::wstring::npos);
    EXPECT_NE(problem({L"stray.txt"}).find(L"stray.txt"), std::wstring::npos);
    EXPECT_NE(problem({L"/log"}).find(L"/log"), std::wstring::npos);
    EXPECT_NE(problem({L"/apply"}).find(L"/apply"), std::wstring::npos);
}

// ---- /lang ----

TEST(CommandLine, LangGoesWithEveryFormAndNamesRussianOrEnglish) {
    // language is empty when no /lang named a known language. The rows "alone" and "twice" still
    // expect English: a valid first /lang is kept even when the form as a whole is bad.
    const struct {
        const char* name;
        Arguments arguments;
        RunMode mode;
        std::optional<Language> language;
    } cases[] = {
        {"before apply", {L"/lang", L"en", L"/apply", L"ssd.txt"}, RunMode::Apply, Language::English},
        {"after apply, in capitals", {L"/apply", L"ssd.txt", L"-LANG", L"RU"}, RunMode::Apply, Language::Russian},
        {"with restore and a log",
         {L"/restore", L"b.reg", L"/lang", L"en", L"/log", L"q.log"},
         RunMode::Restore,
         Language::English},
        {"with usage", {L"/?", L"/lang", L"en"}, RunMode::Usage, Language::English},
        {"none given", {L"/apply", L"ssd.txt"}, RunMode::Apply, std::nullopt},
        {"alone", {L"/lang", L"en"}, RunMode::BadArguments, Language::English},
        {"without its name", {L"/apply", L"ssd.txt", L"/lang"}, RunMode::BadArguments, std::nullopt},
        {"followed by a switch", {L"/lang", L"/apply", L"ssd.txt"}, RunMode::BadArguments, std::nullopt},
        {"another language", {L"/apply", L"ssd.txt", L"/lang", L"de"}, RunMode::BadArguments, std::nullopt},
        {"twice", {L"/apply", L"ssd.txt", L"/lang", L"en", L"/lang", L"ru"}, RunMode::BadArguments, Language::English},
    };
    // The row "none given" expects no language even though Russian is given here, so
    // parsed.language reports only what /lang asked for.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CommandLine parsed = ParseCommandLine(c.arguments, Language::Russian);
        EXPECT_EQ(parsed.mode, c.mode);
        EXPECT_EQ(parsed.language, c.language);
        EXPECT_EQ(parsed.problem.empty(), c.mode != RunMode::BadArguments) << ToUtf8(parsed.problem);
    }
}

// The run's language: that of the first /lang naming one, else the one given (the Language
// file's or Windows'); the problems are told in it.
TEST(CommandLine, TheProblemIsToldInTheLanguageOfLangElseInTheOneGiven) {
    // Each row pairs arguments and a given language with the exact problem text expected in the
    // resolved run language.
    const struct {
        Arguments arguments;
        Language given;
        std::wstring problem;
    } cases[] = {
        {{L"/apply", L"ssd.txt", L"/quiet"}, Language::Russian, L"Неизвестный ключ «/quiet»."},
        {{L"/apply", L"ssd.txt", L"/quiet"}, Language::English, L"Unknown switch \"/quiet\"."},
        {{L"/lang", L"en", L"/apply", L"ssd.txt", L"/quiet"}, Language::Russian, L"Unknown switch \"/quiet\"."},
        {{L"/apply", L"/lang", L"ru"}, Language::English, L"После /apply укажите файл состояния опций."},
        {{L"/lang", L"en"}, Language::Russian, L"Give /apply or /restore."},
        {{L"/apply", L"ssd.txt", L"/lang", L"uk"}, Language::English, L"Give ru or en after /lang."},
        {{L"/apply", L"ssd.txt", L"/lang", L"uk"}, Language::Russian, L"После /lang укажите ru или en."},
    };
    // The problem's language is resolved before parsing, as in a real run.
    for (const auto& c : cases) {
        // AskedLanguage reads /lang even when the form is otherwise bad. For example, "/apply
        // /lang ru" with English given fails on /apply's missing file, yet the problem comes out
        // in Russian. An unknown name such as "uk" falls back to the given language.
        const Language run = texts::StartLanguage(AskedLanguage(c.arguments), c.given, 0);
        EXPECT_EQ(ToUtf8(ParseCommandLine(c.arguments, run).problem), ToUtf8(c.problem));
    }
}

// The usage and the problems speak the language of /lang, else the one the window was last
// switched to, else that of Windows; the log's own lines stay in English.
TEST(CommandLine, TheRunSpeaksTheLanguageChosenForIt) {
    // The rows show the order: /lang overrides the language file, and the file overrides the
    // display language. A file naming nothing known ("xx") is ignored, so the display language
    // decides, here English.
    const struct {
        const char* name;
        Arguments arguments;
        std::uint16_t displayLanguage;
        const char* remembered;  // the language file beside the program; null: none
        bool english;
    } cases[] = {
        {"Windows in Russian", {L"/?"}, 0x0419, nullptr, false},
        {"Windows in English", {L"/?"}, 0x0409, nullptr, true},
        {"Windows in Ukrainian", {L"/?"}, 0x0422, nullptr, false},
        {"the window switched to English", {L"/?"}, 0x0419, "en", true},
        {"the window switched to Russian", {L"/?"}, 0x0409, "ru", false},
        {"a language file of nothing known", {L"/?"}, 0x0409, "xx", true},
        {"/lang en", {L"/lang", L"en", L"/?"}, 0x0419, "ru", true},
        {"/lang ru", {L"/?", L"/lang", L"ru"}, 0x0409, "en", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::CommandLineWorld world;
        world.machine.SetDisplayLanguage(c.displayLanguage);
        // The language file is placed beside the program only in rows that set remembered.
        if (c.remembered != nullptr) world.files.AddTextFile(L"C:\\Quillmere\\Language", c.remembered);
        // Printing the usage counts as a finished run, with the Done exit code.
        EXPECT_EQ(world.Run(c.arguments), ExitCode::Done);
        const std::wstring usage = world.console.Text();
        // Both heading checks must hold, so the usage starts with exactly one of the two headings.
        // The first 40 characters are printed on failure.
        EXPECT_EQ(usage.starts_with(L"Quillmere without its window"), c.english) << ToUtf8(usage.substr(0, 40));
        EXPECT_EQ(usage.starts_with(L"Quillmere без окна"), !c.english) << ToUtf8(usage.substr(0, 40));
        // The exit code list inside the usage is translated too; its 3010 line is matched whole,
        // CRLF line breaks included.
        EXPECT_NE(usage.find(c.english ? L"\r\n  3010  changes applied, a restart is needed\r\n"
                                       : L"\r\n  3010  изменения применены, нужна перезагрузка\r\n"),
                  std::wstring::npos);
        EXPECT_NE(usage.find(L"/lang"), std::wstring::npos) << "the usage tells of /lang";
    }

    // After the loop, one bad run under an English display checks that the problem line is
    // English. The result line is the same English text that the Russian-speaking run in the
    // earlier test wrote.
    testing::CommandLineWorld world;
    world.machine.SetDisplayLanguage(0x0409);
    world.WriteStateFile("11000000000001");
    EXPECT_EQ(world.Run({L"/apply", L"ssd.txt", L"/quiet"}), ExitCode::BadArguments);
    const std::vector<std::wstring> lines = world.LogLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(ToUtf8(lines[1]), "Unknown switch \"/quiet\". Help: quillmere64.exe /?");
    EXPECT_EQ(ToUtf8(lines[2]), "Result: nothing changed: bad arguments, state file or backup file; exit code 2.");
}

// The window opens exactly when the command line holds nothing after the program's name.
TEST(CommandLineArguments, OnlyTheProgramsOwnNameMeansNoArguments) {
    // Each row gives a raw command line, program name included, and whether anything follows the
    // name.
    const struct {
        std::wstring_view commandLine;
        bool hasArguments;
    } cases[] = {
        {L"quillmere64.exe", false},
        {L"quillmere64.exe   \t", false},
        {L"\"C:\\Program Files\\Q\\quillmere64.exe\"", false},
        {L"\"C:\\Program Files\\Q\\quillmere64.exe\"  ", false},
        {L"\"C:\\Program Files\\Q\\quillmere64.exe\"/?", true},
        {L"\"C:\\Program Files\\Q\\quillmere64.exe\" /apply x", true},
        {L"C:\\Q\\quillmere64.exe /apply x", true},
        {L"C:\\Q\\quillmere64.exe\t-?", true},
        {L"C:\\Q\\quillmere64.exe \"\"", true},
        {L"\"C:\\Program Files\\Q\\quillmere64.exe", false},
        {L"", false},
    };
    // The rows show the rules. Trailing blanks and tabs are not arguments. Text right after a
    // closing quote is one, as is an empty quoted pair. An unclosed quote takes the rest of the
    // line as the name, and an empty line has no arguments.
    for (const auto& c : cases) {
        EXPECT_EQ(platform::CommandLineHasArguments(c.commandLine), c.hasArguments) << ToUtf8(c.commandLine);
    }
}

}  // namespace
}  // namespace quillmere::command_line
