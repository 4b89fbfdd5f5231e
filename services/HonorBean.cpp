/*
 * Works out which level of an honor is due and converts honors and progress records from and to
 * JSON. currLevel is the index of the next level to claim, so it also counts the claimed ones and
 * equals levels.size() once all are taken. ToJsonObject writes the same five names that the
 * progress reader takes, so a stored record reads back whole.
 */
#include "services/HonorBean.h"

namespace Logic::Scripts::V2::Honor::Logic {

using LenientJson::Json;

// Clamps the index into the list: with 3 levels, 5 gives the last one and -1 the first. The
// pointer goes into levels and is valid only while that vector is unchanged.
const Level* HonorBean::LevelAt(int level) const
{
    // Has to come first, since size() - 1 would wrap around on an empty list.
    if (levels.empty())
        return nullptr;
    if (level < 0)
        level = 0;
    return &levels[std::min<size_t>(level, levels.size() - 1)];
}

// Tests the range itself instead of using LevelAt, whose clamping would let a finished honor claim
// its last level again.
bool HonorBean::CanReward() const
{
    return currLevel >= 0 && currLevel < static_cast<int>(levels.size()) && currCount >= levels[currLevel].count;
}

// Raises the level of this object only; HonorManager::Reward stores it. currCount is not reduced,
// so targets are cumulative: with counts 5 and 10, a player at 10 can claim twice.
bool HonorBean::Reward()
{
    if (!CanReward())
        return false;
    ++currLevel;
    return true;
}

int HonorBean::LevelTarget(int level) const
{
    auto* found = LevelAt(level);
    return found ? found->count : 0;
}

int HonorBean::CurrentReward() const
{
    auto* found = LevelAt(currLevel);
    return found ? found->reward : 0;
}

std::string HonorBean::ToString() const
{
    return id + " currLevel:" + std::to_string(currLevel) + " target:" + std::to_string(CurrentTarget())
        + " currentCount:" + std::to_string(currCount);
}

HonorBean HonorBean::FromJsonObject(const Json& object)
{
    using namespace LenientJson;
    HonorBean b;
    auto text = [](const Json& v) { return ReadText(v).value_or(""); };
    ReadObject(object,
        {
            { "id", [&](const Json& v) { b.id = text(v); } },
            { "key", [&](const Json& v) { b.key = text(v); } },
            { "icon", [&](const Json& v) { b.icon = text(v); } },
            { "title", [&](const Json& v) { b.title = text(v); } },
            { "subTitle", [&](const Json& v) { b.subTitle = text(v); } },
            { "hasDot", [&](const Json& v) { b.hasDot = ReadInt(v); } },
            { "show", [&](const Json& v) { b.show = ReadBool(v); } },
            { "operable", [&](const Json& v) { b.operable = ReadBool(v); } },
            { "levels",
                [&](const Json& v) {
                    // A null list leaves the honor without levels: its target is 0 and CanReward
                    // stays false.
                    if (v.is_null())
                        return;
                    if (!v.is_array())
                        throw ReadError("levels must be a list");
                    for (const auto& item : v) {
                        Level level;
                        ReadObject(item,
                            {
                                { "level", [&](const Json& x) { level.level = text(x); } },
                                { "count", [&](const Json& x) { level.count = ReadInt(x); } },
                                { "reward", [&](const Json& x) { level.reward = ReadInt(x); } },
                            });
                        b.levels.push_back(level);
                    }
                } },
            { "currLevel", [&](const Json& v) { b.currLevel = ReadInt(v); } },
            { "currCount", [&](const Json& v) { b.currCount = ReadInt(v); } },
        });
    return b;
}

std::string HonorProgress::ToString() const
{
    return id + " showLevel:" + std::to_string(showLevel) + " currLevel:" + std::to_string(currLevel);
}

Json HonorProgress::ToJsonObject() const
{
    Json object = Json::object();
    object["id"] = id;
    object["key"] = key;
    object["currLevel"] = currLevel;
    object["currCount"] = currCount;
    object["showLevel"] = showLevel;
    return object;
}

HonorProgress HonorProgress::FromJsonObject(const Json& object)
{
    using namespace LenientJson;
    HonorProgress p;
    ReadObject(object,
        {
            { "id", [&](const Json& v) { p.id = ReadText(v).value_or(""); } },
            { "key", [&](const Json& v) { p.key = ReadText(v).value_or(""); } },
            { "currLevel", [&](const Json& v) { p.currLevel = ReadInt(v); } },
            { "currCount", [&](const Json& v) { p.currCount = ReadInt(v); } },
            { "showLevel", [&](const Json& v) { p.showLevel = ReadInt(v); } },
        });
    return p;
}

}
