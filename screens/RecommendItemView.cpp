/*
 * Fills a picture cell with its finish, for-you and reward marks and puts the loaded texture in
 * it. GetFilePath goes through IsComplete, so asking for the path also updates the marks and
 * starts the loading state, which LoadFinish ends.
 */
#include "screens/RecommendItemView.h"

#include "engine/ui/RawImage.h"
#include "screens/PictureCell.h"

namespace Logic::Scripts::Home::Recommend {

using namespace ListView::PictureCell;

void RecommendItemView::InitUi() { Bind(this); }

bool RecommendItemView::IsComplete(const Base::ImageItemBean& bean)
{
    StartLoading(loadingTransform, image);
    const bool finished = bean.IsFinish();
    if (finished) {
        Show(finishImage, true);
        Show(forYourImage, false);
        Show(rewardAd, false);
    } else {
        Show(forYourImage, true);
        Show(rewardAd, bean.IsNeedReward());
        Show(finishImage, false);
    }
    return finished;
}

std::string RecommendItemView::GetFilePath(const Base::ImageItemBean& bean)
{
    const bool finished = IsComplete(bean);
    const LocalFiles files = FilesOf(bean);
    if (!finished)
        return files.thumb;
    // A picture can count as finished while its coloured file does not exist; the thumbnail is
    // shown then.
    return Exists(files.colored) ? files.colored : files.thumb;
}

void RecommendItemView::LoadFinish(int code, std::shared_ptr<engine::Texture2D> texture)
{
    // An answer to an earlier request must not hide the spinner of the current one.
    if (!IsCurrentRequest(code))
        return;
    Show(loadingTransform, false);
    if (!image)
        return;
    image->SetTexture(std::move(texture));
    image->GetGameObject()->SetActive(true);
}

}
