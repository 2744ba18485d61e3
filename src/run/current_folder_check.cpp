#include "run/current_folder_check.h"

#include <string>

#include "platform/decimal_text.h"

namespace quillmere::run {
namespace {

constexpr int kScratchAttempts = 16;

}  // namespace

bool CurrentFolderAcceptsFiles(platform::FileSystem& files) {
    const std::wstring directory = files.CurrentDirectory();
    if (directory.empty()) return false;
    const std::wstring name(1, directory.front());

    switch (files.CreateNewEmptyFile(name)) {
    case platform::CreateOutcome::Created: return files.RemoveFile(name);
    case platform::CreateOutcome::Failed: return false;
    case platform::CreateOutcome::AlreadyExists: break;
    }
    for (int attempt = 0; attempt < kScratchAttempts; ++attempt) {
        const std::wstring scratch = name + L"~quillmere" + DecimalText(attempt) + L".tmp";
        switch (files.CreateNewEmptyFile(scratch)) {
        case platform::CreateOutcome::Created: return files.RemoveFile(scratch);
        case platform::CreateOutcome::Failed: return false;
        case platform::CreateOutcome::AlreadyExists: continue;
        }
    }
    return false;
}

}  // namespace quillmere::run
