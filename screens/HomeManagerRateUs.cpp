/*
 * Decides from the player's saved and per-run data whether a return from colouring opens the rate
 * dialog, and opens it.
 */
#include "screens/HomeManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "foundation/Const.h"
#include "screens/RateUs.h"
#include "screens/RateUsTemplate.h"
#include "services/PlayerDataManager.h"

namespace {
constexpr int kFirstPromptReturn = 2; // returns from colouring in a day
constexpr int kStarsPlusReturns = 5; // when a postponed prompt comes back
}

bool HomeManager::NeedShowRateUs()
{
    const auto& user = PlayerDataManager::userdata();
    if (user.PaintBackCount() < kFirstPromptReturn || user.RateUs() || PlayerDataManager::statusInfo().RateUsTodayShow)
        return false;
    if (user.RateUsDay() == 0)
        return true;
    // An exact match, so it holds for a single return: after 2 stars, 2 + 3 makes 5 on the third
    // return, and the fourth gives 6.
    return user.RateUsDay() == PlayerDataManager::timeInfo().loginDayCount()
        && user.RateStar() + user.PaintBackCount() == kStarsPlusReturns;
}

bool HomeManager::ShowRateIfNeed()
{
    if (!NeedShowRateUs())
        return false;
    // Set before the dialog is created, so later returns in this run stop in NeedShowRateUs.
    PlayerDataManager::statusInfo().RateUsTodayShow = true;
    RateUsTemplate::Register();
    auto* dialog = engine::Engine::Current().Instantiate(Const::Resources::RateUs, GetGameObject());
    _rateUs = dialog ? dialog->GetComponent<RateUs>() : nullptr;
    return true;
}
