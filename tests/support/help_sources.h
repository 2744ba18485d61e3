#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere::testing {

// The sources of the help file Quillmere.chm, in help/src: HTML pages, a stylesheet, the
// project (.hhp), the contents (.hhc) and the index (.hhk), all in Windows-1251.

std::vector<std::uint8_t> ReadHelpSourceBytes(std::wstring_view name);
// Decoded from Windows-1251.
std::wstring ReadHelpSource(std::wstring_view name);
bool HelpSourceExists(std::wstring_view name);
// The names of the files in help/src.
std::vector<std::wstring> HelpSourceNames();

struct HelpProject {
    std::map<std::wstring, std::wstring> options;  // [OPTIONS]: "Contents file" and so on
    std::map<std::wstring, std::wstring> windows;  // [WINDOWS]: name, then the definition
    std::vector<std::wstring> files;               // [FILES], in order
};

HelpProject ParseHelpProject(std::wstring_view text);

// One item of a contents or index file. An index heading that only groups other items
// has no page.
struct SitemapItem {
    std::wstring name;
    std::wstring page;
};

std::vector<SitemapItem> ParseSitemap(std::wstring_view text);

// What a reader sees of some HTML: no tags, the entities the pages use decoded, every run
// of white space one blank.
std::wstring VisibleText(std::wstring_view html);
// The visible text of the first element with this tag, such as "title" or "h1"; empty when
// there is none.
std::wstring ElementText(std::wstring_view html, std::wstring_view tag);
// The targets of all href attributes, in order.
std::vector<std::wstring> LinkTargets(std::wstring_view html);

// The value of an attribute in the text of a tag, such as width in <table width="480">;
// empty when the tag has none.
std::wstring TagAttribute(std::wstring_view tag, std::wstring_view attribute);

struct HtmlCell {
    std::wstring tag;      // the opening <td ...> or <th ...>
    std::wstring content;  // the HTML inside it
};

struct HtmlTable {
    std::wstring tag;  // the opening <table ...>
    std::vector<std::vector<HtmlCell>> rows;
};

// The tables of a page, in order. Throws on a table inside a table, which the pages do not use.
std::vector<HtmlTable> Tables(std::wstring_view html);

// The longest run of visible characters in some HTML that a browser cannot wrap: lines break
// at white space and at <br>, <wbr> and block elements, never inside a word, at a hyphen or at
// &nbsp;. Other tags are inline and join the text on either side; an entity is one character.
std::size_t LongestUnbreakableRun(std::wstring_view html);

}  // namespace quillmere::testing
