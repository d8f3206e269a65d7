#include "engine/core/SceneMemory.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

namespace {

static_assert(SceneMemory::c_Alignment <= __STDCPP_DEFAULT_NEW_ALIGNMENT__,
              "the general allocator's blocks start buffers aligned for every block cut from them");

/// A buffer holds a hundred objects or so.
constexpr std::size_t c_BufferBytes = 60 * 1024;

/// Destroys the object and gives its block back to the memory it came from.
template <class T>
void DestroyAndFree(T* _Object, SceneMemory& _Memory) {
    // A class may put the engine base after another one: the block starts at the whole object.
    void* block = dynamic_cast<void*>(_Object);
    const std::size_t bytes = _Object->GetFootprint();
    std::destroy_at(_Object);
    _Memory.Free(block, bytes);
}

} // namespace

SceneMemory::SceneMemory() = default;

void* SceneMemory::Cut(std::size_t _Bytes) {
    if (static_cast<std::size_t>(m_End - m_Next) < _Bytes) {
        // A block larger than a buffer gets one of its own.
        const std::size_t size = std::max(_Bytes, c_BufferBytes);
        m_Buffers.push_back(std::make_unique_for_overwrite<std::byte[]>(size));
        m_Next = m_Buffers.back().get();
        m_End = m_Next + size;
    }
    void* block = m_Next;
    m_Next += _Bytes;
    return block;
}

void* SceneMemory::do_allocate(std::size_t _Bytes, std::size_t _Alignment) {
    if (_Alignment > c_Alignment) {
        return std::pmr::new_delete_resource()->allocate(_Bytes, _Alignment);
    }
    return Allocate(_Bytes);
}

void SceneMemory::do_deallocate(void* _Block, std::size_t _Bytes, std::size_t _Alignment) {
    if (_Alignment > c_Alignment) {
        std::pmr::new_delete_resource()->deallocate(_Block, _Bytes, _Alignment);
        return;
    }
    Free(_Block, _Bytes);
}

void SceneMemoryDeleter::operator()(GameObject* _Object) const {
    DestroyAndFree(_Object, _Object->GetScene().Memory());
}

void SceneMemoryDeleter::operator()(Component* _Component) const {
    // The owner outlives its components: it frees them, or the scene frees them before it.
    DestroyAndFree(_Component, _Component->GetScene().Memory());
}

} // namespace engine
