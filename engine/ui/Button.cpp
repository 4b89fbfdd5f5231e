/*
 * Checks the button and the interactable state when the click arrives, so a button locked between
 * press and release stays silent.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

void Button::OnPointerClick(PointerEventData& data)
{
    if (data.button != PointerButton::Left || !IsInteractable())
        return;
    onClick.Invoke();
}

}
