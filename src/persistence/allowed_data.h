#pragma once

#include "options/option_catalogue.h"
#include "platform/registry_store.h"

namespace quillmere::persistence {

// The data is of the type and form the catalogue gives the value: what the program, or
// Windows before it, can have left there. Anything else in a backup was not written by
// this program.
[[nodiscard]] bool IsAllowedData(const options::ChangedValueData& value, const platform::RegistryValue& data);

}  // namespace quillmere::persistence
