#pragma once
#include <string>
#include <string_view>

namespace BaseFramework {

// The system log with its five priorities. Lines are written on the main thread: a line from
// any other thread is handed to the main thread and appears in the next frame, in the order
// it was queued. With no engine running there is no main thread to wait for, and lines go out
// at once. Lines are queued through BaseFramework::Loom. Here the system log is the engine console (stderr, or the
// front end's log).
class Log2Android {
public:
    static constexpr std::string_view ANDROID_LOG_CLASS = "android.util.Log";

    static void V(std::string tag, std::string message);
    static void D(std::string tag, std::string message);
    static void I(std::string tag, std::string message);
    static void W(std::string tag, std::string message);
    static void E(std::string tag, std::string message);

    // Immediate writes, on the calling thread.
    static void DoV(std::string_view tag, std::string_view message);
    static void DoD(std::string_view tag, std::string_view message);
    static void DoI(std::string_view tag, std::string_view message);
    static void DoW(std::string_view tag, std::string_view message);
    static void DoE(std::string_view tag, std::string_view message);
};

// The iOS system log has nothing to do on this platform.
class Log2iOS { };

}
