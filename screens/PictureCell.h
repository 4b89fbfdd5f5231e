#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/gfx/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "services/ImageItemBean.h"

#include <memory>
#include <string>

// What the three picture cells share: the picture's local files, showing and hiding their marks,
// and the one image request each binding issues.
namespace Logic::Scripts::ListView::PictureCell {

struct LocalFiles {
    std::string thumb; // <id>/thumb.png
    std::string colored; // the first existing full-colour image, else <id>/colored
    std::string origin; // <id>/origin.png, the line art raster
};

// Empty paths for a record without a usable id.
LocalFiles FilesOf(const Home::Base::ImageItemBean& bean);
bool Exists(const std::string& path);

inline void Show(const engine::Handle<engine::GameObject>& mark, bool shown)
{
    if (mark)
        mark->SetActive(shown);
}

// While the image loads: the loading mark is shown and the picture hidden.
void StartLoading(const engine::Handle<engine::GameObject>& loading, const engine::Handle<engine::ui::RawImage>& image);

// Wallpaper pictures cover their parent; the others keep unit scale.
void ApplyScale(engine::ui::RawImage* image, const Home::Base::ImageItemBean& bean,
    const std::shared_ptr<engine::Texture2D>& texture);

// The local file when it exists, else the server thumbnail (512 on its long side). The cell
// takes the request key through SetHashCode and the answer through LoadFinish.
template <typename Cell> void Request(Cell* cell, const std::string& path, const Home::Base::ImageItemBean& bean);
// A cell's InitUi: its file choice (which also sets the marks), then the request.
template <typename Cell> void Bind(Cell* cell)
{
    if (auto bean = cell->GetBean())
        Request(cell, cell->GetFilePath(*bean), *bean);
}

}

#include "screens/PictureCell.inl"
