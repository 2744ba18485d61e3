#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_encoding.h"
#include "support/help_sources.h"

// Quillmere.en.chm is the Russian help translated page by page: the same files, the same
// contents, the same registry facts and commands, the same verdict tables; its sources are
// plain ASCII, so that no Russian text can remain in them unnoticed.

namespace quillmere::testing {
namespace {

constexpr std::wstring_view kProjectFile = L"Quillmere.hhp";
const std::wstring kEnglish = L"en/";

bool EndsWith(std::wstring_view text, std::wstring_view ending) {
    return text.size() >= ending.size() && text.substr(text.size() - ending.size()) == ending;
}

bool HasCyrillic(std::wstring_view text) {
    return std::any_of(text.begin(), text.end(), [](wchar_t c) { return c >= 0x0400 && c <= 0x052F; });
}

// The visible text of every <code> element and command block, in order.
std::vector<std::wstring> LiteralTexts(std::wstring_view html) {
    std::vector<std::wstring> texts;
    const struct {
        std::wstring_view open;
        std::wstring_view close;
    } kinds[] = {{L"<code>", L"</code>"}, {L"<p class=\"command\">", L"</p>"}};
    for (const auto& kind : kinds) {
        std::size_t at = 0;
        while ((at = html.find(kind.open, at)) != std::wstring_view::npos) {
            const auto start = at + kind.open.size();
            const auto end = html.find(kind.close, start);
            if (end == std::wstring_view::npos) break;
            texts.push_back(VisibleText(html.substr(start, end - start)));
            at = end;
        }
    }
    return texts;
}

// Table cells with a fixed translation: verdicts, Windows generations, disk kinds, ticks.
const std::map<std::wstring, std::wstring>& CellTranslations() {
    static const std::map<std::wstring, std::wstring> translations = {
        {L"рекомендуется", L"recommended"},
        {L"не рекомендуется", L"not recommended"},
        {L"на ваше усмотрение", L"up to you"},
        {L"да", L"yes"},
        {L"нет", L"no"},
        {L"\u2014", L"\u2014"},
        {L"8 и 8.1", L"8 and 8.1"},
        {L"10 и 11", L"10 and 11"},
        {L"Windows 8 и 8.1", L"Windows 8 and 8.1"},
        {L"Windows 10 и 11", L"Windows 10 and 11"},
        {L"без батареи", L"without a battery"},
        {L"с батареей", L"with a battery"},
        {L"установлен", L"ticked"},
        {L"снят", L"unticked"},
        {L"\u2116", L"No."},
    };
    return translations;
}

class EnglishHelpFile : public ::testing::Test {
protected:
    HelpProject russian = ParseHelpProject(ReadHelpSource(kProjectFile));
    HelpProject english = ParseHelpProject(ReadHelpSource(kEnglish + std::wstring(kProjectFile)));
    std::vector<SitemapItem> russianContents = ParseSitemap(ReadHelpSource(Option(russian, L"Contents file")));
    std::vector<SitemapItem> contents = ParseSitemap(ReadHelpSource(kEnglish + Option(english, L"Contents file")));
    std::vector<SitemapItem> index = ParseSitemap(ReadHelpSource(kEnglish + Option(english, L"Index file")));

    static std::wstring Option(const HelpProject& project, const std::wstring& key) {
        const auto found = project.options.find(key);
        return found == project.options.end() ? std::wstring() : found->second;
    }

    std::vector<std::wstring> Pages() const {
        std::vector<std::wstring> pages;
        std::copy_if(english.files.begin(), english.files.end(), std::back_inserter(pages),
                     [](const std::wstring& file) { return EndsWith(file, L".htm"); });
        return pages;
    }

