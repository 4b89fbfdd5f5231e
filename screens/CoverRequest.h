#pragma once
#include "engine/core/Handle.h"
#include "engine/gfx/Texture2D.h"
#include "services/APIManager.h"

#include <memory>
#include <string>

namespace Logic::Scripts::V2::Discovery {

// Downloads a theme cover at its full size for `cell`, which takes the request key through
// SetHashCode and the answer through LoadFinish.
template <typename Cell> void RequestCover(Cell* cell, const std::string& url)
{
    auto self = engine::Handle<Cell>(cell);
    API::APIManager::Instance()->DownloadPngImage(
        url, -1,
        [self](int code) {
            if (self)
                self->SetHashCode(code);
        },
        [self](int code, std::shared_ptr<engine::Texture2D> texture) {
            if (self)
                self->LoadFinish(code, std::move(texture));
        });
}

}
