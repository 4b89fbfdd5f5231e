#pragma once
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace ADSDK {

// The SDK's debug log: every line goes to the platform log as "[ADSDK_android] <text>", and
// nothing at all is written in release mode.
class ADSDKLog {
public:
    static void Log(const std::string& text);
    // Marks the log finished; only the weight self-test calls it.
    static void LogEnd();

    static inline std::vector<std::string> logTexts;
    static inline std::shared_ptr<std::thread> eventThread;
    static inline bool bEnd = false;
};

}
