#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class LivenessHandle;

/// Where the flags that tell whether scene objects still exist are kept: small cells cut from shared
/// blocks, so that a horde of new objects does not make one trip through the general allocator per
/// handed-out object, and the flags handles read lie close together. A freed cell waits for the next
/// object of the same engine. Handles may outlive the pool (a class-wide handle, a test that keeps one
/// past its engine): a block the pool leaves with cells still held goes when its last cell is released.
class LivenessPool {
public:
    LivenessPool() = default;
    ~LivenessPool();
    LivenessPool(const LivenessPool&) = delete;
    LivenessPool& operator=(const LivenessPool&) = delete;

    /// A fresh flag that reads alive, held by the handle that comes back.
    LivenessHandle Acquire();

private:
    friend class LivenessHandle;
    struct Block;

    /// A held cell's flag and the number of handles on it.
    struct Hold {
        std::uint32_t holders;
        bool alive;
    };

    /// One flag and the number of handles on it, or, while free, the next free cell.
    struct Cell {
        Block* block = nullptr;
        union {
            Hold held;
            Cell* nextFree;
        };
    };

    static constexpr std::size_t c_CellsPerBlock = 1024;

    struct Block {
        /// Null once the pool is gone; the block then goes with its last held cell.
        LivenessPool* pool = nullptr;
        std::size_t held = 0;
        Cell cells[c_CellsPerBlock];
    };

    /// The last holder of a cell has let go.
    static void Release(Cell& _Cell);
    void AddBlock();
    static void FreeBlock(Block* _Block);

    std::vector<Block*> m_Blocks;
    Cell* m_FirstFree = nullptr;
};

/// A hold on one object's flag: it reads whether the object still exists for as long as the handle
/// lives, after the object and even its engine are gone. Holds are counted without atomics: a handle is
/// used on the thread of its engine.
class LivenessHandle {
public:
    LivenessHandle() = default;
    LivenessHandle(const LivenessHandle& _Other) : m_Cell(_Other.m_Cell) {
        if (m_Cell != nullptr) {
            ++m_Cell->held.holders;
        }
    }
    LivenessHandle(LivenessHandle&& _Other) noexcept : m_Cell(_Other.m_Cell) { _Other.m_Cell = nullptr; }
    LivenessHandle& operator=(LivenessHandle _Other) noexcept {
        std::swap(m_Cell, _Other.m_Cell);
        return *this;
    }
    ~LivenessHandle() { Reset(); }

    /// Holds nothing from now on.
    void Reset() {
        if (m_Cell != nullptr && --m_Cell->held.holders == 0) {
            LivenessPool::Release(*m_Cell);
        }
        m_Cell = nullptr;
    }

    bool IsEmpty() const { return m_Cell == nullptr; }
    /// False for an empty handle and once the object is gone.
    bool IsAlive() const { return m_Cell != nullptr && m_Cell->held.alive; }
    /// Only the object itself says it is gone.
    void MarkDead() const {
        if (m_Cell != nullptr) {
            m_Cell->held.alive = false;
        }
    }

private:
    friend class LivenessPool;
    explicit LivenessHandle(LivenessPool::Cell& _Cell) : m_Cell(&_Cell) {}

    LivenessPool::Cell* m_Cell = nullptr;
};

} // namespace engine