    // What the compiler packs: the listed sources, the contents and the index.
    std::vector<std::wstring> Sources() const {
        std::vector<std::wstring> sources = Pages();
        sources.push_back(Option(english, L"Contents file"));
        sources.push_back(Option(english, L"Index file"));
        sources.push_back(std::wstring(kProjectFile));
        return sources;
    }
};

TEST_F(EnglishHelpFile, ProjectCompilesItsOwnFileInEnglish) {
    EXPECT_EQ(ToUtf8(Option(english, L"Compiled file")), "Quillmere.en.chm");
    // 0x409 is English (United States), code page 1252: the viewer reads the contents and the
    // index with it.
    EXPECT_EQ(Option(english, L"Language").substr(0, 5), L"0x409");
    for (const std::wstring key : {L"Contents file", L"Index file", L"Default topic", L"Default Window"}) {
        SCOPED_TRACE(ToUtf8(key));
        EXPECT_EQ(ToUtf8(Option(english, key)), ToUtf8(Option(russian, key)));
    }
    const auto window = english.windows.find(Option(english, L"Default Window"));
    ASSERT_NE(window, english.windows.end());
    for (const std::wstring key : {L"Contents file", L"Index file", L"Default topic"}) {
        EXPECT_NE(window->second.find(L"\"" + Option(english, key) + L"\""), std::wstring::npos) << ToUtf8(key);
    }
}

TEST_F(EnglishHelpFile, HasEveryRussianPageUnderTheSameNameAndNoOther) {
    // The program opens a topic by its file name, whichever language its help is in.
    std::vector<std::wstring> translated = english.files;
    std::vector<std::wstring> original = russian.files;
    std::sort(translated.begin(), translated.end());
    std::sort(original.begin(), original.end());
    EXPECT_EQ(translated, original);
    for (const auto& page : Pages()) {
        EXPECT_TRUE(HelpSourceExists(kEnglish + page)) << ToUtf8(page);
    }
    // The stylesheet is the Russian one, copied in by the build.
    EXPECT_FALSE(HelpSourceExists(kEnglish + L"quillmere.css"));
}

TEST_F(EnglishHelpFile, ContentsListTheSameTopicsInTheSameOrderUnderTheirPageTitles) {
    ASSERT_EQ(contents.size(), russianContents.size());
    for (std::size_t i = 0; i < contents.size(); ++i) {
        SCOPED_TRACE(ToUtf8(contents[i].name));
        EXPECT_EQ(ToUtf8(contents[i].page), ToUtf8(russianContents[i].page));
        const std::wstring html = ReadHelpSource(kEnglish + contents[i].page);
        EXPECT_EQ(ToUtf8(ElementText(html, L"title")), ToUtf8(contents[i].name));
        EXPECT_EQ(ToUtf8(ElementText(html, L"h1")), ToUtf8(contents[i].name));
    }
}

TEST_F(EnglishHelpFile, IndexLeadsToEveryPageAndOnlyToCompiledOnes) {
    std::set<std::wstring> indexed;
    for (const auto& item : index) {
        SCOPED_TRACE(ToUtf8(item.name));
        EXPECT_FALSE(item.name.empty());
        if (item.page.empty()) continue;  // a heading over the items below it
        EXPECT_NE(std::find(english.files.begin(), english.files.end(), item.page), english.files.end());
        indexed.insert(item.page);
    }
    for (const auto& page : Pages()) {
        EXPECT_TRUE(indexed.contains(page)) << ToUtf8(page) << " cannot be found through the index";
    }
}

TEST_F(EnglishHelpFile, SourcesArePlainAsciiWithoutRussianText) {
    for (const auto& source : Sources()) {
        SCOPED_TRACE(ToUtf8(source));
        const auto bytes = ReadHelpSourceBytes(kEnglish + source);
        const auto firstWide = std::find_if(bytes.begin(), bytes.end(), [](auto byte) { return byte >= 0x80; });
        EXPECT_EQ(firstWide, bytes.end()) << "a byte above 0x7F at offset " << (firstWide - bytes.begin());
        const std::wstring text = ReadHelpSource(kEnglish + source);
        // A numeric character reference could still spell Cyrillic.
        EXPECT_EQ(text.find(L"&#"), std::wstring::npos);
        EXPECT_FALSE(HasCyrillic(text));
        if (source != kProjectFile) {
            EXPECT_NE(text.find(L"charset=windows-1252"), std::wstring::npos);
        }
    }
}

TEST(EnglishHelpSourceReading, CyrillicIsFoundWhereverItStands) {
    EXPECT_TRUE(HasCyrillic(L"\u0410"));
    EXPECT_TRUE(HasCyrillic(L"Disable \u0451"));
    EXPECT_FALSE(HasCyrillic(L"Disable Superfetch \u2014 \u00AB8.3\u00BB"));
    EXPECT_FALSE(HasCyrillic(L""));
}

TEST_F(EnglishHelpFile, PagesLinkToTheSameTopicsAsTheRussianOnes) {
    for (const auto& page : Pages()) {
        SCOPED_TRACE(ToUtf8(page));
        const auto translated = LinkTargets(ReadHelpSource(kEnglish + page));
        const auto original = LinkTargets(ReadHelpSource(page));
        EXPECT_EQ(std::set<std::wstring>(translated.begin(), translated.end()),
                  std::set<std::wstring>(original.begin(), original.end()));
    }
}

// Registry paths, values, commands and file names are never translated: each one a Russian
// page quotes is quoted on its English page too.
TEST_F(EnglishHelpFile, PagesQuoteTheSameRegistryPathsCommandsAndFileNames) {
    for (const auto& page : Pages()) {
        SCOPED_TRACE(ToUtf8(page));
        const auto translated = LiteralTexts(ReadHelpSource(kEnglish + page));
        const std::set<std::wstring> quoted(translated.begin(), translated.end());
        for (const auto& literal : LiteralTexts(ReadHelpSource(page))) {
            if (HasCyrillic(literal)) continue;  // an example written in Russian is translated
            EXPECT_TRUE(quoted.contains(literal)) << "missing: " << ToUtf8(literal);
        }
    }
}

// The Russian tables are checked against the program's advice and settings; the English ones
// must say the same, cell for cell.
TEST_F(EnglishHelpFile, TablesSayWhatTheRussianTablesSay) {
    for (const auto& page : Pages()) {
        SCOPED_TRACE(ToUtf8(page));
        const auto translated = Tables(ReadHelpSource(kEnglish + page));
        const auto original = Tables(ReadHelpSource(page));
        ASSERT_EQ(translated.size(), original.size());
        for (std::size_t t = 0; t < original.size(); ++t) {
            EXPECT_EQ(ToUtf8(translated[t].tag), ToUtf8(original[t].tag));
            ASSERT_EQ(translated[t].rows.size(), original[t].rows.size()) << "table " << t;
            for (std::size_t r = 0; r < original[t].rows.size(); ++r) {
                const auto& cells = original[t].rows[r];
                ASSERT_EQ(translated[t].rows[r].size(), cells.size()) << "table " << t << ", row " << r;
                for (std::size_t c = 0; c < cells.size(); ++c) {
                    const std::wstring russianText = VisibleText(cells[c].content);
                    const std::wstring englishText = VisibleText(translated[t].rows[r][c].content);
                    const auto translation = CellTranslations().find(russianText);
                    if (translation != CellTranslations().end()) {
                        EXPECT_EQ(ToUtf8(englishText), ToUtf8(translation->second)) << "table " << t << ", row " << r;
                    } else if (!HasCyrillic(russianText)) {
                        EXPECT_EQ(ToUtf8(englishText), ToUtf8(russianText)) << "table " << t << ", row " << r;
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace quillmere::testing
