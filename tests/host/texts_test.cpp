#include "texts/texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "texts/text_table.h"

namespace quillmere::texts {
namespace {

bool IsCyrillic(wchar_t c) { return c >= 0x0400 && c <= 0x04FF; }

// The numbers of the "%1" .. "%9" a text takes.
std::multiset<wchar_t> Placeholders(std::wstring_view text) {
    std::multiset<wchar_t> found;
    for (std::size_t at = 0; at + 1 < text.size(); ++at) {
        if (text[at] == L'%' && text[at + 1] >= L'1' && text[at + 1] <= L'9') found.insert(text[at + 1]);
    }
    return found;
}

std::set<wchar_t> Distinct(const std::multiset<wchar_t>& numbers) { return {numbers.begin(), numbers.end()}; }

std::string Named(TextId id) { return "text " + std::to_string(static_cast<int>(id)); }

TEST(Texts, EveryTextIsThereInBothLanguagesAndTheEnglishOnesAreInLatinLetters) {
    for (std::size_t index = 0; index < kTextCount; ++index) {
        const auto id = static_cast<TextId>(index);
        SCOPED_TRACE(Named(id));
        const std::wstring_view russian = Text(Language::Russian, id);
        const std::wstring_view english = Text(Language::English, id);
        EXPECT_FALSE(russian.empty());
        EXPECT_FALSE(english.empty());
        EXPECT_EQ(std::count_if(english.begin(), english.end(), IsCyrillic), 0) << ::testing::PrintToString(english);
        // The same values go into both: a translation that drops or adds one loses a file
        // name or a reason.
        EXPECT_EQ(Distinct(Placeholders(english)), Distinct(Placeholders(russian)));
        // A line end or a blank that starts or ends a text belongs to how it is put together.
        EXPECT_EQ(english.front() == L'\n', russian.front() == L'\n');
        EXPECT_EQ(english.back() == L'\n', russian.back() == L'\n');
        EXPECT_EQ(english.back() == L' ', russian.back() == L' ');
    }
}

TEST(Texts, EachTableHoldsItsOwnLanguage) {
    std::size_t differing = 0;
    for (std::size_t index = 0; index < kTextCount; ++index) {
        EXPECT_EQ(RussianTexts()[index].id, static_cast<TextId>(index));
        EXPECT_EQ(EnglishTexts()[index].id, static_cast<TextId>(index));
        if (RussianTexts()[index].text != EnglishTexts()[index].text) ++differing;
    }
    // Only the Latin "OK" of the damaged file's notice is the same in both.
    EXPECT_EQ(differing, kTextCount - 1);
    EXPECT_EQ(Text(Language::Russian, TextId::CaptionEnableTrim), L"Включить Trim");
    EXPECT_EQ(Text(Language::English, TextId::CaptionEnableTrim), L"Enable Trim");
}

TEST(Texts, FillPutsThePartsWhereTheTextSays) {
    const struct {
        std::wstring_view pattern;
        std::initializer_list<std::wstring_view> values;
        std::wstring filled;
    } cases[] = {
        {L"Restore from %1?\n\n%2", {L"16.12.2026", L"C:\\b.reg"}, L"Restore from 16.12.2026?\n\nC:\\b.reg"},
        {L"%2 before %1", {L"a", L"b"}, L"b before a"},
        {L"%1 and %1", {L"x"}, L"x and x"},
        {L"a value's own %1 stays: %1", {L"%1%2"}, L"a value's own %1%2 stays: %1%2"},
        {L"100% sure, %d, %", {L"x"}, L"100% sure, %d, %"},
        {L"no value for %2", {L"x"}, L"no value for %2"},
        {L"", {L"x"}, L""},
    };
    for (const auto& c : cases) EXPECT_EQ(Fill(c.pattern, c.values), c.filled) << ::testing::PrintToString(c.pattern);
}

}  // namespace
}  // namespace quillmere::texts
