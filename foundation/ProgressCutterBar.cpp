/*
 * Drives two progress bars, one drawn by cutting an image through material values and one by
 * resizing a fill image. Both clamp the requested progress, may refuse to go backwards, and
 * replace the running tween with a linear one. The cutter bar passes each update through a
 * zero-second delay, and its tween reads and writes the cut position stored in the material, so
 * that value is the current progress. The sliced bar keeps its progress as the fill's width and
 * measures itself before its first movement.
 */
#include "foundation/ProgressCutterBar.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "foundation/CoroutineTaskExtension.h"

#include <string>

namespace {
// Truncates instead of rounding: 0.756 gives "75%", and "100%" needs the full value.
std::string Percent(float progress) { return std::to_string(static_cast<int>(progress * 100)) + "%"; }
}

engine::ui::Material& ProgressCutterImage::GetMaterial() const
{
    // Even without an image a material is created, so the returned reference is valid and values
    // set early are kept.
    if (_moveImgMat)
        return *_moveImgMat;
    auto* image = GetGameObject() ? GetGameObject()->GetComponent<engine::ui::Image>() : nullptr;
    if (image && image->GetMaterial() && image->GetMaterial()->GetShader() == engine::ui::Material::kCutter) {
        _moveImgMat = image->GetMaterial();
    } else {
        _moveImgMat = engine::ui::Material::Create(engine::ui::Material::kCutter);
        if (image)
            image->SetMaterial(_moveImgMat);
    }
    return *_moveImgMat;
}

void ProgressCutterImage::InitOnce()
{
    if (_isInitFinish)
        return;
    // The angle must be read before SetProgress first writes "_Angle"; later it would be an
    // already tilted value. A zero width falls back to a ratio of 1 to avoid dividing by zero.
    _isInitFinish = true;
    auto size = GetRectTransform() ? GetRectTransform()->GetSize() : engine::Vector2 { 1, 1 };
    _heightRate = size.x != 0 ? size.y / size.x : 1;
    SetFloat("_HeightRate", _heightRate);
    _originAngle = GetFloat("_Angle");
}

float ProgressCutterImage::GetFloat(const std::string& name) const { return GetMaterial().GetFloat(name); }

void ProgressCutterImage::SetFloat(const std::string& name, float value) { GetMaterial().SetFloat(name, value); }

void ProgressCutterImage::SetProgress(float progress)
{
    InitOnce();
    progress = engine::Mathf::Clamp01(progress);
    if (progress < _heightRate && _heightRate != 0)
        SetFloat("_Angle", 90 - progress * ((90 - _originAngle) / _heightRate));
    else
        SetFloat("_Angle", _originAngle);
    SetFloat("_CutPos", progress);
}

void ProgressCutterBar::Awake()
{
    if (auto* child = GetGameObject()->Find("ProgressText"))
        _progressText = engine::Handle<engine::ui::Text>(child->GetComponent<engine::ui::Text>());
    if (auto* child = GetGameObject()->Find("ProgressImg"))
        _progressImg = engine::Handle<ProgressCutterImage>(child->GetComponent<ProgressCutterImage>());
    if (_progressImg)
        _progressImg->SetProgress(startProgress);
}

void ProgressCutterBar::SetText(const std::string& text)
{
    if (_progressText)
        _progressText->SetText(text);
}

void ProgressCutterBar::UpdateProgressWithText(
    float progress, float time, const std::optional<std::string>& text, std::function<void()> onProgressComplete)
{
    // The callback holds a handle, not a bare pointer, because the bar may be destroyed before it
    // runs.
    BaseFramework::CoroutineTaskExtension::Delay(
        this, 0.0f, [self = engine::Handle<ProgressCutterBar>(this), progress, time, text, onProgressComplete] {
            if (!self)
                return;
            if (text)
                self->SetText(*text);
            // Automatic text stays off, or the tween would overwrite the label just set.
            self->Progress(progress, time, false, onProgressComplete);
        });
}

void ProgressCutterBar::UpdateProgress(
    float progress, float time, bool autoText, std::function<void()> onProgressComplete)
{
    BaseFramework::CoroutineTaskExtension::Delay(
        this, 0.0f, [self = engine::Handle<ProgressCutterBar>(this), progress, time, autoText, onProgressComplete] {
            if (self)
                self->Progress(progress, time, autoText, onProgressComplete);
        });
}

