#pragma once
#include "engine/core/Forward.h"

// The wait dialog's template, "LoadAD": a dimmed background that takes every tap, a body with
// the status image and its spinner, the countdown, the description, the watch / continue button
// (greyed out while no video is ready) and a close button.
namespace LoadADTemplate {

// Registers the template with the current engine once.
void Register();
engine::GameObject* Build(engine::GameObject* parent);

}
