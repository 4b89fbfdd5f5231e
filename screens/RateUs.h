#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/BaseShowAniObject.h"

#include <string>

// The rate dialog the home screen opens after a return from colouring. Going to the store page
// ends the prompts for good; the star row decides whether that or the feedback step follows.
class RateUs : public Logic::ColorLib::UI::BaseShowAniObject {
public:
    engine::Handle<engine::ui::Text> descText;
    engine::Handle<engine::ui::Text> buttonText;
    engine::Handle<engine::ui::Button> button;
    engine::Handle<engine::Transform> closeTransform;

    // Bound by the dialog template.
    void OnRateUs();
    void OnFeedback();
    void Close() { OnClose(); }

    std::string GetContentText() const { return kDefaultText; }

    static constexpr const char* kTextKey = "rate_us";
    // Two blanks after "to", as the text has always been.
    static constexpr const char* kDefaultText = "Please take a moment to  rate us, Thanks!";
    static constexpr const char* kStoreHelperClass = "cobalt.vy.utils.StoreHelper";

protected:
    void Awake() override;
    void Closed() override;

private:
    static constexpr float kRateCloseDelay = 0.5f; // seconds
    static constexpr float kFeedbackCloseDelay = 0.2f; // seconds
    static constexpr float kDestroyDelay = 3; // seconds after the close animation

    void CloseAfter(float seconds);
};
