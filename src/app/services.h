#pragma once

#include "platform/file_system.h"
#include "platform/local_machine.h"
#include "platform/power_source.h"
#include "platform/registry_store.h"
#include "platform/shell_services.h"
#include "platform/system_disk.h"

namespace quillmere::app {

// The system as the logic sees it: the real services on Windows, fakes in tests.
struct Services {
    platform::RegistryStore& registry;
    platform::ShellServices& shell;
    platform::FileSystem& files;
    platform::SystemDisk& disk;
    platform::LocalMachine& machine;
    platform::PowerSource& power;
};

}  // namespace quillmere::app
