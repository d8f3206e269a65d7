#include "engine/core/LivenessPool.h"

#include <memory>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace engine {

namespace {

// Built with the address sanitizer, a free cell is poisoned but for its link to the next one, so that a
// handle that goes on using a released cell is caught.
template <class Cell>
void Poison([[maybe_unused]] Cell& _Cell) {
#if defined(__SANITIZE_ADDRESS__)
    ASAN_POISON_MEMORY_REGION(&_Cell, sizeof(Cell));
#endif
}

template <class Cell>
void Unpoison([[maybe_unused]] Cell& _Cell) {
#if defined(__SANITIZE_ADDRESS__)
    ASAN_UNPOISON_MEMORY_REGION(&_Cell, sizeof(Cell));
#endif
}

} // namespace

LivenessPool::~LivenessPool() {
    for (Block* block : m_Blocks) {
        if (block->held == 0) {
            FreeBlock(block);
        } else {
            block->pool = nullptr;
        }
    }
}

LivenessHandle LivenessPool::Acquire() {
    if (m_FirstFree == nullptr) {
        AddBlock();
    }
    Cell& cell = *m_FirstFree;
    Unpoison(cell);
    m_FirstFree = cell.nextFree;
    cell.held.holders = 1;
    cell.held.alive = true;
    ++cell.block->held;
    return LivenessHandle(cell);
}

void LivenessPool::Release(Cell& _Cell) {
    Block* block = _Cell.block;
    --block->held;
    LivenessPool* pool = block->pool;
    if (pool == nullptr) {
        if (block->held == 0) {
            FreeBlock(block);
        }
        return;
    }
    _Cell.nextFree = pool->m_FirstFree;
    pool->m_FirstFree = &_Cell;
    Poison(_Cell);
}

void LivenessPool::AddBlock() {
    std::allocator<Block> allocator;
    Block* block = std::construct_at(allocator.allocate(1));
    m_Blocks.push_back(block);
    block->pool = this;
    // Handed out from the front, so that objects made one after the other share cache lines.
    for (std::size_t index = c_CellsPerBlock; index-- > 0;) {
        Cell& cell = block->cells[index];
        cell.block = block;
        cell.nextFree = m_FirstFree;
        m_FirstFree = &cell;
        Poison(cell);
    }
}

void LivenessPool::FreeBlock(Block* _Block) {
    std::allocator<Block> allocator;
    for (Cell& cell : _Block->cells) {
        Unpoison(cell);
    }
    std::destroy_at(_Block);
    allocator.deallocate(_Block, 1);
}

} // namespace engine
