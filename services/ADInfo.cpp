/*
 * Loads the ad flags and counters from the preferences once, at construction; afterwards getters
 * answer from memory and setters write both places. The pause between interstitials is not stored,
 * so it starts over with each run.
 */
#include "services/ADInfo.h"

#include "engine/core/Engine.h"
#include "engine/storage/PlayerPrefs.h"
#include "services/StatusInfo.h"

ADInfo::ADInfo(engine::Engine& engine)
    : _engine(engine)
    , _isRemoveAds(engine::PlayerPrefs::GetInt(IS_REMOVE_ADS, 0) == 1)
    , _rewardVideoCount(engine::PlayerPrefs::GetInt(REWARD_VIDEO_COUNT, 0))
    , _interstitialCount(engine::PlayerPrefs::GetInt(INTERSTITIAL_COUNT, 0))
    , _interstitialShow(engine::PlayerPrefs::GetInt(INTERSTITIAL_SHOW, 0) == 1)
{ }

ADInfo& ADInfo::Instance() { return engine::Engine::Current().GetService<ADInfo>(); }

void ADInfo::SetIsRemoveAds(bool value)
{
    _isRemoveAds = value;
    engine::PlayerPrefs::SetInt(IS_REMOVE_ADS, value ? 1 : 0);
    // Runs after the flag is stored, on each call with true, even when ads were already removed.
    if (value && onAdsRemoved)
        onAdsRemoved();
}

void ADInfo::SetRewardVideoCount(int value)
{
    _rewardVideoCount = value;
    engine::PlayerPrefs::SetInt(REWARD_VIDEO_COUNT, value);
}

void ADInfo::SetInterstitialCount(int value)
{
    _interstitialCount = value;
    engine::PlayerPrefs::SetInt(INTERSTITIAL_COUNT, value);
}

void ADInfo::SetInterstitialShow(bool value)
{
    _interstitialShow = value;
    engine::PlayerPrefs::SetInt(INTERSTITIAL_SHOW, value ? 1 : 0);
}

bool ADInfo::isInterstitialReady() const
{
    // The stamp starts at 0, so the first interstitial waits too: with a pause of 30 it is ready
    // from second 30, and after a close at second 100 from second 130.
    return _engine.GetRealtimeSinceStartup() - _interstitialTime >= StatusInfo::Instance().InterstitialTime;
}

void ADInfo::SetIsInterstitialReady(bool value)
{
    if (!value)
        _interstitialTime = _engine.GetRealtimeSinceStartup();
}
