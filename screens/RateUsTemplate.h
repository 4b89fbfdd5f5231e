#pragma once
#include "engine/core/Forward.h"

// The rate dialog's screen template, "RateUs": a dimmed full-size background over its parent,
// and a body with the text, five stars, the rate button and a close button.
//
// Bindings: star i calls RateStars::OnStarClick(i); the star row's rateUsEvent and the rate
// button call RateUs::OnRateUs, its feedbackEvent RateUs::OnFeedback, the close button
// RateUs::Close.
namespace RateUsTemplate {

inline constexpr int kStarCount = 5;

// Registers the template with the running engine unless one of that name is there already.
void Register();
engine::GameObject* Build(engine::GameObject* parent);

}
