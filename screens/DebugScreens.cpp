/*
 * Gives debug builds two working buttons and hides the debug dialog's controls during a load; the
 * `debug` setting, read through DebugBuild, decides whether the buttons stay active.
 */
#include "screens/DebugScreens.h"

#include "colouring/ColorPaintInit.h"
#include "picturefiles/ImageBean.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/AppSetting.h"
#include "foundation/SliderPlus.h"
#include "services/StatusInfo.h"

namespace {

bool DebugBuild() { return Base::AppSetting::AppSetting::instance().debug; }

}

void DebugButton::Awake()
{
    GetGameObject()->SetActive(DebugBuild());
    // SetActive(false) does not end Awake, so without this return a release build would still
    // attach the listener to the hidden button.
    if (!DebugBuild())
        return;
    if (auto* button = GetComponent<engine::ui::Button>())
        button->onClick.AddListener([] { StatusInfo::Instance().ShowImage = !StatusInfo::Instance().ShowImage; });
}

void DebugFillAutoButton::Awake()
{
    GetGameObject()->SetActive(DebugBuild());
    if (!DebugBuild())
        return;
    if (auto* button = GetComponent<engine::ui::Button>())
        button->onClick.AddListener([] {
            // Without an instance the tap does nothing.
            if (auto* debug = Logic::Scripts::Color::ColorDebug::Instance())
                debug->FillAll();
        });
}

void DebugDialog::Init(bool isLoading)
{
    if (!isLoading) {
        InitText();
        return;
    }
    // Each handle is tested by itself, so a dialog with only some of the controls still hides
    // those it has.
    if (sldrCoin)
        sldrCoin->GetGameObject()->SetActive(false);
    if (debugUrl)
        debugUrl->SetActive(false);
    if (dailyChangeInfo)
        dailyChangeInfo->GetGameObject()->SetActive(false);
}

void DebugInfo::SetImageId(const std::string& imageId, Logic::ColorLib::ImageType type)
{
    [[maybe_unused]] const Logic::ColorLib::ImageBean bean(imageId, 0, type);
}
