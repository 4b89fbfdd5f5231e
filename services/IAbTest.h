#pragma once
#include <string>

namespace ABTest::Interface {

// What the game reads of the A/B configuration.
class IAbTest {
public:
    virtual ~IAbTest() = default;
    virtual std::string GetAppConfig() = 0;
    virtual std::string GetAnTest(const std::string& key, const std::string& defaultString) = 0;
};

}
