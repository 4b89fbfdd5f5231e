#pragma once
#include "picturefiles/ImageBean.h"
#include "engine/core/Component.h"
#include "engine/core/Forward.h"
#include "engine/core/Handle.h"
#include "engine/gfx/Texture2D.h"
#include "engine/ui/Forward.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Logic::Scripts::Color {

// The panel that shows a finished picture: on a fresh finish with a celebration, the player's
// count of finished pictures and how many players they beat; buttons to share it, save it to
// the gallery and remove the watermark (a rewarded video, free for wallpapers, remembered per
// picture). Shared and saved images carry the watermark, drawn into a copy written to
// "temp.png" in the persistent data folder, until it is removed.
class FinishColorPanel : public engine::Component {
public:
    static constexpr const char* kTempFileName = "temp.png"; // shared by every panel
    static constexpr const char* kWaterMask = "ui_show_icon";
    static constexpr const char* kWaterMaskBig = "ui_show_icon_colored"; // pictures wider than kBigWidth
    static constexpr int kBigWidth = 1024;

    // Before the panel is shown; `colorFinishing` when the player has just filled the last region.
    void Init(Logic::ColorLib::ImageBean imageBean, bool colorFinishing);
    // Fades in over 0.5 s; `finish`, when set, runs at the end.
    void PlayInAni(std::function<void()> finish);

    // Buttons.
    void OnShareClick();
    void OnDownloadClick();
    void OnRemoveWaterClick();

    // The panel's animation calls these, bound by their names.
    void BindAnimationEvents(engine::ui::Animation& animation);
    void ShowFireworks();
    void ShowFireworksLoop();
    void ShowFirework();
    void StopFirework();
    void PlayFireSound(float delay);

    // "12.50%" for 1 finished picture, rising with the log of the count, never above "99.99%".
    static std::string GetPer(int count);

    // Where the shared and saved image is: the picture file once the watermark is removed,
    // otherwise the watermarked copy. None when there is nothing to offer: no picture loaded,
    // or the copy could not be written (an older "temp.png" may hold another picture).
    std::optional<std::string> GetShareImagePath();
    bool IsWaterMaskRemoved() const { return _removeWaterMask; }
    int GetFireworksCount() const { return _count; }

    // Set by the template.
    engine::Handle<engine::ui::RawImage> coloredImage;
    engine::Handle<engine::ui::Image> coloredBg;
    engine::Handle<engine::ui::CanvasGroup> canvasGroup;
    engine::Handle<engine::Transform> effectTransform;
    engine::Handle<engine::ui::GifImage> gifImage; // the celebration, shown on a fresh finish
    engine::Handle<engine::Transform> removeWaterTransform;
    engine::Handle<engine::ui::Text> finishPicText;
    engine::Handle<engine::ui::Text> beatText;

protected:
    void OnDisable() override;

private:
    void LoadPicture(bool colorFinishing);
    void OnPictureLoaded(std::shared_ptr<engine::Texture2D> texture);
    void ShowPicture();
    void ShowGif();
    void HideGif();
    void ShowTexts();
    void HideTexts();
    void RemoveWaterMask();
    bool IsWallpaper() const { return _imageBean && _imageBean->Wallpaper == 1; }
    const std::string& ImageId() const;
    static void ShowToast(const char* key, float delay = 0);

    std::optional<Logic::ColorLib::ImageBean> _imageBean;
    std::string _FilePath;
    std::shared_ptr<engine::Texture2D> _waterMask;
    std::shared_ptr<engine::Texture2D> _wtexture2D;
    bool _removeWaterMask = false;
    bool _bigSize = false;
    std::string _key = "FinishColor";
    int _count = 0;
    bool _shared = false;
    bool _waterMaskInit = false;
};

}
