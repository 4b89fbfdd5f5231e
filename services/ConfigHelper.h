#pragma once
#include "engine/routine/Routine.h"
#include "services/ABTestSettings.h"

#include <memory>
#include <optional>
#include <string>

namespace ABTest::Helper {

// Fetches the A/B configuration once: GET <url>?appid=<app id> with the bucket in "x-tag", an encrypted
// reply whose plaintext holds the configuration (as an object or as its JSON text) in "data".
class ConfigHelper {
public:
    static constexpr int kTimeOut = 10; // seconds

    void Init(std::shared_ptr<ABTestSettings> settings) { _settings = std::move(settings); }
    engine::Routine Request();
    std::optional<std::string> Decrypt(const std::string& text) const;
    // The configuration text a reply body carries: the envelope's "data" decrypted, its own "data"
    // taken as it stands; nothing when any step fails.
    std::optional<std::string> ReadReply(const std::string& body) const;
    const std::optional<std::string>& GetConfig() const { return _config; }

private:
    std::optional<std::string> _config;
    std::shared_ptr<ABTestSettings> _settings;
};

}
