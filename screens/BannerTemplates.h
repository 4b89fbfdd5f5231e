#pragma once
#include "engine/core/Forward.h"

// The banner carousel's templates. The carousel covers its parent: a snapping horizontal list of
// pages as wide as the carousel, with the page dots along its bottom. Each banner row's button
// calls the row's OnItemClick.
namespace BannerTemplates {

inline constexpr const char* kBannerView = "BannerView";
inline constexpr const char* kIndicatorItem = "IndicatorItem";
inline constexpr float kPageWidth = 1080; // the carousel's width in the home layout

// Registers the carousel, its three banner rows and the dot unless present.
void Register();
engine::GameObject* BuildBannerView(engine::GameObject* parent);

}
