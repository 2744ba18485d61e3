#include "support/registry_contract.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "platform/app_error.h"
#include "platform/registry.h"
#include "platform/registry_values.h"

namespace quillmere::platform {

void PrintTo(const RegistryValue& value, std::ostream* out) {
    *out << "{type " << value.type << ", bytes";
    for (const auto byte : value.data) {
        char hex[4];
        std::snprintf(hex, sizeof hex, " %02x", byte);
        *out << hex;
    }
    *out << "}";
}

}  // namespace quillmere::platform

namespace quillmere::testing {
namespace {

using platform::RegistryValue;
using platform::RegKey;
using platform::ValueDeletion;
using platform::registry_values::Binary;
using platform::registry_values::Dword;
using platform::registry_values::ExpandString;
using platform::registry_values::MultiString;
using platform::registry_values::Qword;
using platform::registry_values::Raw;
using platform::registry_values::String;
using platform::registry_values::Utf16Bytes;
namespace registry_type = platform::registry_type;
namespace registry_access = platform::registry_access;
using Bytes = std::vector<std::uint8_t>;
using Texts = std::vector<std::wstring>;

// Path of a key below the scratch key, for the store (no leading backslash).
std::wstring StorePath(const RegistryScratch& s, std::wstring_view sub = {}) {
    std::wstring path = s.basePath;
    if (!sub.empty()) path += L"\\" + std::wstring(sub);
    return path;
}

// The same path with the leading backslash some callers write.
std::wstring Absolute(const RegistryScratch& s, std::wstring_view sub = {}) { return L"\\" + StorePath(s, sub); }

// Writes a value straight through the store, bypassing RegKey.
void Seed(const RegistryScratch& s, std::wstring_view sub, std::wstring_view name, const RegistryValue& value) {
    const auto key = s.store.Open(s.root, StorePath(s, sub), registry_access::kAllAccess64, true);
    ASSERT_TRUE(key) << "cannot create the scratch key";
    ASSERT_TRUE(key->Set(name, value)) << "cannot seed the value";
}

std::optional<RegistryValue> Stored(const RegistryScratch& s, std::wstring_view sub, std::wstring_view name) {
    const auto key = s.store.Open(s.root, StorePath(s, sub), registry_access::kRead, false);
    return key ? key->Query(name) : std::nullopt;
}

bool KeyExists(const RegistryScratch& s, std::wstring_view sub) {
    return s.store.Open(s.root, StorePath(s, sub), registry_access::kRead, false) != nullptr;
}

RegKey OpenExisting(const RegistryScratch& s, std::wstring_view sub) {
    auto key = RegKey::Open(s.store, s.root, StorePath(s, sub));
    if (!key) throw AppError(L"the scratch key cannot be opened");
    return std::move(*key);
}

RegKey CreateKey(const RegistryScratch& s, std::wstring_view sub) {
    auto key = RegKey::Create(s.store, s.root, StorePath(s, sub));
    if (!key) throw AppError(L"the scratch key cannot be created");
    return std::move(*key);
}

// What a call gives: its result, or "error: " and the message it raised.
template <typename Call>
std::wstring Outcome(Call call) {
    try {
        return call();
    } catch (const AppError& error) {
        return L"error: " + error.Message();
    }
}

template <typename Call>
std::wstring FailureOf(Call call) {
    return Outcome([&] {
        call();
        return std::wstring(L"no failure");
    });
}

std::wstring Integer(const RegKey& reg, std::wstring_view name) {
    return Outcome([&] { return std::to_wstring(reg.ReadInteger(name)); });
}

std::wstring Text(const RegKey& reg, std::wstring_view name) {
    return Outcome([&] { return reg.ReadString(name); });
}

// --- Reading each value type --------------------------------------------------------

void ReadsEachValueType(const RegistryScratch& s) {
    const std::wstring invalid = L"error: Invalid data type for 'V'";
    const struct {
        const char* label;
        RegistryValue value;
        std::wstring asInteger;
        std::wstring asString;
    } rows[] = {
        {"dword", Dword(10), L"10", invalid},
        {"dword all ones", Dword(0xFFFFFFFF), L"-1", invalid},
        {"dword sign bit", Dword(0x80000000), L"-2147483648", invalid},
        {"dword of two bytes", Raw(registry_type::kDword, {0x34, 0x12}), L"4660", invalid},
        {"dword of eight bytes", Raw(registry_type::kDword, Bytes(8, 1)), L"error: Failed to get data for 'V'",
         invalid},
        {"string", String(L"abc"), invalid, L"abc"},
        {"cyrillic string", String(L"Программа"), invalid, L"Программа"},
        {"empty string", String(L""), invalid, L""},
        {"expand string, not expanded", ExpandString(L"%SystemRoot%\\x"), invalid, L"%SystemRoot%\\x"},
        {"string with inner null", Raw(registry_type::kString, Utf16Bytes({L"ab\0cd\0", 6})), invalid, L"ab"},
        {"string without null", Raw(registry_type::kString, Utf16Bytes(L"ab")), invalid, L"ab"},
        {"string of no bytes", Raw(registry_type::kString, {}), invalid, L""},
        {"string of odd bytes", Raw(registry_type::kString, {'a', 0, 'b'}), invalid, L"a"},
        {"multi string", MultiString({L"a", L"b"}), invalid, invalid},
        {"binary", Binary({1, 2, 3, 4}), invalid, invalid},
        {"empty binary", Binary({}), invalid, invalid},
        {"qword", Qword(5), invalid, invalid},
        {"none", Raw(registry_type::kNone, {}), invalid, invalid},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        Seed(s, L"Types", L"V", row.value);
        const RegKey reg = OpenExisting(s, L"Types");
        EXPECT_TRUE(reg.ValueExists(L"V"));
        EXPECT_EQ(reg.Query(L"V"), row.value);
        EXPECT_EQ(Integer(reg, L"V"), row.asInteger);
        EXPECT_EQ(Text(reg, L"V"), row.asString);
        EXPECT_EQ(Stored(s, L"Types", L"V"), row.value) << "the store must keep the bytes";
    }
}

// --- Missing values and keys, failed opens ------------------------------------------

void MissingValue(const RegistryScratch& s) {
    Seed(s, L"Key", L"Other", Dword(1));
    RegKey reg = CreateKey(s, L"Key");
    EXPECT_FALSE(reg.ValueExists(L"Nope"));
    EXPECT_EQ(reg.Query(L"Nope"), std::nullopt);
    EXPECT_EQ(Integer(reg, L"Nope"), L"error: Failed to get data for 'Nope'");
    EXPECT_EQ(Text(reg, L"Nope"), L"");
    EXPECT_TRUE(reg.ReadStringList(L"Nope").empty());
    EXPECT_EQ(reg.DeleteValue(L"Nope"), ValueDeletion::WasMissing);
}

void MissingKeyIsNeitherOpenedNorCreated(const RegistryScratch& s) {
    EXPECT_FALSE(RegKey::Open(s.store, s.root, StorePath(s, L"Missing")));
    EXPECT_FALSE(RegKey::OpenForWriting(s.store, s.root, Absolute(s, L"Missing")));
    EXPECT_FALSE(KeyExists(s, L"Missing")) << "a failed open must not create the key";
}

void KeysOpenAtOnceStayApart(const RegistryScratch& s) {
    Seed(s, L"One", L"V", Dword(1));
    Seed(s, L"Two", L"V", Dword(2));
    RegKey one = CreateKey(s, L"One");
    const RegKey two = OpenExisting(s, L"Two");
    one.WriteInteger(L"W", 5);
    EXPECT_EQ(Integer(one, L"V"), L"1");
    EXPECT_EQ(Integer(two, L"V"), L"2");
    EXPECT_FALSE(two.ValueExists(L"W"));

    // A moved key goes on working; the path goes with it.
    RegKey moved = std::move(one);
    EXPECT_EQ(moved.Path(), StorePath(s, L"One"));
    moved.WriteInteger(L"V", 3);
    EXPECT_EQ(Stored(s, L"One", L"V"), Dword(3));
}

void ReadOnlyKeyRefusesWrites(const RegistryScratch& s) {
    Seed(s, L"ReadOnly", L"V", Dword(7));
    RegKey reg = OpenExisting(s, L"ReadOnly");
    EXPECT_EQ(Integer(reg, L"V"), L"7");
    EXPECT_EQ(FailureOf([&] { reg.WriteInteger(L"V", 1); }), L"error: Failed to set data for 'V'");
    EXPECT_EQ(FailureOf([&] { reg.WriteString(L"S", L"x"); }), L"error: Failed to set data for 'S'");
    EXPECT_EQ(FailureOf([&] { reg.WriteStringList(L"L", {}); }), L"error: Error RegistryExt Write Param L");
    EXPECT_EQ(reg.DeleteValue(L"V"), ValueDeletion::Failed) << "still there";
    EXPECT_EQ(FailureOf([&] { reg.DeleteValueOrRaise(L"V"); }), L"error: Failed to delete value 'V'");
    EXPECT_EQ(Stored(s, L"ReadOnly", L"V"), Dword(7));
    EXPECT_FALSE(Stored(s, L"ReadOnly", L"S"));
}

// --- Paths --------------------------------------------------------------------------

void CreateMakesTheWholePath(const RegistryScratch& s) {
    RegKey reg = CreateKey(s, L"A\\B\\C");
    EXPECT_EQ(reg.Path(), StorePath(s, L"A\\B\\C"));
    EXPECT_TRUE(KeyExists(s, L"A"));
    EXPECT_TRUE(KeyExists(s, L"A\\B"));
    reg.WriteInteger(L"V", 3);
    EXPECT_EQ(Stored(s, L"A\\B\\C", L"V"), Dword(3));
    // An existing key is opened, not replaced.
    EXPECT_EQ(Integer(CreateKey(s, L"A\\B\\C"), L"V"), L"3");
}

void LeadingBackslashNamesTheSameKey(const RegistryScratch& s) {
    Seed(s, L"Key", L"V", Dword(2));
    const auto withBackslash = RegKey::Open(s.store, s.root, Absolute(s, L"Key"));
    ASSERT_TRUE(withBackslash);
    EXPECT_EQ(withBackslash->Path(), StorePath(s, L"Key"));
    EXPECT_EQ(Integer(*withBackslash, L"V"), L"2");
    auto created = RegKey::Create(s.store, s.root, Absolute(s, L"New"));
    ASSERT_TRUE(created);
    EXPECT_TRUE(KeyExists(s, L"New"));
}

// --- Writing -----------------------------------------------------------------------

void WritesStoreExactBytes(const RegistryScratch& s) {
    RegKey reg = CreateKey(s, L"Write");
    reg.WriteInteger(L"I", -2);
    reg.WriteString(L"S", L"Да");
    reg.WriteString(L"E", L"");
    EXPECT_EQ(Stored(s, L"Write", L"I"), Raw(registry_type::kDword, {0xFE, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(Stored(s, L"Write", L"S"), Raw(registry_type::kString, {0x14, 0x04, 0x30, 0x04, 0, 0}));
    EXPECT_EQ(Stored(s, L"Write", L"E"), Raw(registry_type::kString, {0, 0}));
    EXPECT_EQ(Integer(reg, L"I"), L"-2");

    // A write replaces the type as well as the data.
    reg.WriteString(L"I", L"7");
    EXPECT_EQ(Integer(reg, L"I"), L"error: Invalid data type for 'I'");
    EXPECT_EQ(Text(reg, L"I"), L"7");
}

void DeleteValue(const RegistryScratch& s) {
    Seed(s, L"Delete", L"V", Dword(1));
    Seed(s, L"Delete", L"Keep", Dword(2));
    RegKey reg = CreateKey(s, L"Delete");
    EXPECT_EQ(reg.DeleteValue(L"V"), ValueDeletion::Deleted);
    EXPECT_FALSE(reg.ValueExists(L"V"));
    EXPECT_EQ(reg.DeleteValue(L"V"), ValueDeletion::WasMissing) << "a missing value is no failure, and not removed";
    EXPECT_FALSE(reg.DeleteValueOrRaise(L"V"));
    EXPECT_EQ(Stored(s, L"Delete", L"Keep"), Dword(2));
}

// --- The string-list extension -----------------------------------------------------

void StringListReadsRawLayouts(const RegistryScratch& s) {
    const auto multi = [](std::wstring_view units) { return Raw(registry_type::kMultiString, Utf16Bytes(units)); };
    const struct {
        const char* label;
        RegistryValue value;
        Texts items;
        std::wstring failure;
    } rows[] = {
        {"two texts", multi({L"a\0bc\0\0", 6}), {L"a", L"bc", L""}, L""},
        {"single null", multi({L"\0", 1}), {L""}, L""},
        {"empty text in the middle", multi({L"a\0\0b\0\0", 6}), {L"a", L"", L"b", L""}, L""},
        {"text after the last null", multi({L"ab\0cd", 5}), {L"ab"}, L""},
        {"no null at all", multi(L"ab"), {}, L""},
        {"odd byte count", Raw(registry_type::kMultiString, {'a', 0, 0, 0, 'b'}), {L"a"}, L""},
        {"cyrillic", multi({L"Диск\0\0", 6}), {L"Диск", L""}, L""},
        {"no data", Raw(registry_type::kMultiString, {}), {}, L""},
        {"string type", String(L"a"), {}, L"Error RegistryExt Invalid RegType on L"},
        {"dword type", Dword(1), {}, L"Error RegistryExt Invalid RegType on L"},
        {"empty binary", Binary({}), {}, L""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        Seed(s, L"Lists", L"L", row.value);
        const RegKey reg = OpenExisting(s, L"Lists");
        Texts items;
        const auto failure = FailureOf([&] { items = reg.ReadStringList(L"L"); });
        if (row.failure.empty()) {
            EXPECT_EQ(failure, L"no failure");
            EXPECT_EQ(items, row.items);
        } else {
            EXPECT_EQ(failure, L"error: " + row.failure);
        }
    }
}

void StringListWritesExactBytes(const RegistryScratch& s) {
    const struct {
        const char* label;
        Texts list;
        Bytes bytes;
    } rows[] = {
        {"empty list", {}, {0, 0}},
        {"two texts", {L"a", L"Бв"}, {'a', 0, 0, 0, 0x11, 0x04, 0x32, 0x04, 0, 0, 0, 0}},
        {"empty text in the middle", {L"a", L"", L"b"}, {'a', 0, 0, 0, 0, 0, 'b', 0, 0, 0, 0, 0}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        RegKey reg = CreateKey(s, L"Lists");
        reg.WriteStringList(L"L", row.list);
        EXPECT_EQ(Stored(s, L"Lists", L"L"), Raw(registry_type::kMultiString, row.bytes));
        Texts readBack = row.list;
        readBack.push_back(L"");  // the closing null reads as a last, empty item
        EXPECT_EQ(reg.ReadStringList(L"L"), readBack);
    }
}

// --- Keys and names ----------------------------------------------------------------

void SubkeysEnumerateInRegistryOrder(const RegistryScratch& s) {
    for (const wchar_t* name : {L"b", L"Б", L"A", L"z2", L"c", L"а", L"Z10", L"a1", L"b\\deep"}) {
        ASSERT_TRUE(
            s.store.Open(s.root, StorePath(s, L"Order\\" + std::wstring(name)), registry_access::kAllAccess64, true));
    }
    const RegKey reg = OpenExisting(s, L"Order");
    const Texts expected = {L"A", L"a1", L"b", L"c", L"Z10", L"z2", L"а", L"Б"};
    EXPECT_EQ(reg.SubkeyNames(), expected);
    EXPECT_EQ(reg.SubkeyNames(), expected) << "each call starts from an empty list";
}

void NamesIgnoreCaseAndKeepTheirSpelling(const RegistryScratch& s) {
    Seed(s, L"Mixed", L"PagingFiles", MultiString({L"x"}));
    Seed(s, L"Mixed", L"Имя", String(L"значение"));
    RegKey reg = CreateKey(s, L"MIXED");
    EXPECT_EQ(reg.ReadStringList(L"pagingfiles"), (Texts{L"x", L""}));
    EXPECT_EQ(Text(reg, L"ИМЯ"), L"значение");
    reg.WriteString(L"иМЯ", L"новое");
    EXPECT_EQ(Stored(s, L"Mixed", L"Имя"), String(L"новое"));
    EXPECT_EQ(OpenExisting(s, {}).SubkeyNames(), Texts{L"Mixed"});
}

// --- What a restore relies on --------------------------------------------------------

void DeleteTreeTakesTheKeyWithEverythingUnderIt(const RegistryScratch& s) {
    Seed(s, L"Tree", L"V", Dword(1));
    Seed(s, L"Tree", {}, String(L"default"));
    Seed(s, L"Tree\\A\\B", L"W", String(L"deep"));
    ASSERT_TRUE(s.store.Open(s.root, StorePath(s, L"Tree\\Empty"), registry_access::kAllAccess64, true));
    Seed(s, L"Tree2", L"V", Dword(2));  // a sibling whose name begins alike

    EXPECT_TRUE(s.store.DeleteTree(s.root, StorePath(s, L"tree")));
    EXPECT_FALSE(KeyExists(s, L"Tree"));
    EXPECT_FALSE(KeyExists(s, L"Tree\\A\\B"));
    EXPECT_EQ(Stored(s, L"Tree2", L"V"), Dword(2));
    EXPECT_EQ(OpenExisting(s, {}).SubkeyNames(), Texts{L"Tree2"});

    EXPECT_FALSE(s.store.DeleteTree(s.root, StorePath(s, L"Tree"))) << "it is gone";
    EXPECT_TRUE(s.store.DeleteTree(s.root, Absolute(s, L"Tree2"))) << "with a leading backslash";
    EXPECT_FALSE(KeyExists(s, L"Tree2"));
}

void ValueNamesListEachValueOnce(const RegistryScratch& s) {
    Seed(s, L"Names", L"Start", Dword(2));
    Seed(s, L"Names", L"Имя", String(L"x"));
    Seed(s, L"Names", {}, String(L"default"));
    Seed(s, L"Names", L"start", Dword(3));  // the same value, whatever the case
    Seed(s, L"Names\\Sub", L"Inner", Dword(1));
    ASSERT_TRUE(s.store.Open(s.root, StorePath(s, L"Empty"), registry_access::kAllAccess64, true));

    const auto names = s.store.Open(s.root, StorePath(s, L"Names"), registry_access::kRead, false);
    ASSERT_TRUE(names);
    Texts listed = names->ValueNames();
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (Texts{L"", L"Start", L"Имя"})) << "the default value is the one without a name";
    EXPECT_EQ(s.store.Open(s.root, StorePath(s, L"Empty"), registry_access::kRead, false)->ValueNames(), Texts{});
}

}  // namespace

const std::vector<RegistryContractCase>& RegistryContractCases() {
    static const std::vector<RegistryContractCase> cases = {
        {"ReadsEachValueType", ReadsEachValueType},
        {"MissingValue", MissingValue},
        {"MissingKeyIsNeitherOpenedNorCreated", MissingKeyIsNeitherOpenedNorCreated},
        {"KeysOpenAtOnceStayApart", KeysOpenAtOnceStayApart},
        {"ReadOnlyKeyRefusesWrites", ReadOnlyKeyRefusesWrites},
        {"CreateMakesTheWholePath", CreateMakesTheWholePath},
        {"LeadingBackslashNamesTheSameKey", LeadingBackslashNamesTheSameKey},
        {"WritesStoreExactBytes", WritesStoreExactBytes},
        {"DeleteValue", DeleteValue},
        {"StringListReadsRawLayouts", StringListReadsRawLayouts},
        {"StringListWritesExactBytes", StringListWritesExactBytes},
        {"SubkeysEnumerateInRegistryOrder", SubkeysEnumerateInRegistryOrder},
        {"NamesIgnoreCaseAndKeepTheirSpelling", NamesIgnoreCaseAndKeepTheirSpelling},
        {"DeleteTreeTakesTheKeyWithEverythingUnderIt", DeleteTreeTakesTheKeyWithEverythingUnderIt},
        {"ValueNamesListEachValueOnce", ValueNamesListEachValueOnce},
    };
    return cases;
}

std::string RegistryContractCaseName(const ::testing::TestParamInfo<RegistryContractCase>& info) {
    return info.param.name;
}

void PrintTo(const RegistryContractCase& contractCase, std::ostream* out) { *out << contractCase.name; }

}  // namespace quillmere::testing
