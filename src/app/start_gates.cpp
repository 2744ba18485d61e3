#include "app/start_gates.h"

#include "options/registry_paths.h"
#include "platform/registry.h"
#include "platform/text_encoding.h"

namespace quillmere::app {
namespace {

constexpr wchar_t kInstanceMutexSuffix[] = L"OneInstance32.Default";

}  // namespace

WindowsEdition ReadWindowsEdition(platform::RegistryStore& registry) {
    const auto readString = [&registry](std::wstring_view name) {
        const auto key = platform::RegKey::Open(registry, platform::RegistryRoot::LocalMachine,
                                                options::paths::kCurrentVersionKey);
        return key ? key->ReadString(name) : std::wstring();
    };
    WindowsEdition edition;
    edition.version = readString(L"CurrentVersion");
    const std::wstring installationType = readString(L"InstallationType");
    edition.server = installationType == L"Server" || installationType == L"server";
    return edition;
}

bool WindowsVersionSupported(std::wstring_view version) {
    return CompareOrdinalUtf16(version, kLowestWindowsVersion) >= 0;
}

std::wstring InstanceMutexName(std::wstring_view applicationTitle) {
    return std::wstring(applicationTitle) + kInstanceMutexSuffix;
}

}  // namespace quillmere::app
