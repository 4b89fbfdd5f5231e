#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class RateUs;

// The controller of the home scene. So far it holds the rate prompt that its return from
// colouring asks for, after raising UserData::PaintBackCount.
class HomeManager : public engine::Component {
public:
    // Whether this return from colouring should ask for a rating: from the second return of a
    // day, once per run, until the player went to the store page; after a low rating only on
    // the login day it was postponed to, at the return where stars plus returns make 5.
    static bool NeedShowRateUs();
    // Opens the rate dialog under the home object when it is due; true when it did.
    bool ShowRateIfNeed();

private:
    engine::Handle<RateUs> _rateUs; // the last rate dialog
};
