/*
 * Checks the registry layer against an in-memory store. One suite runs the shared contract cases
 * on that store. A fixture seeds two LocalMachine values and injects faults (denied writes, denied
 * opens, failing queries) to fix the exact AppError texts and return values that RegKey produces.
 * The remaining tests cover the fake store itself: what each access mask allows, case folding of
 * names, what deleting a key does to open handles, and its open and write counters.
 */
#include "platform/registry.h"

#include <gtest/gtest.h>

#include "platform/app_error.h"
#include "platform/registry_values.h"
#include "support/fakes/registry_store_memory.h"
#include "support/registry_contract.h"

namespace quillmere::platform {
namespace {

namespace values = registry_values;
using Texts = std::vector<std::wstring>;
constexpr auto kLm = RegistryRoot::LocalMachine;
constexpr wchar_t kMemoryManagement[] = L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management";

// Each parameter is one contract case. It runs against this fixture's fresh store, so no case sees
// another's keys.
class MemoryRegistryContract : public ::testing::TestWithParam<testing::RegistryContractCase> {
protected:
    MemoryRegistryStore store;
};

TEST_P(MemoryRegistryContract, Holds) {
    // The cases work under a CurrentUser scratch key, apart from the LocalMachine keys that the
    // other tests use.
    GetParam().run({store, RegistryRoot::CurrentUser, L"Software\\QuillmereTests\\Scratch"});
}

INSTANTIATE_TEST_SUITE_P(Memory, MemoryRegistryContract, ::testing::ValuesIn(testing::RegistryContractCases()),
                         testing::RegistryContractCaseName);

// Returns the message of an AppError thrown by the call, or the "no failure" sentinel when nothing
// is thrown. A missing throw then shows up as an ordinary string mismatch and does not abort the
// test. Exceptions of any other type still propagate.
template <typename Call>
std::wstring FailureOf(Call call) {
    try {
        call();
    } catch (const AppError& error) {
        return error.Message();
    }
    return L"no failure";
}

class RegistryFaults : public ::testing::Test {
protected:
    // Gives every fault test one multi-string value and one DWORD to read, write and delete under
    // the same key.
    void SetUp() override {
        store.SetValue(kLm, kMemoryManagement, L"PagingFiles", values::MultiString({L"x"}));
        store.SetValue(kLm, kMemoryManagement, L"ClearPageFileAtShutdown", values::Dword(0));
    }

    // Throws if the key cannot be opened, so a broken setup fails loudly. It moves the RegKey out
    // of the optional.
    RegKey Key() {
        auto key = RegKey::OpenForWriting(store, kLm, kMemoryManagement);
        if (!key) throw AppError(L"no key");
        return std::move(*key);
    }

