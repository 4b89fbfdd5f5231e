#pragma once
#include "foundation/Const.h"
#include "services/APIManager.h"

namespace Logic::Scripts::ListView::PictureCell {

template <typename Cell> void Request(Cell* cell, const std::string& path, const Home::Base::ImageItemBean& bean)
{
    auto self = engine::Handle<Cell>(cell);
    auto onKey = [self](int code) {
        if (self)
            self->SetHashCode(code);
    };
    auto onFinish = [self](int code, std::shared_ptr<engine::Texture2D> texture) {
        if (self)
            self->LoadFinish(code, std::move(texture));
    };
    auto* api = API::APIManager::Instance();
    if (!path.empty() && Exists(path))
        api->LoadLocalImage(path, onKey, onFinish);
    else
        api->DownloadPngImage(bean.png.value_or(""), Const::Value::ItemImageSize, onKey, onFinish);
}

}
