#pragma once

namespace ADSDK {

// Hands the five networks' task creators to the core's task factory, so configured units of
// AdMob, Facebook, Vireo, BuAd and Huawei become tasks; the game calls it before it starts the
// ad manager.
void RegisterADTaskCreators();

}
