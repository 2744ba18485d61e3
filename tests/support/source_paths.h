#pragma once

#include <string>

namespace quillmere::testing {

// A path inside the source tree, for fixtures the tests read.
std::string SourcePath(const std::string& relative);

}  // namespace quillmere::testing
