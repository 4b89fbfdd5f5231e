#include "screens/ContinueTips.h"

#include "picturefiles/ColorFileLocalStorage.h"
#include "foundation/EventManager.h"
#include "screens/HomeApi.h"
#include "services/APIManager.h"
#include "services/HomeEvents.h"
#include "services/ImageItemBean.h"
#include "services/PlayerDataManager.h"

#include <filesystem>
#include <system_error>

namespace {

bool FileExists(const std::string& path)
{
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

}

void ContinueTips::Awake()
{
    MoveView::Awake();
    SetUpTip();
}

void ContinueTips::SetUpTip()
{
    if (_setUp)
        return;
    // Set before the early returns below, so a search that found nothing is not repeated either.
    _setUp = true;
    // The tip keeps its own item because PlayIn sets the stored record to null, while the tap
    // still needs the picture.
    if (const auto& last = PlayerDataManager::userdata().LastColorImagBean())
        _imageItem = last->CopyImageItemBean();
    std::string path;
    // The thumbnail is preferred; the PNG path is the fallback when no thumbnail file exists.
    if (_imageItem && _imageItem->id) {
        const auto& storage = Logic::ColorLib::ColorFileLocalStorage::Instance();
        path = storage.GetThumbFilePath(*_imageItem->id);
        if (!FileExists(path))
            path = storage.GetPngFilePath(*_imageItem->id);
    }
    if (!_imageItem || !FileExists(path)) {
        hasToken = false;
        Stop(false);
        return;
    }
    // A finished picture has nothing to continue, so it loses the token as a missing file does.
    if (_imageItem->IsFinish()) {
        hasToken = false;
        return;
    }
    HomeApi::Get().LoadLocalImage(
        path, nullptr, [self = engine::Handle<ContinueTips>(this)](int, std::shared_ptr<engine::Texture2D> texture) {
            if (self && self->continueImage && texture)
                self->continueImage->SetTexture(std::move(texture));
        });
}

void ContinueTips::PlayIn(float customDelay, std::function<void()> finish, engine::Ease ease)
{
    SetUpTip();
    // Read after SetUpTip, which may take the token away. A tip already in or on its way in goes
    // to the base class, so no second slide-out is queued.
    const bool slides = hasToken && (moveStatus == EMoveStatus::Out || moveStatus == EMoveStatus::Outting);
    if (!slides) {
        MoveView::PlayIn(customDelay, std::move(finish), ease);
        return;
    }
    PlayerDataManager::userdata().SetLastColorImagBean(nullptr);
    MoveView::PlayIn(
        customDelay,
        [self = engine::Handle<ContinueTips>(this), finish = std::move(finish)] {
            // The caller's action runs even if the tip is gone; the handle is tested afterwards
            // because that action may destroy the tip.
            if (finish)
                finish();
            if (self)
                self->PlayOut(kStaySeconds);
        },
        ease);
}

void ContinueTips::OnClickContinue()
{
    // The item is captured by value, so the event does not depend on the tip still existing when
    // the slide ends.
    PlayOut(0, [item = _imageItem] {
        BaseFramework::EventManager::Instance()->DispatchEvent(Logic::Scripts::Home::Event::ImageItemClickEvent(item));
    });
}

bool ContinueTips::HasLastColorImage() const { return _imageItem && !_imageItem->IsFinish(); }
