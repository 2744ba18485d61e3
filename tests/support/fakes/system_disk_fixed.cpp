#include "support/fakes/system_disk_fixed.h"

namespace quillmere::platform {

SystemDiskKind FixedSystemDisk::Query() {
    ++queries_;
    return answer_;
}

}  // namespace quillmere::platform
