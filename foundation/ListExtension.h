#pragma once
#include <algorithm>
#include <chrono>
#include <optional>
#include <random>
#include <type_traits>
#include <vector>

namespace BaseFramework {

// Null-safe helpers on lists (std::vector), taken by pointer: a null list does nothing and
// answers empty, false or nullopt. Those that change the list return it, to chain.
namespace ListExtension {

template <typename T> bool IsNullOrEmpty(const std::vector<T>* list) { return !list || list->empty(); }
template <typename T> bool IsNotNullAndEmpty(const std::vector<T>* list) { return list && !list->empty(); }
template <typename T> bool Any(const std::vector<T>* list) { return IsNotNullAndEmpty(list); }

// The count is read again before each call, so elements the action adds are visited too. The
// action gets a copy, which stays valid while the list grows.
template <typename T, typename F> std::vector<T>* ForEach(std::vector<T>* list, F action)
{
    if (!list)
        return list;
    for (size_t i = 0; i < list->size(); ++i) {
        T item = (*list)[i];
        action(static_cast<int>(i), item);
    }
    return list;
}
template <typename T, typename F> std::vector<T>* ForEachReverse(std::vector<T>* list, F action)
{
    if (!list)
        return list;
    for (size_t i = list->size(); i-- > 0;) {
        if (i >= list->size())
            continue;
        T item = (*list)[i];
        if constexpr (std::is_invocable_v<F, int, T&>)
            action(static_cast<int>(i), item);
        else
            action(item);
    }
    return list;
}

template <typename T> const T* GetRandomItem(const std::vector<T>* list)
{
    if (IsNullOrEmpty(list))
        return nullptr;
    thread_local std::mt19937 generator { std::random_device {}() };
    return &(*list)[std::uniform_int_distribution<size_t>(0, list->size() - 1)(generator)];
}
template <typename T> std::optional<T> RemoveFirst(std::vector<T>* list)
{
    if (IsNullOrEmpty(list))
        return std::nullopt;
    T item = std::move(list->front());
    list->erase(list->begin());
    return item;
}
template <typename T> std::optional<T> RemoveLast(std::vector<T>* list)
{
    if (IsNullOrEmpty(list))
        return std::nullopt;
    T item = std::move(list->back());
    list->pop_back();
    return item;
}

template <typename T> std::vector<T>* Swap(std::vector<T>* list, int x, int y)
{
    const auto inside = [&](int i) { return i >= 0 && i < static_cast<int>(list->size()); };
    if (IsNullOrEmpty(list) || !inside(x) || !inside(y))
        return list;
    std::swap((*list)[x], (*list)[y]);
    return list;
}

// The element at newPos moves to oldPos; those between shift by one.
template <typename T> std::vector<T>* ChangeRank(std::vector<T>* list, int oldPos, int newPos)
{
    if (IsNullOrEmpty(list) || oldPos < 0 || newPos < 0 || oldPos == newPos)
        return list;
    const int count = static_cast<int>(list->size());
    if (oldPos >= count || newPos >= count)
        return list;
    T moving = (*list)[newPos];
    list->insert(list->begin() + oldPos, moving);
    list->erase(list->begin() + (newPos >= oldPos ? newPos + 1 : newPos));
    return list;
}

// Moves `item` (its first position) to `index` by a swap, when it is in the list and not there yet.
template <typename T> std::vector<T>* KeepItemInIndex(std::vector<T>* list, const T& item, int index)
{
    if (IsNullOrEmpty(list) || index < 0 || index >= static_cast<int>(list->size()))
        return list;
    auto it = std::find(list->begin(), list->end(), item);
    if (it == list->end() || (*list)[index] == item)
        return list;
    std::swap(*it, (*list)[index]);
    return list;
}

// For k = count - 1 down to 0, swaps k with a uniformly drawn position of the whole list.
// count -1 means the whole list.
template <typename T> std::vector<T>* Shuffle(std::vector<T>* list, int count = -1)
{
    if (IsNullOrEmpty(list))
        return list;
    if (count == -1)
        count = static_cast<int>(list->size());
    std::mt19937 generator(static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::uniform_int_distribution<int> position(0, static_cast<int>(list->size()) - 1);
    for (int k = count - 1; k >= 0; --k)
        Swap(list, k, position(generator));
    return list;
}

}

}
