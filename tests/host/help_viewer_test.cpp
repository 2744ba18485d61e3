#include "platform/help_viewer.h"

#include <gtest/gtest.h>

namespace quillmere::platform {
namespace {

// The viewer gets one argument even where the paths hold blanks or Cyrillic letters.
TEST(HelpViewer, CommandLineQuotesTheViewerAndTheTopic) {
    struct Case {
        std::wstring viewer;
        std::wstring helpFile;
        std::wstring page;
        std::wstring commandLine;
    };
    const Case cases[] = {
        {L"C:\\Windows\\hh.exe", L"C:\\Quillmere\\Quillmere.chm", L"ahci.htm",
         L"\"C:\\Windows\\hh.exe\" \"C:\\Quillmere\\Quillmere.chm::/ahci.htm\""},
        {L"C:\\Windows\\hh.exe", L"C:\\Program Files\\Мои программы\\Quillmere.chm", L"index.htm",
         L"\"C:\\Windows\\hh.exe\" \"C:\\Program Files\\Мои программы\\Quillmere.chm::/index.htm\""},
        {L"D:\\WIN DIR\\hh.exe", L"\\\\server\\tools\\Quillmere.chm", L"save_load.htm",
         L"\"D:\\WIN DIR\\hh.exe\" \"\\\\server\\tools\\Quillmere.chm::/save_load.htm\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HelpViewerCommandLine(c.viewer, HelpTopic(c.helpFile, c.page)), c.commandLine);
    }
}

}  // namespace
}  // namespace quillmere::platform
