#pragma once

#include "platform/file_system.h"

namespace quillmere::app {

// Proves that the current directory can be written by creating and deleting a file
// named after the directory's first character. A file that already has that name is
// left alone: a scratch name of our own proves the same.
bool CurrentDirectoryAcceptsFiles(platform::FileSystem& files);

}  // namespace quillmere::app
