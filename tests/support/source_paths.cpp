#include "support/source_paths.h"

namespace quillmere::testing {

std::string SourcePath(const std::string& relative) {
    std::string path = std::string(QUILLMERE_SOURCE_DIR) + "/" + relative;
#ifdef _WIN32
    // Cross-built tests run under Wine, which shows the Linux root as drive Z.
    if (!path.empty() && path.front() == '/') path = "Z:" + path;
#endif
    return path;
}

}  // namespace quillmere::testing
