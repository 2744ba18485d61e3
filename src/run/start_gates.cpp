#include "run/start_gates.h"

#include "options/registry_paths.h"
#include "options/windows_release.h"
#include "platform/file_path.h"
#include "platform/registry.h"
#include "platform/text_encoding.h"
#include "run/current_folder_check.h"
#include "texts/texts.h"

namespace quillmere::run {
namespace {

constexpr wchar_t kInstanceMutexSuffix[] = L"OneInstance32.Default";

std::wstring InQuotes(std::wstring_view text) { return L"\"" + std::wstring(text) + L"\""; }

Refusal RefusedBy(StartGate gate, ExitCode code, std::wstring reason) { return {gate, code, std::move(reason)}; }

// What each face needs of the PC beyond the gates every start passes.
std::optional<Refusal> FaceCheck(const RunServices& services, Face face) {
    switch (face) {
    case Face::Window:
        // The window's state and colour files are written to the current folder.
        if (CurrentFolderAcceptsFiles(services.files)) return std::nullopt;
        return RefusedBy(StartGate::CurrentFolderNotWritable, ExitCode::Failure,
                         L"The current folder does not accept files.");
    case Face::CommandLine:
        // No question can ask for the rights a deployment tool failed to give.
        if (services.shell.RunningAsAdministrator()) return std::nullopt;
        return RefusedBy(StartGate::NotAdministrator, ExitCode::NotAdministrator,
                         L"The program is not running as administrator.");
    }
    return std::nullopt;
}

}  // namespace

WindowsEdition ReadWindowsEdition(platform::RegistryStore& registry) {
    const auto readString = [&registry](std::wstring_view name) {
        const auto key = platform::RegKey::Open(registry, platform::RegistryRoot::LocalMachine,
                                                options::paths::kCurrentVersionKey);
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
    if (shell.RunningUnderWow64()) {
        return RefusedBy(StartGate::ThirtyTwoBitProgramOnSixtyFourBitWindows, ExitCode::UnsupportedWindows,
                         std::wstring(texts::Text(services.language, texts::TextId::SixtyFourBitWindows)));
    }
    platform::InstanceClaim claim = shell.ClaimSingleInstance(InstanceMutexName(platform::ProgramTitle(shell.ProgramFilePath())));
    passed.instanceMutex = std::move(claim.mutex);
    if (!claim.claimed) {
        return RefusedBy(StartGate::AnotherCopyRunning, ExitCode::AnotherCopyRunning,
                         L"Another copy of the program is running.");
    }
    if (auto refusal = FaceCheck(services, face)) return refusal;
    passed.edition = ReadWindowsEdition(services.registry);
    if (!WindowsVersionSupported(passed.edition.version)) {
        return RefusedBy(StartGate::WindowsTooOld, ExitCode::UnsupportedWindows,
                         L"Windows version " + InQuotes(passed.edition.version) + L" is below " + kLowestWindowsVersion +
                             L".");
    }
    return std::nullopt;
}

}  // namespace quillmere::run