    MemoryRegistryStore store;
};

TEST_F(RegistryFaults, DeniedWritesRaiseWithTheValueName) {
    // Writes are denied only after the key exists. The open in Key() still succeeds and only the
    // later writes fail.
    store.DenyWrites(kLm, kMemoryManagement);
    RegKey reg = Key();
    EXPECT_EQ(FailureOf([&] { reg.WriteInteger(L"ClearPageFileAtShutdown", 1); }),
              L"Failed to set data for 'ClearPageFileAtShutdown'");
    EXPECT_EQ(FailureOf([&] { reg.WriteString(L"X", L"y"); }), L"Failed to set data for 'X'");
    // The string-list writer reports failure in its own wording, not in the "Failed to set data"
    // form that the integer and string writers share.
    EXPECT_EQ(FailureOf([&] { reg.WriteStringList(L"PagingFiles", {}); }),
              L"Error RegistryExt Write Param PagingFiles");
    // A failed deletion is returned as a value and is not thrown.
    EXPECT_EQ(reg.DeleteValue(L"PagingFiles"), platform::ValueDeletion::Failed);
    // The denied write left the stored data untouched.
    EXPECT_EQ(store.GetValue(kLm, kMemoryManagement, L"ClearPageFileAtShutdown"), values::Dword(0));
    EXPECT_EQ(reg.ReadInteger(L"ClearPageFileAtShutdown"), 0) << "reads still work";
}

TEST_F(RegistryFaults, DeniedOpenFailsEvenWithCreateAndIsReportedAsSuch) {
    // The denial is registered under the canonical spelling. The path below differs in case and
    // has a leading backslash, yet it is still denied.
    store.DenyOpen(kLm, L"SOFTWARE\\Locked");
    // Create returns an empty result instead of making the key, and the next line confirms nothing
    // was created.
    EXPECT_FALSE(RegKey::Create(store, kLm, L"\\software\\locked"));
    EXPECT_FALSE(store.KeyExists(kLm, L"SOFTWARE\\Locked"));
    // The message drops the leading backslash but keeps the caller's lowercase spelling.
    EXPECT_EQ(FailureOf([&] { (void)RegKey::CreateOrRaise(store, kLm, L"\\software\\locked"); }),
              L"Failed to open key 'software\\locked'");
}

TEST_F(RegistryFaults, ListQueryFailingAfterTheSizeRaises) {
    // The size query succeeds, the read of the data fails.
    store.FailQueries(kLm, kMemoryManagement, L"PagingFiles", 1);
    const RegKey reg = Key();
    EXPECT_EQ(FailureOf([&] { (void)reg.ReadStringList(L"PagingFiles"); }),
              L"Error RegistryExt Get Data Failed on PagingFiles");
}

// Without a count, every query of the value fails. ValueExists then reports false, while
// ReadInteger raises instead of returning a default.
TEST_F(RegistryFaults, FailingQueryReadsAsMissing) {
    store.FailQueries(kLm, kMemoryManagement, L"ClearPageFileAtShutdown");
    const RegKey reg = Key();
    EXPECT_FALSE(reg.ValueExists(L"ClearPageFileAtShutdown"));
    EXPECT_EQ(FailureOf([&] { (void)reg.ReadInteger(L"ClearPageFileAtShutdown"); }),
              L"Failed to get data for 'ClearPageFileAtShutdown'");
}

TEST(MemoryRegistryStore, AccessMaskDecidesWhatAKeyMayDo) {
    MemoryRegistryStore store;
    // V is a DWORD 1, and every row writes the same DWORD 1 back. A successful Set therefore never
    // changes what the later rows read, and the rows do not depend on their order.
    store.SetValue(kLm, L"K", L"V", values::Dword(1));
    const struct {
        const char* label;
        std::uint32_t access;
        bool canRead, canWrite, canEnumerate;
    } rows[] = {
        {"all access", registry_access::kAllAccess64, true, true, true},
        {"read", registry_access::kRead, true, false, true},
        {"set value only", registry_access::kSetValue, false, true, false},
        {"generic read", 0x80000000, true, false, true},
        {"generic write", 0x40000000, false, true, false},
        {"maximum allowed", 0x02000000, true, true, true},
        {"nothing", 0, false, false, false},
    };
    // One subkey makes enumeration return exactly one name when the mask allows it and none when
    // it does not.
    store.CreateKey(kLm, L"K\\Sub");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        // The final false opens without creating, so each row reuses the key created above.
        const auto key = store.Open(kLm, L"K", row.access, false);
        ASSERT_TRUE(key);
        EXPECT_EQ(key->Query(L"V").has_value(), row.canRead);
        EXPECT_EQ(key->Set(L"V", values::Dword(1)), row.canWrite);
        EXPECT_EQ(key->SubkeyNames().size(), row.canEnumerate ? 1u : 0u);
    }
}

TEST(MemoryRegistryStore, NamesFoldCaseButKeepTheFirstSpelling) {
    MemoryRegistryStore store;
    // The three writes spell the same key path in different cases. The first spelling is what the
    // listings return later.
    store.SetValue(kLm, L"Ключ\\Sub", L"Value", values::Dword(1));
    store.SetValue(kLm, L"КЛЮЧ\\SUB", L"VALUE", values::Dword(2));
    store.SetValue(kLm, L"ключ\\sub", L"ёж", values::Dword(3));
    EXPECT_EQ(store.SubkeyNames(kLm, L""), Texts{L"Ключ"});
    EXPECT_EQ(store.SubkeyNames(kLm, L"ключ"), Texts{L"Sub"});
    // The second write's "VALUE" landed on the existing "Value". It replaced the data with 2 and
    // kept the name, so only two names exist.
    EXPECT_EQ(store.ValueNames(kLm, L"Ключ\\Sub"), (Texts{L"Value", L"ёж"}));
    EXPECT_EQ(store.GetValue(kLm, L"ключ\\sub", L"value"), values::Dword(2));
    EXPECT_EQ(store.GetValue(kLm, L"ключ\\sub", L"ЁЖ"), values::Dword(3));
    // A key created under LocalMachine is not visible from CurrentUser.
    EXPECT_FALSE(store.GetValue(RegistryRoot::CurrentUser, L"Ключ\\Sub", L"Value")) << "the two roots are separate";
}

TEST(MemoryRegistryStore, DeletedKeyStopsWorkingForOpenHandles) {
    MemoryRegistryStore store;
    store.SetValue(kLm, L"Gone\\Child", L"V", values::Dword(1));
    const auto key = store.Open(kLm, L"Gone\\Child", registry_access::kAllAccess64, false);
    ASSERT_TRUE(key);
    // Deleting the parent by an uppercase name removes its child too.
    EXPECT_TRUE(store.DeleteKey(kLm, L"GONE"));
    EXPECT_FALSE(store.KeyExists(kLm, L"Gone"));
    // The handle opened before the deletion now fails both reads and writes.
    EXPECT_FALSE(key->Query(L"V"));
    EXPECT_FALSE(key->Set(L"V", values::Dword(2)));
    EXPECT_FALSE(store.KeyExists(kLm, L"Gone\\Child")) << "a write must not bring it back";
    // A second deletion of the same key returns false.
    EXPECT_FALSE(store.DeleteKey(kLm, L"Gone"));
    EXPECT_FALSE(store.DeleteKey(kLm, L"")) << "a root cannot be removed";
}

TEST(MemoryRegistryStore, CountsOpensAndWrites) {
    MemoryRegistryStore store;
    {
        // One open comes from CreateOrRaise and one from the failed Open of the missing key: two
        // in total. The three writes are WriteInteger, WriteString and DeleteValue, so deletions
        // count as writes.
        RegKey reg = RegKey::CreateOrRaise(store, kLm, L"\\A");
        reg.WriteInteger(L"V", 1);
        reg.WriteString(L"S", L"x");
        (void)reg.DeleteValue(L"S");
    }
    EXPECT_FALSE(RegKey::Open(store, kLm, L"\\Missing"));
    const auto counts = store.Counters();
    EXPECT_EQ(counts.opens, 2u);
    EXPECT_EQ(counts.writes, 3u);
    store.ResetCounters();
    EXPECT_EQ(store.Counters().opens, 0u);
    EXPECT_EQ(store.Counters().writes, 0u);
}

}  // namespace
}  // namespace quillmere::platform
