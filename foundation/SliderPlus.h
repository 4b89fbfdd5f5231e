#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <functional>

// A whole-number slider with minus and plus buttons and a label.
class SliderPlus : public engine::Component {
public:
    engine::Handle<engine::ui::Text> text;
    engine::Handle<engine::ui::Slider> slider;
    engine::Handle<engine::ui::Button> buttonMinus;
    engine::Handle<engine::ui::Button> buttonAdd;
    int value = 0;

    // Sets the range first, so that the value is never clamped by an old range.
    virtual void Init(int min, int max, std::function<void(int)> onValueChange, int value = -1);
    virtual void OnValueChange(float v);

protected:
    void Awake() override;

    std::function<void(int)> onValueChange;
};

// The coin picker of the debug screen: positions 1..6 stand for 1, 10 .. 100000 coins.
class SliderPlusCoin : public SliderPlus {
public:
    int coin = 0;

    void Init(std::function<void(int)> onValueChange, int coin);
    void OnValueChange(float v) override;
    static int Coin2Value(int coin); // the number of decimal digits, 0 for 0
    static int Value2Coin(int value); // 10 to the power value - 1
};
