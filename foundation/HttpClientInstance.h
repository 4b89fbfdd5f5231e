#pragma once
#include "foundation/AsyncHttpClient.h"
#include "foundation/Singleton.h"

#include <chrono>
#include <memory>
#include <mutex>

namespace BaseFramework {

// The one asynchronous client every HttpClientUtil request goes through.
class HttpClientInstance : public Singleton<HttpClientInstance> {
public:
    static constexpr std::chrono::milliseconds TIME_OUT { 60000 };

    // Null once the instance was disposed.
    std::shared_ptr<AsyncHttpClient> GetHttpClient();

    void OnSingletonInit() override;
    // Drops the client: pending requests are cancelled and their workers waited for.
    void OnSingletonDestroy() override;

private:
    std::mutex _lock;
    std::shared_ptr<AsyncHttpClient> _httpClient;
};

}
