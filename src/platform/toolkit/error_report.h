#pragma once

#include <functional>

namespace quillmere::toolkit {

class Application;

// Runs an event handler the way the toolkit dispatches every event: a failure the handler
// does not catch ends the handler and is shown by the application's default error report,
// and the program goes on running; a FatalError ends the program the application's way.
// Nothing may escape into the window system's callbacks.
void RunReportingFailures(Application& application, const std::function<void()>& handler);

}  // namespace quillmere::toolkit
