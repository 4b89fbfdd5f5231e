#pragma once
#include "picturefiles/ImageType.h"
#include "services/BaseItemBean.h"
#include "services/LenientJson.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Logic::Scripts::Home::Base {

// One picture of the catalogue, as the content server sends it, the works lists store it and
// the screens show it. Texts the server left out stay missing (written back as null).
class ImageItemBean : public ListView::BaseItemBean {
public:
    bool Finished() const { return finished; }
    // Also creates (true) or deletes (false) the picture's finished marker.
    void SetFinished(bool value);
    // The record's flag, or the marker on disk.
    bool IsFinish() const;
    // Locked until a rewarded video unlocks it, unless the record says it is free ("0").
    bool IsNeedReward() const;
    ColorLib::ImageType GetImageType() const
    {
        return special == 1 ? ColorLib::ImageType::Special : ColorLib::ImageType::Normal;
    }
    // A new record with every field of this one; the marker is not touched.
    std::shared_ptr<ImageItemBean> CopyImageItemBean() const;
    std::string ToString() const;

    // The finished marker of this record's picture; none when the id cannot name a folder.
    std::optional<std::filesystem::path> FinishedMarkerPath() const;

    LenientJson::Json ToJsonObject() const;
    std::string ToJson() const;
    // Throws LenientJson::ReadError when a value does not fit. Applies "Finished" to the marker.
    static std::shared_ptr<ImageItemBean> FromJsonObject(const LenientJson::Json& object);
    // Null when the text is not a record (a value that does not fit is logged).
    static std::shared_ptr<ImageItemBean> FromJson(std::string_view text);

    static std::string ListToJson(const std::vector<std::shared_ptr<ImageItemBean>>& list);
    // Nullopt when the text is not a JSON list of records.
    static std::optional<std::vector<std::shared_ptr<ImageItemBean>>> ListFromJson(std::string_view text);

    // Records are one picture when their ids are equal.
    bool operator==(const ImageItemBean& other) const { return id == other.id; }

    std::optional<std::string> id;
    int isNew = 0; // JSON "new"
    std::optional<std::string> png;
    std::optional<std::string> reward;
    std::optional<std::string> worth;
    bool finished = false;
    int wallpaper = 0;
    int special = 0;
    std::optional<std::vector<std::string>> category_id;
};

using ImageItemBeanPtr = std::shared_ptr<ImageItemBean>;

}

template <> struct std::hash<Logic::Scripts::Home::Base::ImageItemBean> {
    size_t operator()(const Logic::Scripts::Home::Base::ImageItemBean& bean) const
    {
        return bean.id ? std::hash<std::string>()(*bean.id) : 0;
    }
};
