/*
 * Shows toasts and remembers the latest one, so that a new message can take it over. A toast is
 * either restarted or created from the pool, then handed to Init with a finish action that clears
 * the remembered handle.
 */
#include "foundation/MessageManager.h"

#include "engine/core/Transform.h"
#include "foundation/ComponentExtension.h"
#include "foundation/Log.h"
#include "foundation/PoolHelper.h"

void MessageManager::ShowMessage(const std::string& message, float startAniTime, float durationTime, float endAniTime,
    float delay, bool useLast, bool isRed)
{
    MessageItemView* item = useLast ? _lastMsgItemView.Get() : nullptr;
    if (item) {
        // Must precede Init, which replaces _tween without stopping the old sequence.
        item->Restart();
    } else {
        item = BaseFramework::PoolHelper::Create<MessageItemView>(messageItemTemplate);
        if (!item) {
            BaseFramework::Log::E(typeid(MessageManager), "no toast from template {0}", messageItemTemplate);
            return;
        }
        item->GetTransform()->SetParent(GetTransform(), false);
        BaseFramework::ComponentExtension::Active(item);
        _lastMsgItemView = item;
    }
    auto self = engine::Handle<MessageManager>(this);
    auto toast = engine::Handle<MessageItemView>(item);
    item->Init(message, startAniTime, durationTime, endAniTime, delay, isRed, [self, toast] {
        // Only this toast: an older one ending must not make the manager forget a newer one.
        if (self && self->_lastMsgItemView == toast)
            self->_lastMsgItemView.Reset();
    });
}

void MessageManager::HideMessage()
{
    auto* item = _lastMsgItemView.Get();
    if (!item)
        return;
    BaseFramework::ComponentExtension::Inactive(item);
    // Ending the sequence clears _lastMsgItemView and recycles the toast, hence the local pointer;
    // do not use item after this.
    item->Stop();
}
