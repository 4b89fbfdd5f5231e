/*
 * Both components share one helper, which runs on Awake and writes the looked-up text into the
 * engine::ui::Text beside them.
 */
#include "foundation/LocalizationText.h"

#include "engine/ui/Text.h"
#include "foundation/Localization.h"

namespace BaseFramework {

namespace {
void Localize(const engine::Component& component, const std::string& key)
{
    if (key.empty())
        return;
    auto text = Localization::Instance()->GetText(key);
    // GetText is called without a default, so a missing key also ends here.
    if (text.empty())
        return;
    if (auto* label = component.GetComponent<engine::ui::Text>())
        label->SetText(std::move(text));
}
}

void LocalizationText::Awake() { Localize(*this, key); }

void LocalizationMeshText::Awake() { Localize(*this, key); }

}
