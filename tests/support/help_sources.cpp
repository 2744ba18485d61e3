#include "support/help_sources.h"

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "platform/text_encoding.h"
#include "platform/text_file.h"
#include "support/source_paths.h"

namespace quillmere::testing {
namespace {

constexpr char kHelpSourceFolder[] = "help/src";

std::string HelpSourcePath(std::wstring_view name) {
    return SourcePath(std::string(kHelpSourceFolder) + "/" + ToUtf8(name));
}

std::wstring Trim(std::wstring_view text) {
    const auto isBlank = [](wchar_t c) { return std::iswspace(static_cast<wint_t>(c)) != 0; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return std::wstring(text);
}

std::wstring Lowered(std::wstring_view text) {
    std::wstring lowered(text);
    for (auto& c : lowered) {
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
    }
    return lowered;
}

// The value of name="..." inside a tag's text, or nothing.
std::wstring AttributeValue(std::wstring_view tag, std::wstring_view attribute) {
    const std::wstring lowered = Lowered(tag);
    const std::wstring key = std::wstring(attribute) + L"=\"";
    const auto at = lowered.find(key);
    if (at == std::wstring::npos) return {};
    const auto start = at + key.size();
    const auto end = tag.find(L'"', start);
    if (end == std::wstring_view::npos) return {};
    return std::wstring(tag.substr(start, end - start));
}

}  // namespace

std::vector<std::uint8_t> ReadHelpSourceBytes(std::wstring_view name) {
    std::ifstream file(HelpSourcePath(name), std::ios::binary);
    if (!file) throw std::runtime_error("cannot open help source " + ToUtf8(name));
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::wstring ReadHelpSource(std::wstring_view name) { return platform::DecodeTextFile(ReadHelpSourceBytes(name)); }

bool HelpSourceExists(std::wstring_view name) {
    std::error_code error;
    return std::filesystem::is_regular_file(HelpSourcePath(name), error);
}

std::vector<std::wstring> HelpSourceNames() {
    std::vector<std::wstring> names;
    for (const auto& entry : std::filesystem::directory_iterator(SourcePath(kHelpSourceFolder))) {
        if (entry.is_regular_file()) names.push_back(FromUtf8(entry.path().filename().string()));
    }
    std::sort(names.begin(), names.end());
    return names;
}

HelpProject ParseHelpProject(std::wstring_view text) {
    HelpProject project;
    std::wstring section;
    for (const auto& rawLine : platform::SplitLines(text)) {
        const std::wstring line = Trim(rawLine);
        if (line.empty() || line.front() == L';') continue;
        if (line.front() == L'[' && line.back() == L']') {
            section = line.substr(1, line.size() - 2);
        } else if (section == L"OPTIONS" || section == L"WINDOWS") {
            const auto equals = line.find(L'=');
            if (equals != std::wstring::npos) {
                auto& settings = section == L"OPTIONS" ? project.options : project.windows;
                settings[Trim(line.substr(0, equals))] = Trim(line.substr(equals + 1));
            }
        } else if (section == L"FILES") {
            project.files.push_back(line);
        }
    }
    return project;
}

std::vector<SitemapItem> ParseSitemap(std::wstring_view text) {
    std::vector<SitemapItem> items;
    const std::wstring lowered = Lowered(text);
    constexpr std::wstring_view kItemStart = L"<object type=\"text/sitemap\">";
    constexpr std::wstring_view kItemEnd = L"</object>";
    std::size_t at = 0;
    while ((at = lowered.find(kItemStart, at)) != std::wstring::npos) {
        const auto end = lowered.find(kItemEnd, at);
        if (end == std::wstring::npos) throw std::runtime_error("unterminated sitemap object");
        SitemapItem item;
        std::size_t param = at;
        while ((param = lowered.find(L"<param", param)) != std::wstring::npos && param < end) {
            const auto close = text.find(L'>', param);
            const auto tag = text.substr(param, close - param);
            const std::wstring name = Lowered(AttributeValue(tag, L"name"));
            if (name == L"name") item.name = AttributeValue(tag, L"value");
            if (name == L"local") item.page = AttributeValue(tag, L"value");
            param = close;
        }
        items.push_back(std::move(item));
        at = end;
    }
    return items;
}

std::wstring VisibleText(std::wstring_view html) {
    static const std::pair<std::wstring_view, std::wstring_view> kEntities[] = {
        {L"&amp;", L"&"},        {L"&lt;", L"<"},         {L"&gt;", L">"},
        {L"&quot;", L"\""},      {L"&nbsp;", L" "},       {L"&mdash;", L"\u2014"},
        {L"&laquo;", L"\u00AB"}, {L"&raquo;", L"\u00BB"}, {L"&rarr;", L"\u2192"},
    };
    std::wstring text;
    bool inTag = false;
    bool blankPending = false;
    for (std::size_t i = 0; i < html.size(); ++i) {
        const wchar_t c = html[i];
        if (inTag) {
            inTag = c != L'>';
            continue;
        }
        if (c == L'<') {
            inTag = true;
            continue;
        }
        if (std::iswspace(static_cast<wint_t>(c))) {
            blankPending = true;
            continue;
        }
        if (blankPending && !text.empty()) text += L' ';
        blankPending = false;
        if (c == L'&') {
            const auto entity = std::find_if(std::begin(kEntities), std::end(kEntities),
                                             [&](const auto& e) { return html.substr(i, e.first.size()) == e.first; });
            if (entity != std::end(kEntities)) {
                text += entity->second;
                i += entity->first.size() - 1;
                continue;
            }
        }
        text += c;
    }
    return text;
}

std::wstring ElementText(std::wstring_view html, std::wstring_view tag) {
    const std::wstring lowered = Lowered(html);
    const auto open = lowered.find(L"<" + std::wstring(tag));
    if (open == std::wstring::npos) return {};
    const auto contentStart = lowered.find(L'>', open);
    const auto close = lowered.find(L"</" + std::wstring(tag) + L">", contentStart);
    if (contentStart == std::wstring::npos || close == std::wstring::npos) return {};
    return VisibleText(html.substr(contentStart + 1, close - contentStart - 1));
}

std::vector<std::wstring> LinkTargets(std::wstring_view html) {
    std::vector<std::wstring> targets;
    const std::wstring lowered = Lowered(html);
    constexpr std::wstring_view kHref = L"href=\"";
    std::size_t at = 0;
    while ((at = lowered.find(kHref, at)) != std::wstring::npos) {
        const auto start = at + kHref.size();
        const auto end = html.find(L'"', start);
        if (end == std::wstring_view::npos) break;
        targets.emplace_back(html.substr(start, end - start));
        at = end;
    }
    return targets;
}

std::wstring TagAttribute(std::wstring_view tag, std::wstring_view attribute) { return AttributeValue(tag, attribute); }

std::vector<HtmlTable> Tables(std::wstring_view html) {
    std::vector<HtmlTable> tables;
    const std::wstring lowered = Lowered(html);
    // The text from `at` to the end of the tag that starts there.
    const auto tagAt = [&](std::size_t at) {
        const auto close = lowered.find(L'>', at);
        if (close == std::wstring::npos) throw std::runtime_error("unterminated tag");
        return std::wstring(html.substr(at, close + 1 - at));
    };
    std::size_t at = 0;
    while ((at = lowered.find(L"<table", at)) != std::wstring::npos) {
        const auto end = lowered.find(L"</table>", at);
        if (end == std::wstring::npos) throw std::runtime_error("unterminated table");
        if (lowered.find(L"<table", at + 1) < end) throw std::runtime_error("a table inside a table");
        HtmlTable table;
        table.tag = tagAt(at);
        std::size_t row = at;
        while ((row = lowered.find(L"<tr", row)) != std::wstring::npos && row < end) {
            const auto rowEnd = std::min(lowered.find(L"<tr", row + 1), end);
            std::vector<HtmlCell> cells;
            std::size_t cell = row;
            while (true) {
                const auto td = lowered.find(L"<td", cell);
                const auto th = lowered.find(L"<th", cell);
                cell = std::min(td, th);
                if (cell >= rowEnd) break;
                HtmlCell found;
                found.tag = tagAt(cell);
                const auto contentStart = cell + found.tag.size();
                const auto closing = lowered.find(cell == td ? L"</td>" : L"</th>", contentStart);
                const auto contentEnd = std::min(closing, rowEnd);
                found.content = std::wstring(html.substr(contentStart, contentEnd - contentStart));
                cells.push_back(std::move(found));
                cell = contentEnd;
            }
            table.rows.push_back(std::move(cells));
            row = rowEnd;
        }
        tables.push_back(std::move(table));
        at = end;
    }
    return tables;
}

std::size_t LongestUnbreakableRun(std::wstring_view html) {
    static const std::wstring_view kBreakingTags[] = {L"br", L"wbr", L"p", L"div", L"ul", L"ol", L"li"};
    std::size_t longest = 0;
    std::size_t run = 0;
    const auto endRun = [&] {
        longest = std::max(longest, run);
        run = 0;
    };
    for (std::size_t i = 0; i < html.size(); ++i) {
        const wchar_t c = html[i];
        if (c == L'<') {
            const auto close = html.find(L'>', i);
            if (close == std::wstring_view::npos) break;
            std::wstring name = Lowered(html.substr(i + 1, close - i - 1));
            if (!name.empty() && name.front() == L'/') name.erase(0, 1);
            name = name.substr(0, name.find_first_of(L" \t\r\n/"));
            if (std::find(std::begin(kBreakingTags), std::end(kBreakingTags), name) != std::end(kBreakingTags)) {
                endRun();
            }
            i = close;
        } else if (std::iswspace(static_cast<wint_t>(c))) {
            endRun();
        } else {
            if (c == L'&') {
                const auto semicolon = html.find(L';', i);
                if (semicolon != std::wstring_view::npos && semicolon - i <= 8) i = semicolon;
            }
            ++run;
        }
    }
    endRun();
    return longest;
}

}  // namespace quillmere::testing
