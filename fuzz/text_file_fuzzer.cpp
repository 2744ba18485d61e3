// The text-file decoding under the option state file and the Trim output: any bytes give
// a text, its lines and an encoding, and the text survives being written back.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "platform/text_file.h"

namespace {

using quillmere::platform::TextEncoding;
namespace text_file = quillmere::platform;

bool StartsWith(const std::vector<std::uint8_t>& bytes, std::vector<std::uint8_t> mark) {
    return bytes.size() >= mark.size() && std::equal(mark.begin(), mark.end(), bytes.begin());
}

TextEncoding EncodingByMark(const std::vector<std::uint8_t>& bytes) {
    if (StartsWith(bytes, {0xEF, 0xBB, 0xBF})) return TextEncoding::Utf8;
    if (StartsWith(bytes, {0xFF, 0xFE})) return TextEncoding::Utf16Le;
    if (StartsWith(bytes, {0xFE, 0xFF})) return TextEncoding::Utf16Be;
    return TextEncoding::Ansi;
}

bool IsSurrogate(wchar_t c) { return c >= 0xD800 && c <= 0xDFFF; }
bool IsCodePoint(wchar_t c) { return c >= 0 && static_cast<std::uint32_t>(c) <= 0x10FFFF; }

// The text with CR LF and CR turned into LF: what the lines must add up to.
std::wstring WithLfEndings(const std::wstring& text) {
    std::wstring out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\r') {
            out.push_back(L'\n');
            if (i + 1 < text.size() && text[i + 1] == L'\n') ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

void CheckLines(const std::wstring& text, const std::vector<std::wstring>& lines) {
    std::wstring joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        FUZZ_CHECK(lines[i].find_first_of(L"\r\n") == std::wstring::npos);
        if (i > 0) joined.push_back(L'\n');
        joined += lines[i];
    }
    const std::wstring expected = WithLfEndings(text);
    if (!expected.empty() && expected.back() == L'\n') joined.push_back(L'\n');
    FUZZ_CHECK(joined == expected);
}

void CheckRoundTrips(const std::vector<std::uint8_t>& bytes, TextEncoding encoding, const std::wstring& text) {
    FUZZ_CHECK(text_file::DecodeTextFile(text_file::EncodeTextFile(text, encoding)) == text);

    const bool evenUnicode = encoding != TextEncoding::Ansi && encoding != TextEncoding::Utf8 && bytes.size() % 2 == 0;
    const bool cleanUtf8 = encoding == TextEncoding::Utf8 && text.find(L'\uFFFD') == std::wstring::npos;
    if (encoding == TextEncoding::Ansi || evenUnicode || cleanUtf8) {
        FUZZ_CHECK(text_file::EncodeTextFile(text, encoding) == bytes);
    }

    const bool hasSurrogate = std::any_of(text.begin(), text.end(), IsSurrogate);
    for (const TextEncoding unicode : {TextEncoding::Utf8, TextEncoding::Utf16Le, TextEncoding::Utf16Be}) {
        const std::vector<std::uint8_t> written = text_file::EncodeTextFile(text, unicode);
        FUZZ_CHECK(text_file::DetectTextEncoding(written) == unicode);
        // UTF-8 cannot carry a lone surrogate that a UTF-16 file may hold.
        if (unicode == TextEncoding::Utf8 && hasSurrogate) continue;
        FUZZ_CHECK(text_file::DecodeTextFile(written) == text);
    }

    // ANSI keeps every character Windows-1251 has and writes "?" for the others. A text
    // whose first letters spell a byte-order mark in Windows-1251 reads back as Unicode.
    const bool narrow = std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= 0 && c < 0x10000; });
    const std::vector<std::uint8_t> ansi = text_file::EncodeTextFile(text, TextEncoding::Ansi);
    if (narrow && text_file::DetectTextEncoding(ansi) == TextEncoding::Ansi) {
        const std::wstring back = text_file::DecodeTextFile(ansi);
        FUZZ_CHECK(back.size() == text.size());
        for (std::size_t i = 0; i < text.size(); ++i) FUZZ_CHECK(back[i] == text[i] || back[i] == L'?');
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes = quillmere::fuzz::Bytes(data, size);

    const TextEncoding encoding = text_file::DetectTextEncoding(bytes);
    FUZZ_CHECK(encoding == EncodingByMark(bytes));

    const std::wstring text = text_file::DecodeTextFile(bytes);
    FUZZ_CHECK(std::all_of(text.begin(), text.end(), IsCodePoint));
    if (encoding == TextEncoding::Ansi || encoding == TextEncoding::Utf8) {
        FUZZ_CHECK(std::none_of(text.begin(), text.end(), IsSurrogate));
    }
    if (encoding == TextEncoding::Ansi) FUZZ_CHECK(text.size() == bytes.size());

    const std::vector<std::wstring> lines = text_file::SplitTextLines(bytes);
    FUZZ_CHECK(lines == text_file::SplitLines(text));
    CheckLines(text, lines);
    CheckRoundTrips(bytes, encoding, text);
    return 0;
}
