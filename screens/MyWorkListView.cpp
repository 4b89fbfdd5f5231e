/*
 * Decides what a tap on a work does: a picture with a saved edit file goes through the continue
 * dialog, others go straight to the grid's own click handling. DoClick keeps the picture in _item
 * because the dialog answers later, through OnContinue.
 */
#include "screens/MyWorkListView.h"

#include "picturefiles/ColorFileLocalStorage.h"
#include "picturefiles/ImageBean.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "screens/ContinuePanel.h"
#include "services/MyWorkManger.h"

#include <filesystem>

using Logic::Scripts::Home::Base::ImageItemBean;

namespace {

bool HasSavedProgress(const ImageItemBean& picture)
{
    // The id becomes part of a file path, so it is checked first.
    if (!picture.id || !Logic::ColorLib::ColorFileLocalStorage::IsSafeImageId(*picture.id))
        return false;
    std::error_code error;
    // With the error code, a failed lookup counts as no progress instead of throwing.
    return std::filesystem::is_regular_file(
        Logic::ColorLib::ColorFileLocalStorage::Instance().GetEditFilePath(*picture.id), error);
}

}

void MyWorkListView::DoClick(const std::shared_ptr<BaseItemBean>& itemBean)
{
    _item = std::dynamic_pointer_cast<ImageItemBean>(itemBean);
    if (_item && homeTransform && HasSavedProgress(*_item)) {
        Logic::Scripts::Home::MyWork::MyWorkManger::Instance().SetCurrentImageBean(_item);
        InitContinuePanel(*_item->id, _item->wallpaper, _item->special == 1);
        return;
    }
    ImageGridView::DoClick(itemBean);
}

void MyWorkListView::InitContinuePanel(const std::string& imageId, int wallpaper, bool type)
{
    // Later taps reuse the dialog and only give it a new picture through Init.
    if (!_continuePanel && homeTransform) {
        auto* object = engine::Engine::Current().Instantiate(
            wallpaper == 1 ? kContinuePanelWallpaper : kContinuePanel, homeTransform.Get());
        if (object)
            _continuePanel = object->GetComponent<ContinuePanel>();
    }
    if (!_continuePanel)
        return;
    const Logic::ColorLib::ImageBean bean(
        imageId, wallpaper, type ? Logic::ColorLib::ImageType::Special : Logic::ColorLib::ImageType::Normal);
    _continuePanel->Init(bean, [self = engine::Handle(this)](bool flag, bool change) {
        if (self)
            self->OnContinue(flag, change);
    });
    _continuePanel->GetGameObject()->SetActive(true);
}

void MyWorkListView::OnContinue(bool flag, bool change)
{
    if (_continuePanel)
        _continuePanel->GetGameObject()->SetActive(false);
    // `flag` wins over `change`: the picture opens, and freshItemAction runs only when it doesn't.
    if (flag)
        ImageGridView::DoClick(_item);
    else if (change && freshItemAction)
        freshItemAction();
}
