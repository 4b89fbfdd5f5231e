#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "foundation/IPool.h"
#include "foundation/Log.h"
#include "foundation/SimpleCreator.h"
#include "foundation/TypeExtension.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace BaseFramework {

// A stack of recycled items of T (an IRecycleable) for reuse, last in, first out. Only the
// first Init counts, so the creator and the sizes are those of the pool's first user.
//
// The pool owns what it caches. A handed-out item belongs to its user until it comes back;
// an item the pool refuses because it is full, or still holds when disposed, is deleted
// (DropItem), so nothing is left that nobody owns.
template <typename T> class Pool : public IPool<T> {
public:
    ~Pool() override { DropAll(); }

    Pool* Init(int initPoolSize, int maxPoolSize)
    {
        return Init([] { return new T(); }, initPoolSize, maxPoolSize);
    }
    Pool* Init(std::function<T*()> createFunc, int initPoolSize, int maxPoolSize)
    {
        if (creator)
            return this;
        creator = std::make_unique<SimpleCreator<T>>(std::move(createFunc));
        this->maxPoolSize = maxPoolSize;
        cacheStack.clear();
        if (initPoolSize > 0)
            cacheStack.reserve(initPoolSize);
        return this;
    }

    T* Create() override
    {
        if (!creator)
            Init(-1, -1);
        T* item = nullptr;
        while (!cacheStack.empty()) {
            auto entry = std::move(cacheStack.back());
            cacheStack.pop_back();
            if (IsUseful(entry)) {
                item = entry.item;
                break;
            }
            Log::W(typeid(Pool), "{0} pool have unusefulness data!", TypeExtension::GetTypeName<T>());
        }
        if (item)
            item->OnReset();
        else
            item = creator->Create();
        if (!item)
            return nullptr;
        item->OnCreate();
        item->SetRecycled(false);
        OnItemCreate(item);
        return item;
    }

    bool Recycle(T* item) override
    {
        if (!item || item->IsRecycled())
            return false;
        OnItemRecycle(item);
        if (maxPoolSize > 0 && static_cast<int>(cacheStack.size()) >= maxPoolSize) {
            item->OnRecycle();
            DropItem(item);
            return false;
        }
        item->SetRecycled(true);
        item->OnRecycle();
        cacheStack.push_back(MakeEntry(item));
        return true;
    }

    void Dispose() override
    {
        for (auto& entry : cacheStack)
            if (IsUseful(entry))
                entry.item->Dispose();
        DropAll();
        creator.reset();
    }

    int CachedCount() const { return static_cast<int>(cacheStack.size()); }

protected:
    struct Entry {
        T* item;
        std::shared_ptr<engine::AliveFlag> alive; // scene objects only: false once destroyed
    };

    virtual bool CheckUseful(T* item) { return item != nullptr; }
    virtual void OnItemCreate(T*) { }
    virtual void OnItemRecycle(T*) { }
    // Ends an item the pool will not keep.
    virtual void DropItem(T* item)
    {
        if constexpr (std::is_base_of_v<engine::Object, T>)
            engine::Object::Destroy(item);
        else
            delete item;
    }

    std::vector<Entry> cacheStack;
    std::unique_ptr<ICreator<T>> creator;
    int maxPoolSize = 0; // 0 or less: no limit

private:
    static Entry MakeEntry(T* item)
    {
        if constexpr (std::is_base_of_v<engine::Object, T>)
            return { item, item->GetAliveToken().Flag() };
        else
            return { item, nullptr };
    }
    bool IsUseful(const Entry& entry)
    {
        if (entry.alive && !entry.alive->alive.load())
            return false;
        return CheckUseful(entry.item);
    }
    void DropAll()
    {
        auto entries = std::move(cacheStack);
        cacheStack.clear();
        for (auto& entry : entries)
            if (!entry.alive || entry.alive->alive.load())
                DropItem(entry.item);
    }
};

}
