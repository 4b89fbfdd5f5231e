#pragma once
#include "engine/core/Forward.h"

namespace Logic::Scripts::V2::Honor {

class HonorClaim;
class HonorEntry;
class HonorTips;

// The honors screens' templates. The pop-ups cover their parent with a dimmed background and
// start inactive: they show themselves once given an honor and activated.
//
// Bindings: HonorClaim's "Content/Claim" calls OnClaim, "Content/Share" OnShare and
// "Content/Close" Close; HonorTips' "Content/Button" calls OnContinue and "Content/Close"
// OnCloseClick.
namespace HonorTemplates {

inline constexpr const char* kDotItem = "HonorDotItem";

// Registers the templates the screens instantiate by name (the level dot) unless present.
void Register();
HonorClaim* BuildHonorClaim(engine::GameObject* parent);
HonorTips* BuildHonorTips(engine::GameObject* parent);
HonorEntry* BuildHonorEntry(engine::GameObject* parent, engine::Vector2 anchor, engine::Vector2 position);
engine::GameObject* BuildDotItem(engine::GameObject* parent);

}

}
