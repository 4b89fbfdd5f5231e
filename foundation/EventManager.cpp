/*
 * Removes and counts listeners without needing the event type. Removal searches from the back and
 * drops the whole entry with its last listener, so a stored chain is never empty.
 */
#include "foundation/EventManager.h"

namespace BaseFramework {

void EventManager::RemoveLast(std::unordered_map<std::string, Entry>::iterator entry, const ListenerKey& key)
{
    const auto& listeners = *entry->second.listeners;
    for (auto i = listeners.size(); i-- > 0;) {
        if (!(listeners[i].key == key))
            continue;
        if (listeners.size() == 1) {
            _eventListeners.erase(entry);
            return;
        }
        // Edits a copy, because a dispatch in progress may still be walking the old chain.
        auto chain = std::make_shared<Chain>(listeners);
        chain->erase(chain->begin() + static_cast<std::ptrdiff_t>(i));
        entry->second.listeners = std::move(chain);
        return;
    }
}

int EventManager::ListenerCount(const std::string& key) const
{
    auto it = _eventListeners.find(key);
    return it == _eventListeners.end() ? 0 : static_cast<int>(it->second.listeners->size());
}

}
