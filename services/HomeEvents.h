#pragma once
#include "services/BaseItemBean.h"

#include <memory>
#include <optional>
#include <string>

namespace Logic::Scripts::Home::Event {

// A picture cell (or the continue tip) was tapped; a home row's more button sends a category.
struct ImageItemClickEvent {
    explicit ImageItemClickEvent(std::shared_ptr<ListView::BaseItemBean> item)
        : ItemBean(std::move(item))
    { }
    ImageItemClickEvent(std::string categoryId, std::string categoryName)
        : CategoryId(std::move(categoryId))
        , CategoryName(std::move(categoryName))
    { }

    std::shared_ptr<ListView::BaseItemBean> ItemBean;
    std::optional<std::string> CategoryId;
    std::optional<std::string> CategoryName;
};

struct TabClickEvent {
    TabClickEvent(int index, std::optional<std::string> classify)
        : Index(index)
        , classify(std::move(classify))
    { }

    int Index;
    std::optional<std::string> classify; // a category id to scroll to on tab 0
};

struct ThemeItemClickEvent {
    explicit ThemeItemClickEvent(std::shared_ptr<ListView::BaseItemBean> item)
        : ItemBean(std::move(item))
    { }

    std::shared_ptr<ListView::BaseItemBean> ItemBean;
};

struct HonorClickEvent { };

// The honor configuration or the honors' sprite atlas has arrived (or failed to): parts of a
// screen made before show the honors, and their medals, now.
struct HonorDataLoadedEvent { };

struct ImageChangedEvent {
    explicit ImageChangedEvent(std::string imageId)
        : ImageId(std::move(imageId))
    { }

    std::string ImageId;
};

}

namespace Logic::Scripts::Event {

// The outcome of a rewarded video, handed to the screen that asked for it.
struct RewardedVideoEvent {
    RewardedVideoEvent(std::string adUnitId, bool success)
        : adUnitId(std::move(adUnitId))
        , Success(success)
    { }

    std::string adUnitId;
    bool Success;
};

}

namespace Logic::Scripts::Home::MyWork {

// The colouring status changes the works lists take.
enum class ColorType { None = 0, StartColor = 1, Finished = 2, Restart = 3, Delete = 4 };

struct ColorEvent {
    explicit ColorEvent(ColorType type)
        : Type(type)
    { }

    ColorType Type;
};

}
