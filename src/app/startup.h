#pragma once

#include <string>

namespace quillmere::app {

class MainWindow;

// The main window's creation work: prepare the window, check that the program may run
// here, read the edition and the saved colour, then probe the system while the windows
// are made, and show what it found.
class StartUp {
public:
    explicit StartUp(MainWindow& window) : window_(window) {}

    void Run();

private:
    // The focus on the Trim box; the layout has given every control its final font and place.
    void PrepareWindow();
    // False when the current directory cannot be written; the user has been told.
    bool CurrentDirectoryIsWritable();
    void RunGuardedSteps();

    MainWindow& window_;
};

}  // namespace quillmere::app
