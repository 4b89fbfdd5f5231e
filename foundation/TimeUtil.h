#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace BaseFramework {

// A trusted current time, taken once per run from the "Date" header of a web server's reply,
// and conversions between HTTP dates and local time. Main thread only.
class TimeUtil {
public:
    using DateTime = std::chrono::system_clock::time_point;

    // Asked for the time; https, so the answer comes from the server it claims to be.
    static inline std::string WEB_TIME_URL = "https://www.wikipedia.org/";
    static inline std::chrono::seconds FETCH_TIMEOUT { 15 }; // a hung server fails the fetch
    static inline const DateTime JAN1_ST1970 {};

    // Calls `onFetched` with the time (a frame later when it is known already), or `onFailed`
    // with the reason: "isFectching" while a fetch runs, the request's error, "Response headers
    // is empty!", or "Invalid response headers of url: <url>" for a missing or unreadable Date.
    // Needs a running engine.
    static void FetchNetTime(
        std::function<void(DateTime)> onFetched, std::function<void(std::string)> onFailed = {}, bool force = false);
    // The fetched time advanced by the real time since; none before the first fetch.
    static std::optional<DateTime> GetNetTime();

    // An HTTP date ("Sat, 26 Dec 2026 10:00:00 GMT", or "... +0100") as an instant; none (logged)
    // when it does not read. Also ISO 8601 ("2026-12-26T10:00:00Z").
    static std::optional<DateTime> GMT2Local(const std::string& gmt);
    // "ddd, dd MMM yyyy HH:mm:ss GMT" in UTC.
    static std::string LocalToGMTString(DateTime dateTime);
    // The same form in local time, followed by the local offset ("... GMT+0100").
    static std::string LocalToGMTFormat(DateTime dateTime);
    static int64_t GetTimeMillis(DateTime time);

    // Forgets the fetched time (a new run, or a test).
    static void Reset();
};

}
