#pragma once

#include <string>

namespace quillmere::ui {

class MainWindow;

// The main window's creation work: the start run, during whose Trim query the window reads
// its colour and makes its windows, then the session it found shown in the boxes.
class StartUp {
public:
    explicit StartUp(MainWindow& window) : window_(window) {}

    void Run();

private:
    // The focus on the Trim box; the layout has given every control its final font and place.
    void PrepareWindow();

    MainWindow& window_;
};

}  // namespace quillmere::ui
