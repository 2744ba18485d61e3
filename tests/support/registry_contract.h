#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/registry_store.h"

namespace quillmere::testing {

// A fresh, empty key for one case: `basePath` (from the root, no leading backslash) under
// `root` of `store`. The case may create anything below it.
struct RegistryScratch {
    platform::RegistryStore& store;
    platform::RegistryRoot root;
    std::wstring basePath;
};

// One behaviour of RegKey that must hold whichever store stands behind it.
struct RegistryContractCase {
    const char* name;
    void (*run)(const RegistryScratch& scratch);
};

// The cases; each test binary runs them on its own store, one test per case:
//   INSTANTIATE_TEST_SUITE_P(Store, Fixture, ::testing::ValuesIn(RegistryContractCases()),
//                            RegistryContractCaseName);
const std::vector<RegistryContractCase>& RegistryContractCases();
std::string RegistryContractCaseName(const ::testing::TestParamInfo<RegistryContractCase>& info);
void PrintTo(const RegistryContractCase& contractCase, std::ostream* out);

}  // namespace quillmere::testing

namespace quillmere::platform {
// Readable failure output for values: type and bytes.
void PrintTo(const RegistryValue& value, std::ostream* out);
}  // namespace quillmere::platform
