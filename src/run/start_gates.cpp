#include "run/start_gates.h"

#include "options/registry_paths.h"
#include "options/windows_release.h"
#include "platform/file_path.h"
#include "platform/registry.h"
#include "platform/text_encoding.h"
#include "run/current_folder_check.h"

namespace quillmere::run {
namespace {

constexpr wchar_t kInstanceMutexSuffix[] = L"OneInstance32.Default";

// What the face needs of the PC beyond the gates every start passes.
std::optional<Refusal> FaceCheck(const RunServices& services, Face face) {
    const FaceNeeds needs = NeedsOf(face);
    if (needs.currentFolderWritable && !CurrentFolderAcceptsFiles(services.files)) {
        return Refusal{RefusalCause::CurrentFolderNotWritable, {}};
    }
    if (needs.administrator && !services.shell.RunningAsAdministrator()) {
        return Refusal{RefusalCause::NotAdministrator, {}};
    }
    return std::nullopt;
}

}  // namespace

WindowsEdition ReadWindowsEdition(platform::RegistryStore& registry) {
    const auto readString = [&registry](std::wstring_view name) {
        const auto key =
            platform::RegKey::Open(registry, platform::RegistryRoot::LocalMachine, options::paths::kCurrentVersionKey);
        return key ? key->ReadString(name) : std::wstring();
    };
    WindowsEdition edition;
    edition.version = readString(L"CurrentVersion");
    edition.build = readString(options::kBuildNumberValueName);
    const std::wstring installationType = readString(L"InstallationType");
    edition.server = installationType == L"Server" || installationType == L"server";
    return edition;
}

bool WindowsVersionSupported(std::wstring_view version) {
    return CompareOrdinalUtf16(version, kLowestWindowsVersion) >= 0;
}

std::wstring InstanceMutexName(std::wstring_view programTitle) {
    // Global: the window in an administrator's session and a run as SYSTEM in session 0 must
    // exclude each other, or the later apply writes the other's result back with stale boxes.
    return L"Global\\" + std::wstring(programTitle) + kInstanceMutexSuffix;
}

std::optional<Refusal> PassStartGates(const RunServices& services, Face face, PassedGates& passed) {
    platform::ShellServices& shell = services.shell;
    if (shell.RunningUnderWow64()) return Refusal{RefusalCause::ThirtyTwoBitProgramOnSixtyFourBitWindows, {}};
    platform::InstanceClaim claim =
        shell.ClaimSingleInstance(InstanceMutexName(platform::ProgramTitle(shell.ProgramFilePath())));
    passed.instanceMutex = std::move(claim.mutex);
    if (!claim.claimed) return Refusal{RefusalCause::AnotherCopyRunning, {}};
    if (auto refusal = FaceCheck(services, face)) return refusal;
    passed.edition = ReadWindowsEdition(services.registry);
    if (!WindowsVersionSupported(passed.edition.version)) {
        return Refusal{RefusalCause::WindowsTooOld, passed.edition.version};
    }
    return std::nullopt;
}

}  // namespace quillmere::run
