/*
 * Remembers picture ids in two separate lists and answers whether an id is in one of them. Each
 * list exists twice, as parsed ids for lookups and as the JSON text held in the preferences.
 * Adding an id changes the parsed list first, then Save rebuilds the text from it and stores it.
 */
#include "services/ImageRewardManager.h"

#include "engine/core/Engine.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/Const.h"
#include "foundation/Log.h"
#include "services/LenientJson.h"

#include <algorithm>

namespace Logic::Scripts::Manger {

namespace {

constexpr const char* kImageRewardKey = Const::PrefsKey::IMAGE_REWARD_PRE;
constexpr const char* kWaterRewardKey = Const::PrefsKey::WATER_REWARD_PRE;

}

// The parsed lists are built from the text members, so the texts must stay declared before them in
// the class: members initialize in declaration order.
ImageRewardManager::ImageRewardManager(engine::Engine&)
    : _rewardImages(engine::PlayerPrefs::GetString(kImageRewardKey, ""))
    , _rewardWater(engine::PlayerPrefs::GetString(kWaterRewardKey, ""))
    , _rewardedIds(ParseStoredIds(_rewardImages, kImageRewardKey))
    , _rewardedIdsWater(ParseStoredIds(_rewardWater, kWaterRewardKey))
{ }

std::optional<std::vector<std::string>> ImageRewardManager::ParseStoredIds(const std::string& text, const char* key)
{
    // Empty text means nothing was stored yet, so it gives no warning.
    if (text.empty())
        return std::nullopt;
    auto parsed = LenientJson::Parse(text);
    try {
        if (parsed)
            return LenientJson::ReadTextList(*parsed);
    } catch (const LenientJson::ReadError&) { }
    // Reached both when the text is not JSON and when its values do not fit a list of texts.
    BaseFramework::Log::W(BaseFramework::LogTag::Named { "ImageRewardManager" },
        "stored list {0} is not a list of picture ids; it starts empty", key);
    return std::nullopt;
}

ImageRewardManager& ImageRewardManager::Instance()
{
    return engine::Engine::Current().GetService<ImageRewardManager>();
}

std::optional<std::vector<std::string>>* ImageRewardManager::ListOf(Type type)
{
    switch (type) {
    case Type::Images:
        return &_rewardedIds;
    case Type::Water:
        return &_rewardedIdsWater;
    }
    return nullptr;
}

bool ImageRewardManager::IsReward(const std::string& imageId, Type type)
{
    auto* list = ListOf(type);
    if (!list)
        return true;
    // A list that was never stored becomes an empty one here; nothing is saved by asking.
    if (!*list)
        *list = std::vector<std::string>();
    return std::find((*list)->begin(), (*list)->end(), imageId) != (*list)->end();
}

void ImageRewardManager::AddImageId(const std::string& imageId, Type type)
{
    auto* list = ListOf(type);
    if (!list)
        return;
    if (!*list)
        *list = std::vector<std::string>();
    (*list)->push_back(imageId);
    Save(type);
}

// Needs a list that exists: AddImageId has ruled out an unknown type and filled an absent list
// before the two dereferences.
void ImageRewardManager::Save(Type type)
{
    auto text = LenientJson::Json(**ListOf(type)).dump();
    if (type == Type::Images)
        SetRewardImages(std::move(text));
    else
        SetRewardWager(std::move(text));
}

// Replaces the text and the preference but not the parsed ids, so this text lasts until the next
// Save of that list.
void ImageRewardManager::SetRewardImages(std::string text)
{
    _rewardImages = std::move(text);
    engine::PlayerPrefs::SetString(kImageRewardKey, _rewardImages);
}

void ImageRewardManager::SetRewardWager(std::string text)
{
    _rewardWater = std::move(text);
    engine::PlayerPrefs::SetString(kWaterRewardKey, _rewardWater);
}

}
