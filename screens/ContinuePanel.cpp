/*
 * Shows one started picture's thumbnail and turns each button into a single call of the stored
 * action with two flags. Init has to come first for each picture: it stores the bean and the
 * action, shows the loading state and starts the thumbnail load. The load's answer swaps the
 * loading sign for the picture. Restart and delete drop the saved progress and report the status
 * change before they call the action, so its receiver runs after both.
 */
#include "screens/ContinuePanel.h"

#include "colouring/ColorManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "foundation/Log.h"
#include "foundation/TextureUtil.h"
#include "services/MyWorkManger.h"

#include <filesystem>

using BaseFramework::Log;
using Logic::Scripts::Home::MyWork::ColorType;
using Logic::Scripts::Home::MyWork::MyWorkManger;

void ContinuePanel::Init(const Logic::ColorLib::ImageBean& imageBean, ContinueAction continueAction)
{
    _imageBean = imageBean;
    _continueAction = std::move(continueAction);
    Loading(false);
    SetImage();
}

void ContinuePanel::Loading(bool finish)
{
    if (loadingTransform)
        loadingTransform->SetActive(!finish);
    if (coloredImage)
        coloredImage->GetGameObject()->SetActive(finish);
}

void ContinuePanel::SetImage()
{
    _filePath = GetFilePath();
    if (coloredBg)
        coloredBg->SetEnabled(true);
    // The dialog is reused: a thumbnail still loading for the picture it showed before must not
    // appear over this one, where delete would then seem to remove the picture in view.
    const int load = ++_imageLoads;
    // The number ties an answer to its request: if Init runs twice, the first answer carries 1
    // while the counter stands at 2, so it is dropped.
    TextureUtil::LoadTexture2dAsync(_filePath, [self = engine::Handle(this), load](auto texture) {
        if (!self || load != self->_imageLoads)
            return;
        if (self->coloredImage)
            self->coloredImage->SetTexture(std::move(texture));
        // Runs for a null texture too, so the loading sign does not stay up after a failed load.
        self->Loading(true);
    });
}

std::string ContinuePanel::GetFilePath() const
{
    // With an error code the check returns false for a missing file instead of throwing; the
    // caller then loads from an empty path.
    std::error_code error;
    if (_imageBean && std::filesystem::is_regular_file(_imageBean->ThumbFile, error))
        return _imageBean->ThumbFile;
    return "";
}

void ContinuePanel::OnRestartClick()
{
    Logic::ColorLib::ColorManager::Instance()->DeleteEditInfo(_imageBean ? &*_imageBean : nullptr);
    MyWorkManger::Instance().ColorStatusChange(ColorType::Restart);
    Log::D(this, "Continue restart DeleteEditInfo:restart ");
    ContinueCallBack(true, true);
}

void ContinuePanel::OnDeleteClick()
{
    Logic::ColorLib::ColorManager::Instance()->DeleteEditInfo(_imageBean ? &*_imageBean : nullptr);
    MyWorkManger::Instance().ColorStatusChange(ColorType::Delete);
    Log::D(this, "Continue delete DeleteEditInfo:delete ");
    ContinueCallBack(false, true);
}

void ContinuePanel::ContinueCallBack(bool result, bool change)
{
    if (_continueAction)
        _continueAction(result, change);
}
