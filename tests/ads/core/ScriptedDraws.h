#pragma once
#include "ads/core/ADRandom.h"

#include <deque>
#include <memory>

namespace ad_test {

// The SDK's dice answer these values in order, then the lowest value of each range.
inline void ScriptDraws(std::deque<int> values)
{
    ADSDK::ADRandom::SetSource([queue = std::make_shared<std::deque<int>>(std::move(values))](int lo, int) {
        if (queue->empty())
            return lo;
        int value = queue->front();
        queue->pop_front();
        return value;
    });
}

}
