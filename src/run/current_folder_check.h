#pragma once

#include "platform/file_system.h"

namespace quillmere::run {

// Proves that the current folder can be written by creating and deleting a file named after
// the folder's first character. A file that already has that name is left alone: a scratch
// name of our own proves the same. A file made that cannot be deleted again fails the proof:
// the program saves by making a file and moving it into place, which takes the same right,
// so a folder that keeps the file (no right to delete, another program holding it) cannot
// take the saves either.
[[nodiscard]] bool CurrentFolderAcceptsFiles(platform::FileSystem& files);

}  // namespace quillmere::run
