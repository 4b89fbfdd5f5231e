#pragma once
#include <functional>
#include <optional>
#include <string>

namespace BaseFramework {

// GET as text over a blocking request on a worker; the answer comes back on the main thread.
class HttpWebRequestCurl {
public:
    static constexpr int TIME_OUT = 30000; // ms, the whole exchange

    using TextAction = std::function<void(std::optional<std::string> text)>;

    // `finish` runs in a later frame on the main thread with the body text of a success status, or
    // none (logged) for any failure. Dropped when the game's dispatcher is gone by then.
    static void CString(const std::string& url, TextAction finish);
    // The blocking GET itself, on the calling thread.
    static std::optional<std::string> Get(const std::string& url);
};

}
