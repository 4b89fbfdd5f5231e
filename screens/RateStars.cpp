/*
 * Runs the inviting light cycle and turns a tap into a saved rating and one of two events. The
 * cycle and the tap share _index, a count of stars rather than a position, and LightStars applies
 * such a count to the row.
 */
#include "screens/RateStars.h"

#include "engine/core/GameObject.h"
#include "foundation/Const.h"
#include "screens/RateStar.h"
#include "services/Analyze.h"
#include "services/PlayerDataManager.h"

#include <string>

namespace {
constexpr const char* kCycleKey = "RateStarsCycle";
constexpr int kLowestStoreRating = 4; // stars; fewer lead to the feedback step
}

void RateStars::Awake()
{
    for (auto* star : GetGameObject()->GetComponentsInChildren<RateStar>())
        _rateStars.emplace_back(star);
}

void RateStars::Start()
{
    // SetIndex may have been called before Start; its choice then stands and no cycle begins.
    if (!_playing)
        return;
    LightStars(_index);
    InvokeRepeating(
        kCycleKey, [this] { CycleStep(); }, kCycleSeconds, kCycleSeconds);
}

void RateStars::CycleStep()
{
    // Lights first and advances after: five stars show 0, 1, 2, 3, 4, 5 and then 0 again, six
    // steps or 3 seconds a round.
    LightStars(_index);
    // 0 .. every star, then dark again.
    _index = _index >= static_cast<int>(_rateStars.size()) ? 0 : _index + 1;
}

void RateStars::StopCycle()
{
    _playing = false;
    CancelInvoke(kCycleKey);
}

void RateStars::LightStars(int count)
{
    for (int i = 0; i < static_cast<int>(_rateStars.size()); ++i)
        if (auto* star = _rateStars[i].Get())
            star->SetSelected(i < count);
}

void RateStars::SetIndex(int index)
{
    // The timer has to stop first, or its next step would overwrite the chosen lights.
    StopCycle();
    _index = index + 1;
    LightStars(_index);
}

void RateStars::OnStarClick(int index)
{
    SetIndex(index);
    const int stars = index + 1;
    Logic::Base::Analyze::TrackEvent(
        Const::Analytics::RateUs::ACT_RATE_US, Const::Analytics::RateUs::KEY_VALUE, std::to_string(stars), true);
    auto& user = PlayerDataManager::userdata();
    user.SetRateStar(stars);
    if (stars >= kLowestStoreRating) {
        rateUsEvent.Invoke();
        return;
    }
    user.SetRateUsDay(PlayerDataManager::timeInfo().loginDayCount() + 1);
    feedbackEvent.Invoke();
}
