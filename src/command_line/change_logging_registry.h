#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "command_line/run_log.h"
#include "platform/registry_store.h"

namespace quillmere::command_line {

// A registry store that passes everything to another one and logs every value written or
// deleted there, with the data it held before and the data it holds now. Reads pass
// unlogged; a write that fails is not logged, its failure is.
class ChangeLoggingRegistry final : public platform::RegistryStore {
public:
    ChangeLoggingRegistry(platform::RegistryStore& inner, RunLog& log) : inner_(inner), log_(log) {}

    std::unique_ptr<platform::RegistryKey> Open(platform::RegistryRoot root, std::wstring_view path,
                                                std::uint32_t access, bool create) override;
    bool DeleteTree(platform::RegistryRoot root, std::wstring_view path) override;

private:
    class Key;

    platform::RegistryStore& inner_;
    RunLog& log_;
};

// A value's data as the log shows it: `REG_DWORD 3`, `REG_SZ "N"`, `REG_MULTI_SZ "a" "b"`;
// `(none)` for a missing value.
[[nodiscard]] std::wstring RegistryDataText(const std::optional<platform::RegistryValue>& value);

}  // namespace quillmere::command_line
