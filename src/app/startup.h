#pragma once

#include <string>

namespace quillmere::app {

class TForm1;

// The main window's creation work: prepare the window, check that the program may run
// here, read the edition and the saved colour, then hand over to the probe.
class StartUp {
public:
    explicit StartUp(TForm1& form) : form_(form) {}

    void Run();

private:
    void AdjustFonts();
    // False when the current directory cannot be written; the user has been told.
    bool CurrentDirectoryIsWritable();
    void RunGuardedSteps();
    void ShowFailure(const std::wstring& message);

    TForm1& form_;
};

// The message that ends start-up and apply after a failure.
std::wstring ClosingMessage(const std::wstring& failure);

}  // namespace quillmere::app
