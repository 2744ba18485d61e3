#pragma once

#include <ostream>

#include "persistence/registry_editor_file.h"

namespace quillmere::persistence {
// Readable failure output for a registry editor file's content: its comments, then each
// section with its values' types and bytes.
void PrintTo(const RegFileContent& content, std::ostream* out);
}  // namespace quillmere::persistence
