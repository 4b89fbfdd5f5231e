#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiEvent.h"

#include <vector>

class RateStar;

// The rate dialog's row of stars. Until the player taps one, the lights run up the row and
// start again, to invite a tap. A tap of four or five stars fires rateUsEvent; fewer stars
// postpone the next prompt to the next login day and fire feedbackEvent.
class RateStars : public engine::Component {
public:
    engine::ui::UiEvent<> rateUsEvent;
    engine::ui::UiEvent<> feedbackEvent;

    // Bound to the stars by the dialog template; index 0 to 4.
    void OnStarClick(int index);
    void OnFeedbackStarClick(int) { }
    // Lights index + 1 stars and stops the cycling.
    void SetIndex(int index);

    int LitCount() const { return _index; }
    bool IsPlaying() const { return _playing; }

protected:
    void Awake() override;
    void Start() override;

private:
    static constexpr float kCycleSeconds = 0.5f;

    void LightStars(int count);
    void CycleStep();
    void StopCycle();

    std::vector<engine::Handle<RateStar>> _rateStars;
    int _index = 0; // lit stars
    bool _playing = true;
};
