/*
 * Takes one recycled picture cell from choosing a file to showing its texture. GetFilePath first
 * sets the marks and starts the loading state through IsComplete, then picks the file. LoadFinish
 * ends that state with either the texture or the load-failed mark.
 */
#include "screens/CategoryItemView.h"

#include "engine/ui/RawImage.h"
#include "screens/PictureCell.h"
#include "services/APIManager.h"

namespace Logic::Scripts::Home::Category::Item {

using namespace ListView::PictureCell;

void CategoryItemView::OnEnable()
{
    // The cell was recycled: its last request is for a picture it no longer shows.
    API::APIManager::Instance()->ClearRequests(ItemHashCode);
}

void CategoryItemView::InitUi() { Bind(this); }

bool CategoryItemView::IsComplete(const Base::ImageItemBean& bean)
{
    StartLoading(loadingTransform, image);
    const bool finished = bean.IsFinish();
    if (finished) {
        Show(finishImage, true);
        Show(forYourImage, false);
        Show(newImage, false);
        Show(rewardAd, false);
        Show(specialImage, false);
    } else {
        Show(newImage, bean.isNew == 1);
        Show(specialImage, bean.special == 1);
        Show(rewardAd, bean.IsNeedReward());
        Show(finishImage, false);
        Show(loadFailedTransform, false);
    }
    return finished;
}

std::string CategoryItemView::GetFilePath(const Base::ImageItemBean& bean)
{
    const bool finished = IsComplete(bean);
    const LocalFiles files = FilesOf(bean);
    // The first choice is checked on disk, the fallback is returned unchecked: a finished picture
    // without its coloured file gives the thumbnail path.
    if (finished)
        return Exists(files.colored) ? files.colored : files.thumb;
    return Exists(files.thumb) ? files.thumb : files.origin;
}

void CategoryItemView::LoadFinish(int code, std::shared_ptr<engine::Texture2D> texture)
{
    // An answer to an earlier request must not replace the picture the cell shows now.
    if (!IsCurrentRequest(code))
        return;
    Show(loadingTransform, false);
    if (image) {
        image->SetTexture(texture);
        // With no texture the image is hidden, leaving the load-failed mark.
        image->GetGameObject()->SetActive(texture != nullptr);
    }
    Show(loadFailedTransform, texture == nullptr);
    if (auto bean = GetBean())
        ApplyScale(image.Get(), *bean, texture);
}

}
