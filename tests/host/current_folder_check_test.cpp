#include "run/current_folder_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fakes/file_system_memory.h"

namespace quillmere::run {
namespace {

constexpr wchar_t kFolder[] = L"C:\\Work";

// A folder and what is in it or done to it before the check.
struct FolderCase {
    const char* name;
    std::vector<std::wstring> presentFiles;  // names in the folder before the check
    bool folderReadOnly = false;
    std::vector<std::wstring> unremovable;  // names whose file, once made, cannot be deleted
    bool accepts;
};

std::wstring InFolder(const std::wstring& name) { return std::wstring(kFolder) + L"\\" + name; }

std::vector<std::wstring> ScratchNamesFrom(int first, int count) {
    std::vector<std::wstring> names;
    for (int attempt = first; attempt < first + count; ++attempt) {
        names.push_back(L"C~quillmere" + std::to_wstring(attempt) + L".tmp");
    }
    return names;
}

TEST(CurrentFolderCheck, AcceptsAFolderOnlyWhenAFileCanBeMadeThereAndRemovedAgain) {
    std::vector<std::wstring> everyScratchName = ScratchNamesFrom(0, 16);
    everyScratchName.insert(everyScratchName.begin(), L"C");
    std::vector<std::wstring> firstScratchNames = ScratchNamesFrom(0, 3);
    firstScratchNames.insert(firstScratchNames.begin(), L"C");

    const FolderCase cases[] = {
        {"an empty folder", {}, false, {}, true},
        {"a folder the user may not write to", {}, true, {}, false},
        {"a file named after the folder's first letter", {L"C"}, false, {}, true},
        {"the first letter and the first scratch names taken", firstScratchNames, false, {}, true},
        {"every name the check may use taken", everyScratchName, false, {}, false},
        {"the file made stays (held by another program)", {}, false, {L"C"}, false},
        {"the scratch file made stays", {L"C"}, false, {L"C~quillmere0.tmp"}, false},
    };
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(c.name);
        platform::MemoryFileSystem files;
        files.SetCurrentDirectory(kFolder);
        for (const std::wstring& name : c.presentFiles) files.AddFile(InFolder(name));
        for (const std::wstring& name : c.unremovable) files.MakeFileUnopenable(InFolder(name));
        if (c.folderReadOnly) files.MakeDirectoryReadOnly(kFolder);
        std::vector<std::wstring> before = files.FilePaths();

        EXPECT_EQ(CurrentFolderAcceptsFiles(files), c.accepts);

        // Nothing the check made is left behind, but a file it could not remove.
        for (const std::wstring& name : c.unremovable) before.push_back(InFolder(name));
        EXPECT_THAT(files.FilePaths(), ::testing::UnorderedElementsAreArray(before));
    }
}

}  // namespace
}  // namespace quillmere::run
