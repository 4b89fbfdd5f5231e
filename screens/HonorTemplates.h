#pragma once
#include "engine/core/Forward.h"

namespace Logic::Scripts::V2::Honor {

class HonorClaim;
class HonorEntry;
class HonorInfoContent;
class HonorTips;

// The honors screens' templates. The pop-ups cover their parent with a dimmed background and
// start inactive: they show themselves once given an honor and activated.
//
// Bindings: HonorClaim's "Content/Claim" calls OnClaim, "Content/Share" OnShare and
// "Content/Close" Close; HonorTips' "Content/Button" calls OnContinue and "Content/Close"
// OnCloseClick. A row's "Cell" background calls OnItemBgClick and its "Cell/Reward" button
// OnItemClick (the claim).
namespace HonorTemplates {

inline constexpr const char* kDotItem = "HonorDotItem";
inline constexpr const char* kPanel = "HonorInfoContent";
inline constexpr const char* kRow = "HonorItem"; // an honor with level dots
inline constexpr const char* kRowWithoutDots = "HonorItem2";

// Registers the templates the screens instantiate by name (the panel, its two rows and the
// level dot) unless present.
void Register();
// The panel with its list, its claim pop-up and its description dialog, over its parent.
engine::GameObject* BuildHonorInfoContent(engine::GameObject* parent);
engine::GameObject* BuildRow(engine::GameObject* parent, bool withDots);
HonorClaim* BuildHonorClaim(engine::GameObject* parent);
HonorTips* BuildHonorTips(engine::GameObject* parent);
HonorEntry* BuildHonorEntry(engine::GameObject* parent, engine::Vector2 anchor, engine::Vector2 position);
engine::GameObject* BuildDotItem(engine::GameObject* parent);

}

}
