#include "platform/help_viewer.h"

namespace quillmere::platform {

std::wstring HelpTopic(std::wstring_view helpFile, std::wstring_view page) {
    std::wstring topic(helpFile);
    topic += L"::/";
    topic += page;
    return topic;
}

std::wstring HelpViewerCommandLine(std::wstring_view viewerPath, std::wstring_view topic) {
    std::wstring commandLine = L"\"";
    commandLine += viewerPath;
    commandLine += L"\" \"";
    commandLine += topic;
    commandLine += L"\"";
    return commandLine;
}

}  // namespace quillmere::platform
