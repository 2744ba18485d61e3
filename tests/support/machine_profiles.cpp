#include "support/machine_profiles.h"

#include <string>
#include <vector>

#include "options/option_session.h"
#include "options/registry_paths.h"
#include "platform/registry.h"
#include "support/reg_file.h"
#include "support/source_paths.h"

namespace quillmere::testing {
namespace {

struct ProfileSetUp {
    MachineProfile profile;
    std::string_view name;
    const char* overlay;  // laid over the Windows 7 machine; null: none
    bool hibernationFile;
    bool wmic;
    const char* trimAnswer;
};

constexpr ProfileSetUp kProfiles[] = {
    {MachineProfile::Windows7, "win7", nullptr, true, true, "DisableDeleteNotify = 0\r\n"},
    {MachineProfile::Windows81, "win81", "win81-ahci-no-page-file.reg", false, true, "DisableDeleteNotify = 1\r\n"},
    {MachineProfile::Windows11, "win11", "win11-24h2.reg", true, false,
     "NTFS DisableDeleteNotify = 0  (Disabled)\r\nReFS DisableDeleteNotify = 0  (Disabled)\r\n"},
    {MachineProfile::WithoutServices, "no-services", "no-search-no-defrag.reg", true, true,
     "DisableDeleteNotify = 0\r\n"},
    {MachineProfile::ServerEdition, "server", "server-2008r2.reg", true, true, "DisableDeleteNotify = 0\r\n"},
};

const ProfileSetUp& SetUpOf(MachineProfile profile) {
    for (const ProfileSetUp& setUp : kProfiles) {
        if (setUp.profile == profile) return setUp;
    }
    return kProfiles[0];
}

std::string FixturePath(const char* name) { return SourcePath(std::string("sandbox/fixtures/") + name); }

}  // namespace

std::string_view ProfileName(MachineProfile profile) { return SetUpOf(profile).name; }

void SeedProfile(OptionEngineWorld& world, MachineProfile profile) {
    const ProfileSetUp& setUp = SetUpOf(profile);
    LoadRegFile(FixturePath("win7-ide-ssd.reg"), world.registry);
    if (setUp.overlay) LoadRegFile(FixturePath(setUp.overlay), world.registry);
    if (setUp.hibernationFile) world.files.AddFile(L"C:\\hiberfil.sys");
    if (!setUp.wmic) {
        world.shell.SetSystemFileAbsent(L"wbem\\wmic.exe");
        world.shell.SetSystemFileAbsent(L"wmic.exe");
    }
    world.AnswerTrimQuery(setUp.trimAnswer);

    const auto edition = platform::RegKey::Open(world.registry, platform::RegistryRoot::LocalMachine,
                                                options::paths::kCurrentVersionKey);
    world.windowsVersion = edition->ReadString(L"CurrentVersion");
    world.serverEdition = edition->ReadString(L"InstallationType") == L"Server";
}

options::OptionSet EveryOpenBox(const OptionEngineWorld& world, bool ticked) {
    options::OptionSet ticks;
    for (const options::OptionId id : options::kAllOptions) ticks.Set(id, world.Locked(id) ? world.Ticked(id) : ticked);
    return ticks;
}

void ArmOfferedActions(OptionEngineWorld& world) {
    world.session.armed.removePageFile = options::PageFileLinkEnabled(world.session);
    world.session.armed.enableAhci = options::AhciLinkEnabled(world.session);
}

}  // namespace quillmere::testing
