/*
 * Switches the optional loading indicator on or off; without one, nothing happens.
 */
#include "screens/BaseContent.h"

#include "engine/core/GameObject.h"

void BaseContent::StartLoading(bool loading)
{
    if (loadingTransform)
        loadingTransform->SetActive(loading);
}
