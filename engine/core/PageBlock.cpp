#include "engine/core/PageBlock.h"

#include <cstdint>
#include <new>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#else
#include <cstdlib>
#endif

namespace engine {

namespace {

std::size_t RoundUp(std::size_t _Bytes, std::size_t _Granule) {
    return (_Bytes + _Granule - 1) / _Granule * _Granule;
}

} // namespace

#if defined(__linux__)

PageBlock::PageBlock(std::size_t _Bytes) : m_Size(RoundUp(_Bytes == 0 ? 1 : _Bytes, c_Granule)) {
    // The system aligns a mapping to its small pages only: one granule more leaves room to cut an
    // aligned block out of it, and the ends are given back at once.
    const std::size_t mapped = m_Size + c_Granule;
    void* raw = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) {
        throw std::bad_alloc();
    }
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = RoundUp(start, c_Granule);
    if (aligned != start) {
        munmap(raw, aligned - start);
    }
    const std::uintptr_t end = aligned + m_Size;
    const std::uintptr_t mappedEnd = start + mapped;
    if (mappedEnd != end) {
        munmap(reinterpret_cast<void*>(end), mappedEnd - end);
    }
    m_Data = reinterpret_cast<std::byte*>(aligned);
    // Only a hint: where huge pages are off, the block is backed by small pages as any other memory.
    madvise(m_Data, m_Size, MADV_HUGEPAGE);
}

void PageBlock::Release() {
    if (m_Data != nullptr) {
        munmap(m_Data, m_Size);
    }
}

#else

PageBlock::PageBlock(std::size_t _Bytes) : m_Size(RoundUp(_Bytes == 0 ? 1 : _Bytes, c_Granule)) {
    m_Data = static_cast<std::byte*>(std::aligned_alloc(c_Granule, m_Size));
    if (m_Data == nullptr) {
        throw std::bad_alloc();
    }
}

void PageBlock::Release() {
    std::free(m_Data);
}

#endif

PageBlock::~PageBlock() {
    Release();
}

PageBlock::PageBlock(PageBlock&& _Other) noexcept
    : m_Data(std::exchange(_Other.m_Data, nullptr)), m_Size(std::exchange(_Other.m_Size, 0)) {}

PageBlock& PageBlock::operator=(PageBlock&& _Other) noexcept {
    if (this != &_Other) {
        Release();
        m_Data = std::exchange(_Other.m_Data, nullptr);
        m_Size = std::exchange(_Other.m_Size, 0);
    }
    return *this;
}

} // namespace engine
