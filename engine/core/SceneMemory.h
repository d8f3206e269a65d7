#pragma once

#include "engine/core/Object.h"
#include "engine/core/PageBlock.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <memory_resource>
#include <new>
#include <utility>
#include <vector>

namespace engine {

class Component;
class GameObject;

/// Gives an object or a component made in its scene's memory back to it, after destroying it.
struct SceneMemoryDeleter {
    void operator()(GameObject* _Object) const;
    void operator()(Component* _Component) const;
};

/// The owning handle of a scene object or component: only its scene and its object hold one.
template <class T>
using Owned = std::unique_ptr<T, SceneMemoryDeleter>;

/// Where a scene's objects, components and their component lists live. A horde of enemies is made of
/// hundreds of thousands of small pieces: cut in turn from large buffers, they cost a few steps each
/// instead of a trip through the general allocator and lie close together; a freed block waits in a list
/// of its size for the next piece of that size (the next enemy of a wave is made in the last one's
/// place). The buffers go back when the scene goes, so everything taken from it must be given back
/// before that. Built with the address sanitizer, every block comes from the general allocator, so that
/// the sanitizer still sees each use after a free.
class SceneMemory final : public std::pmr::memory_resource {
public:
    /// Every block is aligned for any plain type, and sizes are counted in units of this many bytes.
    static constexpr std::size_t c_Alignment = alignof(std::max_align_t);
    /// Blocks above this size get a buffer of their own.
    static constexpr std::size_t c_OwnBufferBytes = PageBlock::c_Granule / 8;

    SceneMemory();
    SceneMemory(const SceneMemory&) = delete;
    SceneMemory& operator=(const SceneMemory&) = delete;

    /// Makes a T here, owned by the handle that comes back.
    template <class T, class... Args>
    Owned<T> Make(Args&&... _Args);

    /// A block of at least _Bytes; given back with the same size.
    void* Allocate(std::size_t _Bytes);
    void Free(void* _Block, std::size_t _Bytes);

private:
    void* do_allocate(std::size_t _Bytes, std::size_t _Alignment) override;
    void do_deallocate(void* _Block, std::size_t _Bytes, std::size_t _Alignment) override;
    bool do_is_equal(const std::pmr::memory_resource& _Other) const noexcept override {
        return this == &_Other;
    }

    static std::size_t UnitsOf(std::size_t _Bytes) { return (_Bytes + c_Alignment - 1) / c_Alignment; }
    /// A fresh block from the current buffer, or from a new one when it is used up.
    void* Cut(std::size_t _Bytes);
    /// The same when the current buffer has no room for it, or the block is large.
    void* CutFromNewBuffer(std::size_t _Bytes);

    /// Taken from the system in huge pages: the first touch of fresh memory, not the cutting, is most of
    /// what a horde of new objects costs, and a huge page is one fault for 512 small ones.
    std::vector<PageBlock> m_Buffers;
    std::byte* m_Next = nullptr;
    std::byte* m_End = nullptr;
    /// By size in units: the last freed block of that size, which holds the one freed before it.
    std::vector<void*> m_FreeBlocks;
};

inline void* SceneMemory::Allocate(std::size_t _Bytes) {
#if defined(__SANITIZE_ADDRESS__)
    return ::operator new (_Bytes, std::align_val_t{c_Alignment});
#else
    const std::size_t units = UnitsOf(_Bytes);
    if (units < m_FreeBlocks.size() && m_FreeBlocks[units] != nullptr) {
        void* block = m_FreeBlocks[units];
        m_FreeBlocks[units] = *static_cast<void**>(block);
        return block;
    }
    // Made room for now, a block of that size finds its list when it is freed.
    if (units >= m_FreeBlocks.size()) {
        m_FreeBlocks.resize(units + 1, nullptr);
    }
    return Cut(units * c_Alignment);
#endif
}

inline void SceneMemory::Free(void* _Block, std::size_t _Bytes) {
#if defined(__SANITIZE_ADDRESS__)
    ::operator delete (_Block, std::align_val_t{c_Alignment});
    static_cast<void>(_Bytes);
#else
    const std::size_t units = UnitsOf(_Bytes);
    *static_cast<void**>(_Block) = m_FreeBlocks[units];
    m_FreeBlocks[units] = _Block;
#endif
}

inline void* SceneMemory::Cut(std::size_t _Bytes) {
    // Most blocks are small and fit the current buffer: a few steps, made where they are asked for.
    if (static_cast<std::size_t>(m_End - m_Next) < _Bytes || _Bytes > c_OwnBufferBytes) {
        return CutFromNewBuffer(_Bytes);
    }
    void* block = m_Next;
    m_Next += _Bytes;
    return block;
}

template <class T, class... Args>
Owned<T> SceneMemory::Make(Args&&... _Args) {
    static_assert(alignof(T) <= c_Alignment, "a scene object needs no stricter alignment than a plain type");
    constexpr std::size_t units = (sizeof(T) + Object::c_FootprintUnit - 1) / Object::c_FootprintUnit;
    static_assert(units <= std::numeric_limits<decltype(Object::m_FootprintBlocks)>::max(),
                  "a scene object's footprint fits its counter");
    constexpr std::size_t bytes = units * Object::c_FootprintUnit;
    void* block = Allocate(bytes);
    // The block goes back if the constructor does not finish.
    struct Release {
        SceneMemory* memory;
        void* block;
        ~Release() {
            if (memory != nullptr) {
                memory->Free(block, bytes);
            }
        }
    } release{this, block};
    T* made = std::construct_at(static_cast<T*>(block), std::forward<Args>(_Args)...);
    release.memory = nullptr;
    static_cast<Object*>(made)->m_FootprintBlocks = static_cast<std::uint16_t>(units);
    return Owned<T>(made);
}

} // namespace engine
