#include "services/ImageItemBean.h"

#include "picturefiles/ColorFileLocalStorage.h"
#include "engine/core/Application.h"
#include "foundation/Log.h"
#include "services/ImageRewardManager.h"

#include <fstream>
#include <system_error>

namespace Logic::Scripts::Home::Base {

using LenientJson::Json;

std::optional<std::filesystem::path> ImageItemBean::FinishedMarkerPath() const
{
    // An id from the server that cannot name one folder has no marker, like a record without an id.
    if (!id || !ColorLib::ColorFileLocalStorage::IsSafeImageId(*id))
        return std::nullopt;
    // The storage of the current data folder: in the game it never changes, and the records
    // then follow it wherever the player data is kept.
    ColorLib::ColorFileLocalStorage storage(engine::Application::GetPersistentDataPath() / "Images");
    return std::filesystem::path(storage.GetSuccessArchiveInfoPath(*id));
}

void ImageItemBean::SetFinished(bool value)
{
    finished = value;
    auto marker = FinishedMarkerPath();
    if (!marker)
        return;
    // A missing picture folder is fine here: reading a stored list must never fail on a marker.
    std::error_code error;
    bool exists = std::filesystem::exists(*marker, error);
    if (value && !exists)
        std::ofstream(*marker, std::ios::binary).close();
    else if (!value && exists)
        std::filesystem::remove(*marker, error);
}

bool ImageItemBean::IsFinish() const
{
    if (finished)
        return true;
    auto marker = FinishedMarkerPath();
    std::error_code error;
    return marker && std::filesystem::exists(*marker, error);
}

bool ImageItemBean::IsNeedReward() const
{
    if (reward == "0")
        return false;
    return !Manger::ImageRewardManager::Instance().IsReward(id.value_or(""), Manger::ImageRewardManager::Type::Images);
}

std::shared_ptr<ImageItemBean> ImageItemBean::CopyImageItemBean() const
{
    auto copy = std::make_shared<ImageItemBean>();
    copy->id = id;
    copy->isNew = isNew;
    copy->finished = finished;
    copy->png = png;
    copy->reward = reward;
    copy->special = special;
    copy->worth = worth;
    // The continue tip opens the picture from this copy: a wallpaper must stay a wallpaper, and
    // finishing it must still tick its categories' honors.
    copy->wallpaper = wallpaper;
    copy->category_id = category_id;
    copy->Selected = Selected;
    return copy;
}

std::string ImageItemBean::ToString() const { return "id = " + id.value_or(""); }

Json ImageItemBean::ToJsonObject() const
{
    Json object = Json::object();
    object["id"] = LenientJson::TextOrNull(id);
    object["new"] = isNew;
    object["png"] = LenientJson::TextOrNull(png);
    object["reward"] = LenientJson::TextOrNull(reward);
    object["worth"] = LenientJson::TextOrNull(worth);
    object["finished"] = finished;
    object["wallpaper"] = wallpaper;
    object["special"] = special;
    object["category_id"] = LenientJson::TextListOrNull(category_id);
    object["Selected"] = Selected;
    object["Finished"] = Finished();
    return object;
}

std::string ImageItemBean::ToJson() const { return ToJsonObject().dump(); }

std::shared_ptr<ImageItemBean> ImageItemBean::FromJsonObject(const Json& object)
{
    using namespace LenientJson;
    auto bean = std::make_shared<ImageItemBean>();
    auto& b = *bean;
    // The id comes first in every record we write; a record that sets "Finished" before its
    // "id" touches no marker, as there is no folder to name yet.
    ReadObject(object,
        {
            { "id", [&](const Json& v) { b.id = ReadText(v); } },
            { "new", [&](const Json& v) { b.isNew = ReadInt(v); } },
            { "png", [&](const Json& v) { b.png = ReadText(v); } },
            { "reward", [&](const Json& v) { b.reward = ReadText(v); } },
            { "worth", [&](const Json& v) { b.worth = ReadText(v); } },
            { "finished", [&](const Json& v) { b.finished = ReadBool(v); } },
            { "wallpaper", [&](const Json& v) { b.wallpaper = ReadInt(v); } },
            { "special", [&](const Json& v) { b.special = ReadInt(v); } },
            { "category_id", [&](const Json& v) { b.category_id = ReadTextList(v); } },
            { "Selected", [&](const Json& v) { b.Selected = ReadBool(v); } },
            { "Finished", [&](const Json& v) { b.SetFinished(ReadBool(v)); } },
        });
    return bean;
}

std::shared_ptr<ImageItemBean> ImageItemBean::FromJson(std::string_view text)
{
    auto parsed = LenientJson::Parse(text);
    if (!parsed)
        return nullptr;
    try {
        return FromJsonObject(*parsed);
    } catch (const LenientJson::ReadError& error) {
        BaseFramework::Log::W(
            BaseFramework::LogTag::Named { "ImageItemBean" }, "picture record does not read: {0}", error.what());
        return nullptr;
    }
}

std::string ImageItemBean::ListToJson(const std::vector<std::shared_ptr<ImageItemBean>>& list)
{
    Json array = Json::array();
    for (const auto& bean : list)
        array.push_back(bean ? bean->ToJsonObject() : Json(nullptr));
    return array.dump();
}

std::optional<std::vector<std::shared_ptr<ImageItemBean>>> ImageItemBean::ListFromJson(std::string_view text)
{
    auto parsed = LenientJson::Parse(text);
    if (!parsed || !parsed->is_array())
        return std::nullopt;
    std::vector<std::shared_ptr<ImageItemBean>> list;
    try {
        for (const auto& item : *parsed)
            if (!item.is_null())
                list.push_back(FromJsonObject(item));
    } catch (const LenientJson::ReadError& error) {
        BaseFramework::Log::W(
            BaseFramework::LogTag::Named { "ImageItemBean" }, "picture list does not read: {0}", error.what());
        return std::nullopt;
    }
    return list;
}

}
