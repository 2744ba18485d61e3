// The least a program in Quillmere's place has to do before its window answers: the same
// Trim query run to its end (its output file read and deleted), an empty window of the same
// client size, and the message loop. The benchmark measures Quillmere's start-up against it.
//
// Built a second time with BASELINE_WITH_CONTROLS (baseline_controls.exe), it also carries
// Quillmere's manifest (common controls 6, themed) and fills the window with controls of the
// kinds, number and font Quillmere's main window has, with no logic behind them: what the
// window alone costs, to tell it apart from the program's own work.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

namespace {

constexpr int kClientWidth = 447;
constexpr int kClientHeight = 552;
constexpr wchar_t kClassName[] = L"QuillmereBaseline";
constexpr wchar_t kTitle[] = L"Quillmere";

std::wstring ProgramFolder() {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    return folder.substr(0, folder.find_last_of(L'\\'));
}

std::wstring FolderFrom(UINT(WINAPI* query)(LPWSTR, UINT)) {
    wchar_t buffer[MAX_PATH] = {};
    const UINT length = query(buffer, MAX_PATH);
    return std::wstring(buffer, length < MAX_PATH ? length : 0);
}

// As Quillmere runs it: fsutil.exe from the system folder, which is also the working
// directory, without a window, its output going to a file the program made.
void RunTrimQuery(const std::wstring& outputPath) {
    const std::wstring systemFolder = FolderFrom(::GetSystemDirectoryW);
    const std::wstring tool = systemFolder + L"\\fsutil.exe";
    std::wstring commandLine = L"fsutil behavior query DisableDeleteNotify";
    SECURITY_ATTRIBUTES inheritable{sizeof(inheritable), nullptr, TRUE};
    const HANDLE output = ::CreateFileW(outputPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        &inheritable, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (output == INVALID_HANDLE_VALUE) return;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = output;
    startup.hStdError = output;
    PROCESS_INFORMATION info{};
    const BOOL started = ::CreateProcessW(tool.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                          CREATE_NO_WINDOW | CREATE_DEFAULT_ERROR_MODE, nullptr, systemFolder.c_str(),
                                          &startup, &info);
    ::CloseHandle(output);
    if (!started) return;
    ::WaitForSingleObject(info.hProcess, INFINITE);
    ::CloseHandle(info.hThread);
    ::CloseHandle(info.hProcess);
}

std::vector<char> ReadAndDelete(const std::wstring& path) {
    std::vector<char> content;
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return content;
    content.resize(::GetFileSize(file, nullptr));
    DWORD read = 0;
    if (!content.empty()) ::ReadFile(file, content.data(), static_cast<DWORD>(content.size()), &read, nullptr);
    content.resize(read);
    ::CloseHandle(file);
    ::DeleteFileW(path.c_str());
    return content;
}

#if defined(BASELINE_WITH_CONTROLS)
// Quillmere's toolkit subclasses every control it makes.
LRESULT CALLBACK ControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    return ::DefSubclassProc(window, message, wParam, lParam);
}

// Fourteen option boxes, twelve labels (one hidden) and two buttons, in a 10-point font.
void AddControls(HWND parent, HINSTANCE instance) {
    const HFONT font = ::CreateFontW(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"Tahoma");
    const struct {
        const wchar_t* className;
        DWORD style;
        int count;
    } kinds[] = {
        {L"BUTTON", BS_CHECKBOX | WS_TABSTOP | WS_VISIBLE, 14},
        {L"STATIC", SS_NOTIFY | SS_LEFTNOWORDWRAP | WS_VISIBLE, 11},
        {L"STATIC", SS_NOTIFY | SS_LEFTNOWORDWRAP, 1},
        {L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 2},
    };
    int top = 9;
    int id = 1000;
    for (const auto& kind : kinds) {
        for (int i = 0; i < kind.count; ++i) {
            const HWND control = ::CreateWindowExW(
                0, kind.className, L"Отключить индексацию содержимого дисков", WS_CHILD | kind.style, 21, top, 320, 16,
                parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id++)), instance, nullptr);
            top += 16;
            ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
            ::SetWindowSubclass(control, ControlProc, 1, 0);
        }
    }
}
#endif

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        ::PostQuitMessage(0);
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
#if defined(BASELINE_WITH_CONTROLS)
    const INITCOMMONCONTROLSEX commonControls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&commonControls);
#endif
    const std::wstring trimPath = ProgramFolder() + L"\\trim.txt";
    RunTrimQuery(trimPath);
    static_cast<void>(ReadAndDelete(trimPath));

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kClassName;
    ::RegisterClassExW(&windowClass);

    // The same frame as Quillmere's main window: fixed single border, system menu, minimise box.
    const DWORD style = WS_CAPTION | WS_BORDER | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    const DWORD exStyle = WS_EX_CONTROLPARENT;
    RECT frame{0, 0, kClientWidth, kClientHeight};
    ::AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    const HWND window = ::CreateWindowExW(exStyle, kClassName, kTitle, style, CW_USEDEFAULT, CW_USEDEFAULT,
                                          frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                                          instance, nullptr);
    if (window == nullptr) return 1;
#if defined(BASELINE_WITH_CONTROLS)
    AddControls(window, instance);
#endif
    ::ShowWindow(window, SW_SHOW);

    MSG message{};
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