void ProgressCutterBar::Progress(float progress, float time, bool autoText, std::function<void()> onProgressComplete)
{
    auto* image = _progressImg.Get();
    if (!image)
        return;
    float target = engine::Mathf::Clamp01(progress);
    // Compares with the progress shown now, not with the running tween's target. At 0.3 on the way
    // to 0.8, a request for 0.5 is accepted and replaces the slide; one for 0.2 is dropped without
    // a callback and the slide goes on.
    if (!canReduce && target < image->GetProgress())
        return;
    if (resetProgress)
        image->SetProgress(0);
    if (_tween)
        _tween->Kill();
    auto self = engine::Handle<ProgressCutterBar>(this);
    auto imageHandle = engine::Handle<ProgressCutterImage>(image);
    _tween = engine::Tweens::Float([imageHandle] { return imageHandle ? imageHandle->GetProgress() : 0.0f; },
        [self, imageHandle, autoText](float value) {
            if (!imageHandle)
                return;
            imageHandle->SetProgress(value);
            if (autoText && self)
                self->SetText(Percent(value));
        },
        target, time)
                 ->SetEase(engine::Ease::Linear)
                 ->SetTarget(image)
                 ->OnComplete([target, onProgressComplete] {
                     // The exact comparison works because clamping turns any request of 1 or more
                     // into exactly 1; a stop short of the end reports nothing.
                     if (target == 1 && onProgressComplete)
                         onProgressComplete();
                 });
}

void ProgressSlicedBar::Init()
{
    if (auto* child = GetGameObject()->Find("ProgressText"))
        _progressText = engine::Handle<engine::ui::Text>(child->GetComponent<engine::ui::Text>());
    if (auto* child = GetGameObject()->Find("ProgressImg")) {
        _progressImg = engine::Handle<engine::ui::Image>(child->GetComponent<engine::ui::Image>());
        _cacheImageRectTransform = engine::Handle<engine::RectTransform>(child->GetRectTransform());
    }
    if (_cacheImageRectTransform)
        _cacheY = _cacheImageRectTransform->GetSizeDelta().y;
    // A bar 300 wide with dtWidth 20 has a full width of 280, so progress 0.5 means a fill of 140.
    _maxWidth = (GetRectTransform() ? GetRectTransform()->GetSize().x : 0) - static_cast<float>(dtWidth);
    _initFinished = true;
}

void ProgressSlicedBar::UpdateProgress(
    float progress, float time, const std::optional<std::string>& text, std::function<void()> onProgressComplete)
{
    auto run = [self = engine::Handle<ProgressSlicedBar>(this), progress, time, text, onProgressComplete] {
        if (!self)
            return;
        // Several updates may be waiting from before initialization; the first to run measures the
        // bar and the rest skip it.
        if (!self->_initFinished)
            self->Init();
        if (text && self->_progressText)
            self->_progressText->SetText(*text);
        self->Progress(progress, time, onProgressComplete);
    };
    if (_initFinished)
        run();
    else
        BaseFramework::CoroutineTaskExtension::Delay(this, 0.0f, run);
}

void ProgressSlicedBar::Progress(float progress, float time, std::function<void()> onProgressComplete)
{
    auto* fill = _cacheImageRectTransform.Get();
    if (!fill)
        return;
    float target = engine::Mathf::Clamp01(progress) * _maxWidth;
    // With a full width of 280 and contentMinWidth 20, progress 0.05 asks for 14, so the fill is
    // hidden and its target becomes 0.
    if (target < static_cast<float>(contentMinWidth)) {
        if (_progressImg)
            _progressImg->GetGameObject()->SetActive(false);
        target = 0;
    } else if (_progressImg) {
        _progressImg->GetGameObject()->SetActive(true);
    }
    if (!canReduce && target < fill->GetSizeDelta().x)
        return;
    if (_tween)
        _tween->Kill();
    // The cached height is passed back so that only the width changes.
    _tween = engine::Tweens::SizeDelta(fill, { target, _cacheY }, time)
                 ->SetEase(engine::Ease::Linear)
                 ->OnComplete([progress, onProgressComplete] {
                     // Tests the requested progress, since the target here is a width.
                     if (progress >= 1 && onProgressComplete)
                         onProgressComplete();
                 });
}
