#pragma once
// The application losing and regaining the foreground (window focus, minimising).
// Listeners get true on pause and false on resume, on the main thread.
#include <functional>

namespace engine {

class AppPause {
public:
    using Listener = std::function<void(bool paused)>;
    static int AddListener(Listener fn);
    static void RemoveListener(int id);
    static bool Paused();
    // For the window (and tests): reports a change; repeated reports are ignored.
    static void Notify(bool paused);
};

}  // namespace engine
