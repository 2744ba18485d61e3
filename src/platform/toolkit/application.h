#pragma once

#include <functional>
#include <string>

#include "platform/toolkit/window_system.h"

namespace quillmere {
class AppError;
class FatalError;
}  // namespace quillmere

namespace quillmere::toolkit {

class Form;

// The program-wide object of the toolkit: its title, its main form, the end request.
class Application {
public:
    explicit Application(WindowSystem& system) : system_(system) {}
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    WindowSystem& System() { return system_; }

    const std::wstring& Title() const { return title_; }
    void SetTitle(std::wstring title) { title_ = std::move(title); }
    Form* MainForm() const { return mainForm_; }
    void SetMainForm(Form& form) { mainForm_ = &form; }

    // Requests the end: the message loop ends when it next runs, and the handler
    // that asked goes on with its remaining steps.
    void Terminate();
    bool Terminated() const { return terminated_; }

    // The default report of a failure no handler caught: its message in a box.
    void ShowErrorReport(const AppError& error);
    // A failure the program cannot go on after: the program's own report, then the end.
    // Without one set, the default report and the end.
    void SetFatalErrorReport(std::function<void(const FatalError&)> report) { fatalErrorReport_ = std::move(report); }
    void EndAfterFatalError(const FatalError& error);

private:
    WindowSystem& system_;
    std::wstring title_;
    Form* mainForm_ = nullptr;
    bool terminated_ = false;
    std::function<void(const FatalError&)> fatalErrorReport_;
};

// The title a program gets by default: its file name without the folder, cut at the
// first ".", every character after the first lowered.
std::wstring DefaultApplicationTitle(std::wstring_view programFilePath);

}  // namespace quillmere::toolkit
