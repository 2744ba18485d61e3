#include "persistence/registry_editor_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/registry_values.h"
#include "platform/text_encoding.h"
#include "support/reg_file.h"
#include "support/reg_file_content_print.h"

namespace quillmere::persistence {
namespace {

using platform::RegistryValue;
using testing::RegFileLines;
using Lines = std::vector<std::wstring>;
namespace values = platform::registry_values;
namespace type = platform::registry_type;

constexpr wchar_t kHeader[] = L"Windows Registry Editor Version 5.00";
constexpr wchar_t kKey[] = L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillmere Test";

RegFileValue Set(std::wstring name, RegistryValue data) { return {std::move(name), std::move(data)}; }

// One value of each layout, its lines in the file, and back.
struct ValueCase {
    const char* what;
    RegFileValue value;
    Lines lines;
};

std::vector<ValueCase> ValueCases() {
    return {
        {"a REG_DWORD", Set(L"Start", values::Dword(4)), {L"\"Start\"=dword:00000004"}},
        {"a REG_DWORD with every digit", Set(L"Mask", values::Dword(0x8000'00AF)), {L"\"Mask\"=dword:800000af"}},
        {"a REG_DWORD of three bytes",
         Set(L"Short", values::Raw(type::kDword, {1, 2, 3})),
         {L"\"Short\"=hex(4):01,02,03"}},
        {"a REG_DWORD without bytes", Set(L"None", values::Raw(type::kDword, {})), {L"\"None\"=hex(4):"}},
        {"a REG_SZ", Set(L"Enable", values::String(L"Y")), {L"\"Enable\"=\"Y\""}},
        {"a REG_SZ of no text", Set(L"Blank", values::String(L"")), {L"\"Blank\"=\"\""}},
        {"a REG_SZ with backslashes and quotes",
         Set(L"Path", values::String(L"C:\\Program Files\\\"Q\"")),
         {L"\"Path\"=\"C:\\\\Program Files\\\\\\\"Q\\\"\""}},
        {"a Cyrillic name and text", Set(L"Имя", values::String(L"Привет, мир")), {L"\"Имя\"=\"Привет, мир\""}},
        {"a REG_SZ with a null inside",
         Set(L"Two", values::Raw(type::kString, {0x61, 0, 0, 0, 0x62, 0, 0, 0})),
         {L"\"Two\"=hex(1):61,00,00,00,62,00,00,00"}},
        {"a REG_SZ without its null",
         Set(L"Open", values::Raw(type::kString, {0x61, 0, 0x62, 0})),
         {L"\"Open\"=hex(1):61,00,62,00"}},
        {"a REG_SZ of an odd byte count",
         Set(L"Odd", values::Raw(type::kString, {0x61, 0, 0})),
         {L"\"Odd\"=hex(1):61,00,00"}},
        {"a REG_SZ without bytes", Set(L"Void", values::Raw(type::kString, {})), {L"\"Void\"=hex(1):"}},
        {"a REG_SZ across lines",
         Set(L"Note", values::String(L"a\r\nb")),
         {L"\"Note\"=hex(1):61,00,0d,00,0a,00,62,00,00,00"}},
        // As the registry editor wrote a driver's path: 20 bytes on the first line, 25 on the
        // next, each line broken after the comma that reaches column 77.
        {"a REG_EXPAND_SZ over three lines",
         Set(L"ImagePath", values::ExpandString(L"System32\\DRIVERS\\atapi.sys")),
         {L"\"ImagePath\"=hex(2):53,00,79,00,73,00,74,00,65,00,6d,00,33,00,32,00,5c,00,44,00,\\",
          L"  52,00,49,00,56,00,45,00,52,00,53,00,5c,00,61,00,74,00,61,00,70,00,69,00,2e,\\",
          L"  00,73,00,79,00,73,00,00,00"}},
        {"a REG_MULTI_SZ over two lines",
         Set(L"PagingFiles", values::MultiString({L"?:\\pagefile.sys"})),
         {L"\"PagingFiles\"=hex(7):3f,00,3a,00,5c,00,70,00,61,00,67,00,65,00,66,00,69,00,6c,\\",
          L"  00,65,00,2e,00,73,00,79,00,73,00,00,00,00,00"}},
        {"an empty REG_MULTI_SZ", Set(L"PagingFiles", values::MultiString({})), {L"\"PagingFiles\"=hex(7):00,00"}},
        {"a REG_BINARY", Set(L"Blob", values::Binary({0x01, 0xFF, 0x80})), {L"\"Blob\"=hex:01,ff,80"}},
        {"an empty REG_BINARY", Set(L"Empty", values::Binary({})), {L"\"Empty\"=hex:"}},
        {"a REG_QWORD", Set(L"Big", values::Qword(0x0102'0304'0506'0708)), {L"\"Big\"=hex(b):08,07,06,05,04,03,02,01"}},
        {"a REG_NONE", Set(L"Nothing", values::Raw(type::kNone, {0xAB})), {L"\"Nothing\"=hex(0):ab"}},
        {"a type of the program's own", Set(L"Custom", values::Raw(0x2001, {0xAA})), {L"\"Custom\"=hex(2001):aa"}},
        {"a name with quotes and backslashes",
         Set(L"say \"hi\" \\ there", values::Dword(1)),
         {L"\"say \\\"hi\\\" \\\\ there\"=dword:00000001"}},
        {"the default value", Set(L"", values::String(L"default")), {L"@=\"default\""}},
        {"a value's removal", RegFileValue{L"Old", std::nullopt}, {L"\"Old\"=-"}},
    };
}

RegFileContent OneKey(std::vector<RegFileValue> keyValues) { return {{}, {{kKey, false, std::move(keyValues)}}, {}}; }

TEST(RegistryEditorFile, WritesEachLayoutAsTheRegistryEditorDoes) {
    for (const ValueCase& c : ValueCases()) {
        Lines expected = {kHeader, L"", L"[" + std::wstring(kKey) + L"]"};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        expected.push_back(L"");
        EXPECT_EQ(RegFileLines(EncodeRegFile(OneKey({c.value}))), expected) << c.what;
    }
}

TEST(RegistryEditorFile, EveryLayoutReadsBackAsTheSameTypeAndBytes) {
    std::vector<RegFileValue> all;
    for (const ValueCase& c : ValueCases()) {
        const RegFileContent alone = OneKey({c.value});
        EXPECT_EQ(DecodeRegFile(EncodeRegFile(alone)), alone) << c.what;
        all.push_back(c.value);
    }

    const RegFileContent whole = {
        {L" Две строки комментария", L" before the keys"},
        {
            {kKey, false, all},
            {L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillmere Test\\Made Since", true, {}},
            {L"HKEY_LOCAL_MACHINE\\SYSTEM\\Другой ключ", false, {Set(L"Start", values::Dword(2))}},
        },
        {L" and one after them"},
    };
    EXPECT_EQ(DecodeRegFile(EncodeRegFile(whole)), whole);
}

TEST(RegistryEditorFile, ReadsAFileEditedByHand) {
    // Upper-case digits, blanks around the parts, a continued line with trailing blanks, a
    // comment among the values, LF line ends and no line end at the close.
    const std::u16string text =
        u"Windows Registry Editor Version 5.00\n"
        u"\n"
        u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillmere Test]\n"
        u"  \"Start\" = dword:0000000A\n"
        u"; a note\n"
        u"\"Blob\"=hex:01, FF,\\  \n"
        u"    80\n"
        u"\"Old\"=-";
    std::vector<std::uint8_t> bytes{0xFF, 0xFE};
    const std::vector<std::uint8_t> body = ToUtf16LeBytes(text);
    bytes.insert(bytes.end(), body.begin(), body.end());

    EXPECT_EQ(DecodeRegFile(bytes),
              OneKey({Set(L"Start", values::Dword(10)), Set(L"Blob", values::Binary({0x01, 0xFF, 0x80})),
                      RegFileValue{L"Old", std::nullopt}}));
}

// A file as large as a backup may be, whose one value has a name of 300 000 characters and
// data over 2 400 continued lines: read in one pass over its lines (searching the joined line
// again at every continuation took seconds for such a file).
TEST(RegistryEditorFile, ReadsALargeFileWithALongNameAndManyContinuedLines) {
    std::vector<std::uint8_t> data(60'000);
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 31);
    const RegFileContent content = OneKey({Set(std::wstring(300'000, L'n'), values::Binary(data))});
    const std::vector<std::uint8_t> bytes = EncodeRegFile(content);
    ASSERT_GT(bytes.size(), 950'000u);
    ASSERT_LT(bytes.size(), 1'048'576u);
    ASSERT_GT(RegFileLines(bytes).size(), 2'400u);

    EXPECT_EQ(DecodeRegFile(bytes), content);
}

}  // namespace
}  // namespace quillmere::persistence
