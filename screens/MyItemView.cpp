/*
 * Chooses which local file a work's cell shows, sets its state marks, and puts the loaded texture
 * in place if the cell still waits for it.
 */
#include "screens/MyItemView.h"

#include "engine/ui/RawImage.h"
#include "screens/PictureCell.h"
#include "services/APIManager.h"

namespace Logic::Scripts::Home::MyWork {

using namespace ListView::PictureCell;

void MyItemView::OnEnable() { API::APIManager::Instance()->ClearRequests(ItemHashCode); }

void MyItemView::InitUi() { Bind(this); }

bool MyItemView::IsComplete(const Base::ImageItemBean& bean)
{
    StartLoading(loadingTransform, image);
    const bool finished = bean.IsFinish();
    if (finished) {
        Show(finishImage, true);
        Show(forYourImage, false);
        Show(newImage, false);
        Show(rewardAd, false);
    } else {
        Show(rewardAd, bean.IsNeedReward());
        Show(finishImage, false);
    }
    return finished;
}

std::string MyItemView::GetFilePath(const Base::ImageItemBean& bean)
{
    const bool finished = IsComplete(bean);
    const LocalFiles files = FilesOf(bean);
    // A work in progress prefers its thumbnail and a finished one its coloured file, with the
    // other as fallback. When neither exists the thumbnail's path is still returned, so the result
    // may name no file.
    if (!finished && Exists(files.thumb))
        return files.thumb;
    return Exists(files.colored) ? files.colored : files.thumb;
}

void MyItemView::LoadFinish(int code, std::shared_ptr<engine::Texture2D> texture)
{
    // A late answer to an earlier request must not replace the picture the cell shows now.
    if (!IsCurrentRequest(code))
        return;
    Show(loadingTransform, false);
    if (!image)
        return;
    image->SetTexture(texture);
    image->GetGameObject()->SetActive(true);
    if (auto bean = GetBean(); bean && texture)
        ApplyScale(image.Get(), *bean, texture);
}

}
