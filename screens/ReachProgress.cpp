/*
 * Shows an honor's progress as a row of dots that is reused from one honor to the next. Init goes
 * through the levels, takes a dot for each from GetDotItem and fills or empties it, then hides the
 * dots left over. Dots are kept in _items and never removed, so the row grows only to the longest
 * honor shown.
 */
#include "screens/ReachProgress.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "foundation/Log.h"

namespace Logic::Scripts::V2::Honor {

void DotItem::InitDot(bool fill)
{
    if (auto* dot = image.Get())
        dot->SetSprite(sprites[fill ? 1 : 0]);
}

void ReachProgress::Init(std::shared_ptr<::Logic::Scripts::V2::Honor::Logic::HonorBean> honorBean)
{
    _honorBean = std::move(honorBean);
    _inited = true;
    auto* content = contentTransform.Get();
    if (!_honorBean || !content)
        return;
    const bool shown = _honorBean->hasDot > 0;
    content->GetGameObject()->SetActive(shown);
    if (!shown)
        return;
    const int levels = static_cast<int>(_honorBean->levels.size());
    for (int i = 0; i < levels; ++i) {
        auto* dot = GetDotItem(i);
        if (!dot)
            return;
        // A reused dot may have been hidden by a shorter honor before.
        dot->GetGameObject()->SetActive(true);
        // With three levels and currLevel 2, dots 0 and 1 are filled and dot 2 is empty; if five
        // dots exist, the loop below hides 3 and 4.
        dot->InitDot(i < _honorBean->currLevel);
    }
    for (size_t i = levels; i < _items.size(); ++i)
        if (auto* dot = _items[i].Get())
            dot->GetGameObject()->SetActive(false);
}

DotItem* ReachProgress::GetDotItem(int pos)
{
    // Positions have to be asked for in order, as Init does, because a missing dot is appended at
    // the end.
    if (pos < static_cast<int>(_items.size()))
        return _items[pos].Get();
    auto* content = contentTransform.Get();
    auto* object = content ? engine::Engine::Current().Instantiate(itemPrefab, content->GetGameObject()) : nullptr;
    auto* dot = object ? object->GetComponent<DotItem>() : nullptr;
    if (!dot) {
        BaseFramework::Log::W(this, "ReachProgress: template \"{0}\" makes no DotItem", itemPrefab);
        // Without a DotItem the new object would stay under the content untracked.
        if (object)
            engine::Object::Destroy(object);
        return nullptr;
    }
    _items.emplace_back(dot);
    return dot;
}

}
