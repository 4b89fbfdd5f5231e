#pragma once
#include "foundation/Log.h"

namespace BaseFramework {

namespace IEnumerableExtension {

// Every element in order; a null sequence logs a warning and does nothing.
template <typename Range, typename F> Range* ForEach(Range* sequence, F action)
{
    if (!sequence) {
        Log::W(LogTag::Named { "ArrayExtension" }, "IEnumerable is null!");
        return sequence;
    }
    for (auto& item : *sequence)
        action(item);
    return sequence;
}

}

}
