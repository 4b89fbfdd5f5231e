// The ad configuration (packaged, cached or from the server), found inside its text as the ad
// manager finds it, then every placement list parsed into placements, groups and units.
#include "ads/core/ABVersion.h"
#include "ads/core/ADCacheTask.h"
#include "ads/core/ADManagerImpl.h"
#include "ads/core/ADTaskFactory.h"
#include "ads/core/JsonUtils.h"
#include "tests/fuzz/FuzzSupport.h"

#include <nlohmann/json.hpp>

namespace {

using namespace ADSDK;

// A unit task that never reaches a network: parsing only makes and configures it.
class ParsedTask : public ADCacheTask {
public:
    using ADCacheTask::ADCacheTask;

protected:
    std::shared_ptr<ADContainer> createAdView() override { return nullptr; }
};

}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::SilenceConsole();
    for (auto platform :
        { ADPlatform::AdMob, ADPlatform::FaceBook, ADPlatform::Vireo, ADPlatform::BUAD, ADPlatform::Huawei })
        ADTaskFactory::SetTaskCreator(
            platform, [platform](ADGroup* parent, ADType type, const std::string& id) -> std::unique_ptr<ADTask> {
                if (type == ADType::Splash && platform == ADPlatform::FaceBook)
                    return nullptr;
                return std::make_unique<ParsedTask>(parent, platform, id);
            });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto root = nlohmann::ordered_json::parse(fuzz::Text(data, size), nullptr, false);
    if (root.is_discarded())
        return 0;
    const auto& config = ADManagerImpl::FindTarget(root, true);
    if (!config.is_object())
        return 0;
    std::vector<std::string> names;
    std::vector<int> weights;
    if (auto abTest = config.find("ABTest"); abTest != config.end() && abTest->is_object())
        for (const auto& [name, value] : abTest->items()) {
            names.push_back(name);
            weights.push_back(JsonUtils::getInt(*abTest, name, 0));
        }
    ABVersion::SelectABVersionPlacement(names, weights);
    for (const auto& [name, list] : config.items()) {
        if (!list.is_array())
            continue;
        for (const auto& placement : list)
            if (auto parsed = ADGroupSet::ParseFromJsonObject(placement))
                for (auto* group : parsed->GetADGroups())
                    group->GetADTask();
    }
    return 0;
}
