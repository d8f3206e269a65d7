#pragma once

#include "engine/core/EngineContext.h"
#include "engine/log/Log.h"

#include <utility>
#include <vector>

namespace game {

/// Helpers on lists shared by the board, the waves and the cards.
namespace ExtensionMethodsList {

/// Shuffles with the engine's generator: for each index from first to last, swaps with an index drawn
/// uniformly from the whole list. Every index may swap with any index, so this is not the textbook
/// unbiased shuffle; the game's deals and waves depend on exactly these draws.
template <class T>
void Shuffle(std::vector<T>* _List) {
    if (_List == nullptr) {
        engine::LogError("Can't shuffle, the list is null");
        return;
    }
    engine::Random& random = engine::CurrentContext().random;
    const int count = static_cast<int>(_List->size());
    for (int index = 0; index < count; ++index) {
        const int other = random.Range(0, count);
        std::swap((*_List)[static_cast<size_t>(index)], (*_List)[static_cast<size_t>(other)]);
    }
}

} // namespace ExtensionMethodsList

} // namespace game
