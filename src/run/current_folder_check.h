#pragma once

#include "platform/file_system.h"

namespace quillmere::run {

// Proves that the current folder can be written by creating and deleting a file named after
// the folder's first character. A file that already has that name is left alone: a scratch
// name of our own proves the same.
[[nodiscard]] bool CurrentFolderAcceptsFiles(platform::FileSystem& files);

}  // namespace quillmere::run
