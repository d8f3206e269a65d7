#include "engine/core/ComponentClass.h"

namespace engine {

int NextTypeQueryId() {
    // Type numbers only ever grow and mean the same class in every context, so one counter serves all
    // threads.
    static std::atomic<int> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

int NextConcreteClassId() {
    static std::atomic<int> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

} // namespace engine
