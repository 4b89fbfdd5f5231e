// The ad configuration's placements, groups and units turned into the SDK's objects: the
// parsing statics of ADGroupSet, ADGroup and ADTask, kept together because they share the
// schema's defaults.
#include "ads/core/ADConfigUtils.h"
#include "ads/core/ADGroup.h"
#include "ads/core/ADGroupSet.h"
#include "ads/core/ADSDKLog.h"
#include "ads/core/ADTask.h"
#include "ads/core/ADTaskFactory.h"
#include "ads/core/DevicePlugins.h"
#include "ads/core/JsonUtils.h"
#include "engine/core/Application.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace ADSDK {

using nlohmann::ordered_json;

namespace {

// Null stands for both a missing key and a parent that is not an object. A key holding JSON null
// still gives a pointer, which callers have to tell apart themselves.
const ordered_json* Member(const ordered_json& object, const char* key)
{
    if (!object.is_object())
        return nullptr;
    auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

// Keeps "not given" apart from "given but unknown": ADConfigUtils turns nullopt into None and an
// unknown platform name into Other.
std::optional<std::string> TextMember(const ordered_json& object, const char* key)
{
    auto* value = Member(object, key);
    if (!value || value->is_null())
        return std::nullopt;
    return JsonUtils::getString(object, key, "");
}

// Android only: the unit is kept when one comma-separated item is "huawei" on a Huawei device
// or "other" on any other device, ignoring case; items are not trimmed.
bool PassesVendorFilter(const std::string& vendor)
{
    if (engine::Application::GetPlatform() != engine::RuntimePlatform::Android || vendor.empty())
        return true;
    const std::string wanted = DevicePlugins().IsHuaweiDevice() ? "huawei" : "other";
    size_t start = 0;
    // For "oppo,other" the first pass reads "oppo" and moves start to 5, the second reads "other".
    // At the last item end equals the size, so start passes it and the loop stops.
    while (start <= vendor.size()) {
        size_t end = vendor.find(',', start);
        if (end == std::string::npos)
            end = vendor.size();
        auto item = vendor.substr(start, end - start);
        // The unsigned char parameter matters: std::tolower is undefined for negative values,
        // which plain char can give for non-ASCII bytes.
        std::transform(item.begin(), item.end(), item.begin(), [](unsigned char c) { return std::tolower(c); });
        if (item == wanted)
            return true;
        start = end + 1;
    }
    return false;
}

}

std::unique_ptr<ADTask> ADTask::ParseFromJsonObject(ADGroup* group, const ordered_json& unit)
{
    auto platformName = TextMember(unit, "adUnitPlatform");
    auto platform = ADConfigUtils::GetADPlatformFormString(platformName);
    // Other covers names outside the table as well as disabled networks, so a unit of a
    // switched-off network is dropped here.
    if (platform == ADPlatform::Other || platform == ADPlatform::None) {
        ADSDKLog::Log(LOG_FORAMT_SPAN + "未知的广告平台 : " + platformName.value_or(""));
        return nullptr;
    }
    if (!JsonUtils::getBool(unit, "adEnable", true))
        return nullptr;
    auto adId = JsonUtils::getString(unit, "adUnitId", "");
    if (adId.empty())
        return nullptr;
    auto format = ADConfigUtils::GetADTypeFormString(TextMember(unit, "adType"));
    // A missing or unrecognised "adType" takes the placement's format. Without a group or group
    // set it stays None and is passed on as such.
    if (format == ADType::None && group && group->GetADGroupSet())
        format = group->GetADGroupSet()->GetADType();
    if (!PassesVendorFilter(JsonUtils::getString(unit, "vendor", "")))
        return nullptr;
    auto task = ADTaskFactory::CreateADTaskInstance(group, format, platform, adId);
    if (!task)
        return nullptr;
    task->SetADType(format);
    // These are the defaults for units that leave a field out. "stopWhenNoFill" is on by default,
    // so a unit must give a value other than 1 to be retried after a no-fill.
    task->SetMaxRetryCount(JsonUtils::getInt(unit, "retry", 1));
    task->SetTimeout(JsonUtils::getInt(unit, "timeout", 120));
    task->SetExpireTime(JsonUtils::getInt(unit, "expire", 3600));
    task->SetPriority(JsonUtils::getInt(unit, "adUnitPriority", 0));
    task->SetWeight(JsonUtils::getInt(unit, "weight", 0));
    task->SetStopWhenNoFill(JsonUtils::getInt(unit, "stopWhenNoFill", 1) == 1);
    if (auto* imate = Member(unit, "imateResult"); imate && imate->is_array())
        task->setImateResult(nlohmann::json(*imate));
    return task;
}

bool ADGroup::JTaskComparer(const ordered_json& a, const ordered_json& b)
{
    // Higher priority sorts first and a missing one counts as 0. The comparison is strict, as
    // std::stable_sort requires, so equal units keep their configured order.
    return JsonUtils::getInt(a, "adUnitPriority", 0) > JsonUtils::getInt(b, "adUnitPriority", 0);
}

std::unique_ptr<ADGroup> ADGroup::ParseFromJsonObject(
    ADGroupSet* placement, const ordered_json& group, const ordered_json& units)
{
    auto id = JsonUtils::getString(group, "id", "");
    if (id.empty())
        return nullptr;
    auto* listed = Member(group, "tasks");
    if (!listed || !listed->is_array() || listed->empty())
        return nullptr;
    bool passive = JsonUtils::getInt(group, "passiveMode", 0) == 1;
    // Counts the listed ids before they are looked up, so a passive group naming two units is
    // refused even if just one of them exists.
    if (passive && listed->size() > 1) {
        ADSDKLog::Log("解析错误: ADGroup " + id + " 被动模式只支持1个任务!");
        return nullptr;
    }
    std::vector<ordered_json> found;
    for (const auto& wanted : *listed) {
        if (!wanted.is_string() || !units.is_array())
            continue;
        // The first unit with a matching id is taken, and an id without a unit is skipped
        // silently. Units are copied, so the sort below leaves the configuration's own order
        // alone.
        auto match = std::find_if(units.begin(), units.end(), [&](const ordered_json& unit) {
            auto* unitId = Member(unit, "adUnitId");
            return unitId && unitId->is_string() && unitId->get<std::string>() == wanted.get<std::string>();
        });
        if (match != units.end())
            found.push_back(*match);
    }
    std::stable_sort(found.begin(), found.end(), JTaskComparer);
    auto result = std::make_unique<ADGroup>(placement, id, passive);
    // The tasks get the group's address while it is still being filled. It stays valid later
    // because moving the unique_ptr does not move the group.
    for (const auto& unit : found)
        if (auto task = ADTask::ParseFromJsonObject(result.get(), unit))
            result->AddADTask(std::move(task));
    // Units can also be lost while being parsed, for instance through the vendor filter, so the
    // check is on the finished tasks.
    if (result->GetADTask().empty()) {
        ADSDKLog::Log("解析错误: ADGroup " + id + " ADTask Count = 0!");
        return nullptr;
    }
    return result;
}

std::unique_ptr<ADGroup> ADGroup::ParseFromPlatformTasks(
    ADGroupSet* placement, ADPlatform platform, const std::vector<ordered_json>& units)
{
    // The id is built from the network's name, such as "admob_group". The group may come back
    // without tasks; CreateGroupsFromTasks discards it then.
    auto group = std::make_unique<ADGroup>(placement, ADConfigUtils::GetADPlatformString(platform) + "_group");
    for (const auto& unit : units)
        if (auto task = ADTask::ParseFromJsonObject(group.get(), unit))
            group->AddADTask(std::move(task));
    return group;
}

bool ADGroup::CreateGroupsFromTasks(
    ADGroupSet* placement, const ordered_json& units, std::vector<std::unique_ptr<ADGroup>>& groups)
{
    // A vector rather than a map keeps the networks in order of first appearance: admob, facebook,
    // admob gives an admob bucket with two units, then a facebook one.
    std::vector<std::pair<ADPlatform, std::vector<ordered_json>>> buckets;
    if (units.is_array()) {
        for (const auto& unit : units) {
            auto platform = ADConfigUtils::GetADPlatformFormString(TextMember(unit, "adUnitPlatform"));
            if (platform == ADPlatform::None)
                continue;
            auto bucket
                = std::find_if(buckets.begin(), buckets.end(), [&](const auto& b) { return b.first == platform; });
            // The iterator is taken from insert because growing the vector can invalidate the
            // earlier one.
            if (bucket == buckets.end())
                bucket = buckets.insert(buckets.end(), { platform, {} });
            bucket->second.push_back(unit);
        }
    }
    bool any = false;
    for (auto& [platform, bucketUnits] : buckets) {
        std::stable_sort(bucketUnits.begin(), bucketUnits.end(), JTaskComparer);
        auto group = ParseFromPlatformTasks(placement, platform, bucketUnits);
        // Units with an unknown platform share a bucket for Other, whose tasks are all rejected,
        // so that bucket ends here.
        if (group->GetADTask().empty())
            continue;
        groups.push_back(std::move(group));
        any = true;
    }
    return any;
}

bool ADGroupSet::GroupComparer(const ADGroup* a, const ADGroup* b)
{
    auto firstPriority = [](const ADGroup* group) {
        // Looks only at the front task, relying on the parsers adding tasks from highest priority
        // down. A group without tasks counts as -1 and so ranks below one of priority 0.
        auto tasks = group->GetADTask();
        return tasks.empty() ? -1 : tasks.front()->GetPriority();
    };
    return firstPriority(a) > firstPriority(b);
}

std::unique_ptr<ADGroupSet> ADGroupSet::ParseFromJsonObject(const ordered_json& placement)
{
    if (!JsonUtils::getBool(placement, "placementEnable", true))
        return nullptr;
    auto id = JsonUtils::getString(placement, "placementId", "");
    if (id.empty())
        return nullptr;
    auto type = ADConfigUtils::GetADTypeFormString(TextMember(placement, "adType"));
    if (type == ADType::None)
        return nullptr;
    auto* units = Member(placement, "optionAdUnits");
    // "optionAdUnits" is required even when "groups" is given, since groups refer to units by id
    // alone.
    if (!units || !units->is_array())
        return nullptr;

    auto result = std::make_unique<ADGroupSet>(id);
    result->SetADType(type);
    // Records the units as configured, before any sorting by priority.
    result->recordTaskOriOrders(nlohmann::json(*units));
    if (type == ADType::Banner)
        result->SetAutoRefresh(JsonUtils::getInt(placement, "autoRefresh", 1) == 1);
    result->SetAutoRequestWhenConsume(JsonUtils::getInt(placement, "autoRequestWhenConsume", 1) == 1);

    std::vector<std::unique_ptr<ADGroup>> groups;
    // The presence of the key decides: an empty or malformed "groups" does not fall back to
    // grouping by network. The placement is then still returned, with no groups in it.
    if (auto* groupObjects = Member(placement, "groups")) {
        if (groupObjects->is_array())
            for (const auto& groupObject : *groupObjects)
                if (auto group = ADGroup::ParseFromJsonObject(result.get(), groupObject, *units))
                    groups.push_back(std::move(group));
    } else {
        ADGroup::CreateGroupsFromTasks(result.get(), *units, groups);
    }

    // Collected before the sort, so the weights see the tasks in configured group order. The raw
    // pointers survive the sort, which moves only the unique_ptrs.
    std::vector<ADTask*> allTasks;
    for (const auto& group : groups)
        for (auto* task : group->GetADTask())
            allTasks.push_back(task);
    std::stable_sort(
        groups.begin(), groups.end(), [](const std::unique_ptr<ADGroup>& a, const std::unique_ptr<ADGroup>& b) {
            return GroupComparer(a.get(), b.get());
        });
    // The weight table copies what it needs, so it is built before a banner's other groups go:
    // it keeps their units.
    result->GetADWeightDecision().InitWeightInfo(allTasks);
    // A banner keeps just the group with the highest leading priority: of groups led by 5, 9 and
    // 2, the one with 9 stays. The others are freed with their tasks, so allTasks must not be used
    // after this point.
    if (type == ADType::Banner && groups.size() > 1)
        groups.resize(1);
    for (auto& group : groups)
        result->AddADGroup(std::move(group));
    return result;
}

}
