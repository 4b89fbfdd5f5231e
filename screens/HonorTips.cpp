/*
 * Draws one honor's description dialog and hands a continue tap back to the owner through a
 * callback. SetShowBean must come before activation, because OnEnable draws from the stored honor
 * before it runs the base class's part. Closing ends with the object inactive, so the next
 * activation draws again.
 */
#include "screens/HonorTips.h"

#include "engine/core/GameObject.h"
#include "foundation/Const.h"
#include "foundation/Localization.h"
#include "screens/HonorTexts.h"
#include "services/SpriteManager.h"

namespace Logic::Scripts::V2::Honor {

using ::Logic::Scripts::Manger::SpriteManager;

void HonorTips::OnEnable()
{
    // Enabled without an honor (a scene that starts it active) it stays as it is until shown.
    if (!_honorBeans)
        return;
    UpdateInfos();
    BaseShowAniObject::OnEnable();
}

void HonorTips::UpdateInfos()
{
    if (!_honorBeans)
        return;
    const auto& honor = *_honorBeans;
    // The grey picture is found by name: icon "x" asks for sprite "x_gray".
    if (auto* icon = honorIcon.Get())
        icon->SetSprite(SpriteManager::Instance().GetSprite(honor.icon + "_gray", SpriteManager::SpriteType::Honor));
    if (auto* text = descText.Get())
        text->SetText(HonorTexts::SubTitle(honor, honor.CurrentTarget()));
    if (auto* text = btnText.Get())
        text->SetText(
            honor.operable ? BaseFramework::Localization::Instance()->GetText(Const::TextKey::ContinueText) : kOkText);
}

void HonorTips::OnContinue()
{
    OnClose();
    // For an honor that is not operable the button reads kOkText and just closes.
    if (_honorBeans && _honorBeans->operable && _onContinueAction)
        _onContinueAction(_honorBeans);
}

void HonorTips::Closed()
{
    BaseShowAniObject::Closed();
    GetGameObject()->SetActive(false);
}

}
