// The A/B client's configuration reply (or its cached copy), then lookups of the keys it holds.
#include "services/ConfigEntity.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::SilenceConsole();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto entity = ABTest::Entity::ConfigEntity::Parse(std::string(fuzz::Text(data, size)));
    if (!entity)
        return 0;
    std::vector<std::string> keys { "", "missing" };
    if (entity->ab_test.is_object())
        for (const auto& [key, value] : entity->ab_test.items())
            keys.push_back(key);
    for (const auto& key : keys) {
        entity->GetAbTestInt(key, -1);
        entity->GetAbTestString(key, "default");
    }
    return 0;
}
