#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"

#include <array>
#include <functional>
#include <memory>

class SplashPlacement;

// In a namespace: the PDF rasteriser we link has a global class of this name.
namespace Logic::Scripts {

// The start screen: prepares the pictures folder, the local bundles and what loads from them,
// the packaged first-run reply and the works lists, then fades and switches to the home scene.
class Splash : public engine::Component {
public:
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kFadedAlpha = 0.25f;
    static constexpr float kIconScale = 0.5f;
    static constexpr float kSceneMinSeconds = 0.1f;

    engine::Handle<engine::Transform> iconTransform;
    std::shared_ptr<SplashPlacement> adPlacement;

    // The start-up work of the start screen; `listsRead` runs on the main thread once the works
    // lists are parsed. The honor configuration, its atlas and the sounds are not waited for.
    static void Prepare(std::function<void()> listsRead);

    void FadeOut();
    void Complete();
    // The splash ad; nothing shows it.
    void ShowSplash();

protected:
    void Start() override;

private:
    engine::ui::CanvasGroup* CanvasGroup();

    engine::Handle<engine::ui::CanvasGroup> _canvasGroup;
    // Never asked for on this platform.
    static constexpr std::array<const char*, 6> _permissions
        = { "android.permission.READ_PHONE_STATE", "android.permission.READ_EXTERNAL_STORAGE",
              "android.permission.WRITE_EXTERNAL_STORAGE", "android.permission.SYSTEM_ALERT_WINDOW",
              "android.permission.ACCESS_COARSE_LOCATION", "android.permission.ACCESS_FINE_LOCATION" };
};

}
