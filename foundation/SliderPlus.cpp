/*
 * Keeps a slider, two step buttons, a label and a callback in step. User changes reach the virtual
 * OnValueChange through the slider's listener, so the coin variant can give positions another
 * meaning. The Init methods set the slider without notifying and write the label themselves.
 */
#include "foundation/SliderPlus.h"

#include <cmath>
#include <string>

void SliderPlus::Awake()
{
    // Without a slider the buttons are not connected either.
    if (!slider)
        return;
    value = static_cast<int>(slider->GetValue());
    auto self = engine::Handle<SliderPlus>(this);
    slider->onValueChanged.AddListener([self](float v) {
        if (self)
            self->OnValueChange(v);
    });
    if (buttonMinus)
        buttonMinus->onClick.AddListener([self] {
            // Steps the slider rather than `value`, so that the listener updates the value,
            // callback and label together.
            if (self && self->slider)
                self->slider->SetValue(self->slider->GetValue() - 1);
        });
    if (buttonAdd)
        buttonAdd->onClick.AddListener([self] {
            if (self && self->slider)
                self->slider->SetValue(self->slider->GetValue() + 1);
        });
}

void SliderPlus::Init(int min, int max, std::function<void(int)> callback, int newValue)
{
    if (slider) {
        slider->SetRange(static_cast<float>(min), static_cast<float>(max));
        slider->SetWholeNumbers(true);
    }
    onValueChange = std::move(callback);
    // -1 means "leave the value and label alone", so it cannot be set as a value here. `min` must
    // not exceed `max` for the clamp.
    if (newValue != -1) {
        value = std::clamp(newValue, min, max);
        if (slider)
            slider->SetValueWithoutNotify(static_cast<float>(value));
        if (text)
            text->SetText(std::to_string(value));
    }
}

void SliderPlus::OnValueChange(float v)
{
    value = static_cast<int>(v);
    if (onValueChange)
        onValueChange(value);
    if (text)
        text->SetText(std::to_string(value));
}

int SliderPlusCoin::Coin2Value(int amount)
{
    int digits = 0;
    // Widened first because the absolute value of the smallest int does not fit in an int. 12500
    // takes five divisions to reach 0, giving 5.
    for (long long rest = std::llabs(static_cast<long long>(amount)); rest > 0; rest /= 10)
        ++digits;
    return digits;
}

int SliderPlusCoin::Value2Coin(int position)
{
    // Position 4 multiplies three times and gives 1000; position 1 or below gives 1.
    int result = 1;
    for (int i = 1; i < position; ++i)
        result *= 10;
    return result;
}

// An amount between powers of ten is kept until the slider moves: 250 sits at position 3 with the
// label 250, while a later move to position 4 makes it 1000.
void SliderPlusCoin::Init(std::function<void(int)> callback, int amount)
{
    coin = amount;
    // The range comes first: set before it, the position would be clamped to the old range.
    SliderPlus::Init(1, 6, std::move(callback), -1);
    if (slider)
        slider->SetValueWithoutNotify(static_cast<float>(Coin2Value(coin)));
    if (text)
        text->SetText(std::to_string(coin));
}

void SliderPlusCoin::OnValueChange(float v)
{
    value = static_cast<int>(v);
    coin = Value2Coin(value);
    if (onValueChange)
        onValueChange(coin);
    if (text)
        text->SetText(std::to_string(coin));
}
