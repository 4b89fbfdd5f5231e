/*
 * Runs the loading spinners and the progress bar. Loading builds a new endless rotation on each
 * start and kills it on stop or disable, while ImageLoading keeps its tween, pausing it on disable
 * and resuming it on enable. Progress reports pass through the Loom queue before they touch the
 * bar.
 */
#include "foundation/Loading.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "foundation/Loom.h"

void Loading::Awake()
{
    // A bar already given through SetProgressBar is kept; the child lookup only fills an empty
    // handle.
    if (!_progress)
        if (auto* child = GetGameObject()->Find("ProgressBar"))
            _progress = engine::Handle<ProgressFillBar>(child->GetComponent<ProgressFillBar>());
}

void Loading::Progress(float progress)
{
    // The handle is made here but tested only on the main thread, when the action runs.
    ::Loom::QueueOnMainThread([self = engine::Handle<Loading>(this), progress] {
        if (!self || !self->_progress)
            return; // the screen closed before the progress arrived
        // The bar gets a fraction, so 50 percent is passed on as 0.5.
        self->_progress->UpdateProgress(progress / 100, 0.2f, 0, true, nullptr);
    });
}

void Loading::SetIsProgressStyle(bool progress)
{
    if (_progress)
        _progress->GetGameObject()->SetActive(progress);
    if (loadingTransform)
        loadingTransform->GetGameObject()->SetActive(!progress);
}

void Loading::StartLoading()
{
    // The old endless tween has to go first, or two would turn the same transform.
    StopTweener();
    if (!loadingTransform)
        return;
    loadingTransform->SetLocalEulerAngles({ 0, 0, 0 });
    _tweener = engine::Tweens::LocalRotate(loadingTransform.Get(), { 0, 0, -360 }, 1)
                   ->SetEase(engine::Ease::Linear)
                   ->SetLoops(-1, engine::LoopType::Restart);
}

void Loading::StopTweener()
{
    if (_tweener)
        _tweener->Kill();
    _tweener.reset();
}

void ImageLoading::OnEnable()
{
    // A paused tween picks up where it stopped; a new one is built when none is active.
    if (_tweener && _tweener->IsActive()) {
        _tweener->Play();
        return;
    }
    if (!loadingTransform)
        return;
    _tweener = engine::Tweens::LocalRotate(loadingTransform.Get(), { 0, 0, -360 }, duration)
                   ->SetEase(engine::Ease::Linear)
                   ->SetLoops(loops, engine::LoopType::Restart);
}

void ImageLoading::OnDisable()
{
    if (_tweener)
        _tweener->Pause();
}
