// The REG_MULTI_SZ reader: raw value bytes of any length and layout (odd byte counts,
// no closing null, nulls in a row) read as the texts between the nulls, and a list read
// is written and read back unchanged.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "platform/app_error.h"
#include "platform/registry.h"
#include "platform/registry_values.h"
#include "platform/text_encoding.h"
#include "support/fakes/registry_store_memory.h"

namespace {

using quillmere::AppError;
using quillmere::platform::MemoryRegistryStore;
using quillmere::platform::RegistryRoot;
using quillmere::platform::RegistryValue;
using quillmere::platform::RegKey;
namespace registry_type = quillmere::platform::registry_type;
namespace values = quillmere::platform::registry_values;

constexpr wchar_t kKey[] = L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management";
constexpr wchar_t kName[] = L"PagingFiles";

using Texts = std::vector<std::wstring>;

struct Reading {
    bool failed = false;
    std::wstring failure;
    Texts items;
};

Reading ReadList(MemoryRegistryStore& store) {
    const auto registry = RegKey::Open(store, RegistryRoot::LocalMachine, std::wstring(L"\\") + kKey);
    FUZZ_CHECK(registry.has_value());
    try {
        return {false, L"", registry->ReadStringList(kName)};
    } catch (const AppError& error) {
        return {true, error.Message(), {}};
    }
}

Reading ReadStored(const RegistryValue& value) {
    MemoryRegistryStore store;
    store.SetValue(RegistryRoot::LocalMachine, kKey, kName, value);
    return ReadList(store);
}

// The texts between nulls, in UTF-16 code units, as the bytes hold them; what follows
// the last null and an odd last byte are not part of any text.
std::vector<std::u16string> Segments(const std::vector<std::uint8_t>& bytes) {
    std::vector<std::u16string> segments;
    std::u16string current;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto unit = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
        if (unit == 0) {
            segments.push_back(current);
            current.clear();
        } else {
            current.push_back(unit);
        }
    }
    return segments;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes = quillmere::fuzz::Bytes(data, size);

    const Reading reading = ReadStored(values::Raw(registry_type::kMultiString, bytes));
    FUZZ_CHECK(!reading.failed);
    const std::vector<std::u16string> segments = Segments(bytes);
    FUZZ_CHECK(reading.items.size() == segments.size());
    for (std::size_t i = 0; i < segments.size(); ++i) {
        FUZZ_CHECK(quillmere::ToUtf16(reading.items[i]) == segments[i]);
    }

    // The same bytes under another type: refused by name, unless there is no data at all.
    const Reading binary = ReadStored(values::Raw(registry_type::kBinary, bytes));
    if (bytes.empty()) {
        FUZZ_CHECK(!binary.failed && binary.items.empty());
    } else {
        FUZZ_CHECK(binary.failed && binary.failure == L"Error RegistryExt Invalid RegType on PagingFiles");
    }

    // Written back, the list gains the closing null's empty item and nothing else.
    MemoryRegistryStore store;
    {
        auto registry = RegKey::Create(store, RegistryRoot::LocalMachine, std::wstring(L"\\") + kKey);
        FUZZ_CHECK(registry.has_value());
        registry->WriteStringList(kName, reading.items);
    }
    const auto written = store.GetValue(RegistryRoot::LocalMachine, kKey, kName);
    FUZZ_CHECK(written && written->type == registry_type::kMultiString);
    Texts expected = reading.items;
    expected.push_back(L"");
    const Reading reread = ReadList(store);
    FUZZ_CHECK(!reread.failed && reread.items == expected);

    // A well-formed value (even length, ending in its closing null after the last
    // text's null, or a lone null) is stored again byte for byte from its texts.
    const bool wellFormed = bytes.size() % 2 == 0 && !segments.empty() && segments.back().empty() &&
                            bytes.size() >= 2 && bytes[bytes.size() - 1] == 0 && bytes[bytes.size() - 2] == 0;
    if (wellFormed) {
        const Texts texts(reading.items.begin(), reading.items.end() - 1);
        FUZZ_CHECK(values::MultiString(texts).data == bytes);
    }
    return 0;
}
