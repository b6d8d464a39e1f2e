/// Helpers on whole lists.
#pragma once

#include "engine/core/Random.h"

#include <utility>
#include <vector>

namespace Tandor {

struct CollectionUtils {
    /// Shuffles in place, every order equally likely (Fisher-Yates). Fewer than two items draw
    /// nothing from the source.
    template <typename T>
    static void Shuffle(std::vector<T>& ts, Engine::Random& random = Engine::Random::Shared()) {
        int n = static_cast<int>(ts.size());
        for (int i = 0; i + 1 < n; ++i) {
            int j = random.Range(i, n);
            using std::swap;
            swap(ts[i], ts[j]);
        }
    }
};

} // namespace Tandor
