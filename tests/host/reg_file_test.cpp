/*
 * Tests the .reg loader of the host tests. LoadRegFile reads a fixture from the source tree, and
 * LoadRegText parses a file's bytes; both write into a MemoryRegistryStore. The cases cover the
 * fixture's values, reading them back through RegKey, each accepted encoding and both header
 * versions, deletions applied in file order, and errors that name the failing line. Each table row
 * gets a fresh store, so one row's values never leak into the next.
 */
#include "support/reg_file.h"

#include <gtest/gtest.h>

#include <iterator>
#include <stdexcept>

#include "platform/registry.h"
#include "platform/registry_values.h"
#include "platform/text_encoding.h"
#include "support/registry_contract.h"
#include "support/source_paths.h"

namespace quillmere::testing {
namespace {

using platform::MemoryRegistryStore;
using platform::RegistryRoot;
using platform::RegistryValue;
namespace values = platform::registry_values;
namespace registry_type = platform::registry_type;
using Texts = std::vector<std::wstring>;
// Key paths are given without the root, which is passed to the store separately.
constexpr auto kLm = RegistryRoot::LocalMachine;
constexpr wchar_t kMemoryManagement[] = L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management";
constexpr wchar_t kFixtureKey[] = L"SOFTWARE\\QuillmereFixture";

TEST(RegFile, LoadsTheUtf16FixtureAsRegeditWritesIt) {
    MemoryRegistryStore store;
    // SourcePath resolves the fixture against the source tree, so the test does not depend on the
    // working directory.
    LoadRegFile(SourcePath("tests/fixtures/registry_sample.reg"), store);

    EXPECT_EQ(store.GetValue(kLm, kMemoryManagement, L"PagingFiles"), values::MultiString({L"C:\\pagefile.sys 0 0"}));
    EXPECT_EQ(store.GetValue(kLm, kMemoryManagement, L"ClearPageFileAtShutdown"), values::Dword(0));
    EXPECT_EQ(store.GetValue(kLm, kMemoryManagement, L"LargeSystemCache"), values::Dword(10));
    // Checks that a value named Obsolete is not loaded, so GetValue gives an empty result.
    EXPECT_FALSE(store.GetValue(kLm, kMemoryManagement, L"Obsolete"));

    const struct {
        const wchar_t* name;
        RegistryValue value;
    } rows[] = {
        {L"", values::String(L"default text")},
        {L"Path", values::String(L"C:\\Windows\\System32")},
        {L"Quoted", values::String(L"say \"hi\"")},
        {L"Описание", values::String(L"Программа")},
        {L"Expand", values::ExpandString(L"%SystemRoot%\\system32")},
        {L"Blob", values::Binary({0x01, 0x02, 0xFF})},
        {L"Empty", values::Binary({})},
        {L"Big", values::Qword(1)},
        {L"Nothing", values::Raw(registry_type::kNone, {})},
        {L"Custom", values::Raw(0x20, {0xAA, 0xBB})},
    };
    // Each row's name goes into the trace so that a failing row is identified; the empty name is
    // the key's default value.
    for (const auto& row : rows) {
        SCOPED_TRACE(ToUtf8(row.name));
        EXPECT_EQ(store.GetValue(kLm, kFixtureKey, row.name), row.value);
    }
    // The count must equal the ten rows, so the fixture key holds no value beyond those checked.
    EXPECT_EQ(store.ValueNames(kLm, kFixtureKey).size(), std::size(rows));
    EXPECT_FALSE(store.KeyExists(kLm, L"SOFTWARE\\QuillmereFixture\\Removed"));
    // The fixture also writes under HKEY_CURRENT_USER, so the loader accepts that root as well as
    // HKEY_LOCAL_MACHINE.
    EXPECT_EQ(store.GetValue(RegistryRoot::CurrentUser,
                             L"Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Regedit", L"Lastkey"),
              values::String(L"Computer\\HKEY_LOCAL_MACHINE\\SYSTEM"));
}

TEST(RegFile, FixtureReadsThroughTheRegistryClass) {
    MemoryRegistryStore store;
    LoadRegFile(SourcePath("tests/fixtures/registry_sample.reg"), store);
    // The path passed to RegKey::Open starts with a backslash. The ASSERT stops the test before a
    // failed open could be dereferenced.
    const auto reg = platform::RegKey::Open(store, kLm, std::wstring(L"\\") + kMemoryManagement);
    ASSERT_TRUE(reg);
    // The stored list holds one string, yet ReadStringList also returns its terminating empty
    // string as a second element.
    EXPECT_EQ(reg->ReadStringList(L"PagingFiles"), (Texts{L"C:\\pagefile.sys 0 0", L""}));
    EXPECT_EQ(reg->ReadInteger(L"LargeSystemCache"), 10);
}

// A small file in UTF-16LE with its byte-order mark, as regedit writes it.
std::string Utf16File(std::wstring_view body) {
    // Converts the text to UTF-16 and then to little-endian bytes. The 0xFF 0xFE pair put in front
    // is the little-endian byte-order mark.
    const auto bytes = ToUtf16LeBytes(ToUtf16(body));
    return "\xFF\xFE" + std::string(bytes.begin(), bytes.end());
}

// The rows cover ASCII, UTF-8 with a byte-order mark and LF endings, and UTF-16. Under REGEDIT4,
// hex(2) and hex(7) text is one byte per character and must be widened, while plain hex stays raw
// bytes. The last rows cover line continuations, optional spaces, upper-case hex, a short dword
// and escaped names.
TEST(RegFile, ReadsEveryEncodingAndBothVersions) {
    const RegistryValue multi = values::MultiString({L"ab", L"c"});
    const struct {
        const char* label;
        std::string file;
        RegistryValue expected;
    } rows[] = {
        {"version 5, ASCII",
         std::string("Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\K]\r\n"
                     "\"V\"=hex(7):61,00,62,00,00,00,63,00,00,00,00,00\r\n"),
         multi},
        {"version 5, UTF-8 with BOM and LF endings",
         std::string("\xEF\xBB\xBFWindows Registry Editor Version 5.00\n[HKEY_LOCAL_MACHINE\\K]\n"
                     "\"V\"=\"\xD0\x94\xD0\xB0\"\n"),
         values::String(L"Да")},
        {"version 5, UTF-16",
         Utf16File(L"Windows Registry Editor Version 5.00\r\n[HKEY_LOCAL_MACHINE\\K]\r\n"
                   L"\"V\"=\"Да\"\r\n"),
         values::String(L"Да")},
        {"REGEDIT4 writes text types as 8-bit characters",
         std::string("REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\K]\r\n\"V\"=hex(7):61,62,00,63,00,00\r\n"), multi},
        {"REGEDIT4 expand string", std::string("REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\K]\r\n\"V\"=hex(2):25,41,25,00\r\n"),
         values::ExpandString(L"%A%")},
        {"REGEDIT4 binary stays as it is", std::string("REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\K]\r\n\"V\"=hex:61,62\r\n"),
         values::Binary({0x61, 0x62})},
        {"continuation lines and spaces",
         std::string("REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\K]\r\n\"V\" = hex:01, 02,\\\r\n"
                     "  03,\\\r\n  04\r\n"),
         values::Binary({1, 2, 3, 4})},
        {"upper-case hex and short dword", std::string("REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\K]\r\n\"V\"=dword:FF\r\n"),
         values::Dword(255)},
        {"name with an escaped quote and backslash",
         std::string("REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\K]\r\n\"a\\\"b\\\\\"=dword:1\r\n"), values::Dword(1)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        MemoryRegistryStore store;
        // Each row must load without throwing and leave exactly one value under K. Its name can
        // differ between rows, so the check reads names.front().
        ASSERT_NO_THROW(LoadRegText(row.file, store));
        const auto names = store.ValueNames(kLm, L"K");
        ASSERT_EQ(names.size(), 1u);
        EXPECT_EQ(store.GetValue(kLm, L"K", names.front()), row.expected);
    }
    MemoryRegistryStore store;
    LoadRegText("REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\K]\r\n\"a\\\"b\\\\\"=dword:1\r\n", store);
    EXPECT_EQ(store.ValueNames(kLm, L"K"), Texts{L"a\"b\\"});
}

// Keep\V exists before loading. The file makes Gone\Deep and then removes "gone" in other letter
// case, so key removal ignores case and takes subkeys with it. "v"=- removes V the same way.
// Removing W, which never existed, must not fail, and Keep itself survives with no values.
TEST(RegFile, DeletionsRemoveWhatEarlierLinesMade) {
    MemoryRegistryStore store;
    store.SetValue(kLm, L"Keep", L"V", values::Dword(1));
    LoadRegText(
        "Windows Registry Editor Version 5.00\r\n"
        "[HKEY_LOCAL_MACHINE\\Gone\\Deep]\r\n\"X\"=dword:1\r\n"
        "[-HKEY_LOCAL_MACHINE\\gone]\r\n"
        "[HKEY_LOCAL_MACHINE\\Keep]\r\n\"v\"=-\r\n\"W\"=-\r\n",
        store);
    EXPECT_FALSE(store.KeyExists(kLm, L"Gone"));
    EXPECT_TRUE(store.KeyExists(kLm, L"Keep"));
    EXPECT_TRUE(store.ValueNames(kLm, L"Keep").empty());
}

TEST(RegFile, RejectsWhatItCannotReadNamingTheLine) {
    const struct {
        const char* label;
        const char* file;
        const char* message;
    } rows[] = {
        {"no header", "[HKEY_LOCAL_MACHINE\\K]\r\n", ".reg line 1: not a registry file header"},
        {"value before any key", "REGEDIT4\r\n\"V\"=dword:1\r\n", ".reg line 2: value outside a key"},
        {"value after a key deletion", "REGEDIT4\r\n[-HKEY_LOCAL_MACHINE\\K]\r\n\"V\"=dword:1\r\n",
         ".reg line 3: value outside a key"},
        {"other root", "REGEDIT4\r\n[HKEY_USERS\\K]\r\n", ".reg line 2: unsupported root key HKEY_USERS"},
        {"bad dword", "REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\K]\r\n\"V\"=dword:123456789\r\n", ".reg line 3: bad dword"},
        {"bad hex byte", "REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\K]\r\n\"V\"=hex:1g\r\n", ".reg line 3: bad hex byte"},
        {"unterminated text", "REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\K]\r\n\"V\"=\"abc\r\n",
         ".reg line 3: unterminated quoted text"},
        {"continuation at the end", "REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\K]\r\n\"V\"=hex:01,\\\r\n",
         ".reg line 3: continuation at the end of the file"},
        {"stray text", "REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\K]\r\nV=1\r\n", ".reg line 3: unexpected text"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        MemoryRegistryStore store;
        try {
            LoadRegText(row.file, store);
            // Reached only when the load did not throw, which makes the row fail.
            ADD_FAILURE() << "no failure";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), row.message);
        }
    }
}

}  // namespace
}  // namespace quillmere::testing
