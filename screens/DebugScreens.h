#pragma once
#include "picturefiles/ImageType.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "foundation/MonoSingleton.h"

#include <string>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}
class SliderPlusCoin;

// A button that exists only in debug builds; it toggles the shared "show image" flag.
class DebugButton : public engine::Component {
protected:
    void Awake() override;
};

// A button that exists only in debug builds; it fills the open picture by itself.
class DebugFillAutoButton : public engine::Component {
protected:
    void Awake() override;
};

// The debug dialog; while loading it shows none of its controls.
class DebugDialog : public BaseFramework::MonoSingleton<DebugDialog> {
public:
    void Init(bool isLoading);
    void InitText() { }
    void InitToggle() { }
    void InitButton() { }
    void InitSliderPlus() { }

    engine::Handle<SliderPlusCoin> sldrCoin;
    engine::Handle<engine::GameObject> debugUrl; // the URL toggle's object: the engine has no toggle widget
    engine::Handle<engine::ui::Text> dailyChangeInfo;
};

// The debug info line.
class DebugInfo : public BaseFramework::MonoSingleton<DebugInfo> {
public:
    void SetImageId(const std::string& imageId, Logic::ColorLib::ImageType type);

    engine::Handle<engine::ui::Text> text;
};
