/*
 * Fills in the dialog's text, reports that it was shown and carries out the player's choice. Both
 * choices end in CloseAfter, which closes the dialog after a short delay, and Closed then removes
 * the object.
 */
#include "screens/RateUs.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/java/JavaClass.h"
#include "foundation/Const.h"
#include "foundation/CoroutineTaskExtension.h"
#include "foundation/Localization.h"
#include "services/Analyze.h"
#include "services/PlayerDataManager.h"

void RateUs::Awake()
{
    if (auto* text = descText.Get())
        text->SetText(BaseFramework::Localization::Instance()->GetText(kTextKey, kDefaultText));
    Logic::Base::Analyze::TrackEvent(Const::Analytics::RateUs::ACT_RATE_US, Const::Analytics::RateUs::KEY_SHOW, "");
}

void RateUs::OnRateUs()
{
    PlayerDataManager::userdata().SetRateUs(true);
    engine::JavaClass(kStoreHelperClass)
        .CallStatic("launchAppDetail", engine::GetJavaCurrentActivity(), engine::Application::GetIdentifier());
    engine::Debug::Log("rateUrl:");
    CloseAfter(kRateCloseDelay);
}

void RateUs::OnFeedback() { CloseAfter(kFeedbackCloseDelay); }

void RateUs::CloseAfter(float seconds)
{
    // The dialog may be gone before the delay ends, for instance through its close button, so the
    // callback tests a handle instead of using this directly.
    BaseFramework::CoroutineTaskExtension::Delay(this, seconds, [self = engine::Handle<RateUs>(this)] {
        if (self)
            self->Close();
    });
}

void RateUs::Closed()
{
    // Hides the dialog at once, while the object itself lives on for kDestroyDelay.
    GetGameObject()->SetActive(false);
    engine::Object::Destroy(GetGameObject(), kDestroyDelay);
}
