#pragma once
#include "picturefiles/ImageBean.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class RawImage;
}

// The continue dialog of a started picture: its thumbnail and four choices. Continue and
// restart open the picture; restart and delete first drop its saved progress and take it out
// of the works lists. The template binds the four buttons to the On...Click methods.
class ContinuePanel : public engine::Component {
public:
    // (open the picture, the works lists changed)
    using ContinueAction = std::function<void(bool open, bool changed)>;

    void Init(const Logic::ColorLib::ImageBean& imageBean, ContinueAction continueAction);
    void Loading(bool finish);

    void OnContinueClick() { ContinueCallBack(true, false); }
    void OnCancelClick() { ContinueCallBack(false, false); }
    void OnRestartClick();
    void OnDeleteClick();

    const std::optional<Logic::ColorLib::ImageBean>& GetImageBean() const { return _imageBean; }

    engine::Handle<engine::ui::RawImage> coloredImage;
    engine::Handle<engine::ui::Image> coloredBg;
    engine::Handle<engine::GameObject> loadingTransform;

private:
    void SetImage();
    std::string GetFilePath() const;
    void ContinueCallBack(bool result, bool change);

    std::optional<Logic::ColorLib::ImageBean> _imageBean;
    std::string _filePath;
    ContinueAction _continueAction;
    int _imageLoads = 0; // counts thumbnail loads, so only the latest one is shown
};
