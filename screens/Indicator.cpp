/*
 * Builds a centred row of page dots and moves the selected look from one dot to another as the
 * page changes.
 */
#include "screens/Indicator.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"

namespace Logic::Scripts::UI::Banner {

void IndicatorItem::OnSelected(bool select)
{
    if (image)
        image->SetSprite(sprites[select ? 1 : 0]);
}

void Indicator::InitIndicator(int count, int selected)
{
    _lastSelected = selected;
    for (int i = 0; i < count; ++i) {
        auto* dot = engine::Engine::Current().Instantiate(indicatorPrefab, GetGameObject());
        auto* item = dot ? dot->GetComponent<IndicatorItem>() : nullptr;
        if (!item)
            continue;
        dot->SetActive(true);
        // In a row centred on the indicator, a dot's width apart.
        if (auto* rect = dot->GetRectTransform()) {
            // The step is twice a dot's width, which leaves a gap of one width. Three dots 20 wide
            // get a step of 40 and stand at -40, 0 and 40.
            const float step = rect->GetSizeDelta().x * 2;
            rect->SetAnchoredPosition({ (static_cast<float>(i) - static_cast<float>(count - 1) / 2) * step, 0 });
        }
        item->OnSelected(i == selected);
        _indicatorItems.emplace_back(item);
    }
}

void Indicator::OnSelected(int index)
{
    if (index < 0 || index == _lastSelected || index >= Count())
        return;
    // InitIndicator stores its start index unchecked, so the old index is tested here before it is
    // used.
    if (_lastSelected >= 0 && _lastSelected < Count() && _indicatorItems[_lastSelected])
        _indicatorItems[_lastSelected]->OnSelected(false);
    if (_indicatorItems[index])
        _indicatorItems[index]->OnSelected(true);
    _lastSelected = index;
}

}
