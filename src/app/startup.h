#pragma once

#include <string>

namespace quillmere::app {

class MainWindow;

// The main window's creation work: the start run, during whose Trim query the window reads
// its colour and makes its windows, then the session it found shown in the boxes.
class StartUp {
public:
    explicit StartUp(MainWindow& window) : window_(window) {}

    void Run();

private:
    // Fonts in their final sizes, the file-cache box one pixel up, the focus on the Trim box.
    void PrepareWindow();
    void AdjustFonts();

    MainWindow& window_;
};

}  // namespace quillmere::app
