/*
 * Holds the shared HTTP client from init to destroy, with a lock around the pointer.
 */
#include "foundation/HttpClientInstance.h"

namespace BaseFramework {

std::shared_ptr<AsyncHttpClient> HttpClientInstance::GetHttpClient()
{
    std::lock_guard guard(_lock);
    return _httpClient;
}

void HttpClientInstance::OnSingletonInit()
{
    std::lock_guard guard(_lock);
    _httpClient = std::make_shared<AsyncHttpClient>(TIME_OUT);
}

void HttpClientInstance::OnSingletonDestroy()
{
    std::shared_ptr<AsyncHttpClient> client;
    {
        std::lock_guard guard(_lock);
        client.swap(_httpClient);
    }
    // Released outside the lock, since this waits for workers that may call GetHttpClient.
    client.reset();
}

}
