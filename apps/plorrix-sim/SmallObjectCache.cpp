// Small allocations of this tool go through a free list per size class.
// Every simulated round builds a whole headless scene and tears it down
// again: tens of thousands of small nodes, components, vectors and strings
// a round, freed and asked for again at once. glibc keeps only a handful of
// freed chunks per size close at hand, so most of them went back through its
// bins (a quarter of a random-bot run). Here a freed chunk waits on its
// class's list for the next request of that class.
//
// A 16-byte header before each block names its class, so every form of
// delete finds it. Large blocks go straight to malloc. The sanitizer builds
// keep the standard allocator, whose checks this would hide.
#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define PLORRIX_SIM_STANDARD_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define PLORRIX_SIM_STANDARD_ALLOCATOR 1
#endif

#ifndef PLORRIX_SIM_STANDARD_ALLOCATOR

namespace {

constexpr std::size_t Header = 16;        // keeps the block 16-byte aligned
constexpr std::size_t Granule = 16;       // class width
constexpr std::size_t Classes = 32;       // blocks of up to 512 bytes are cached
constexpr std::size_t MaxKept = 1u << 15; // per class, so a burst does not stay forever
constexpr std::size_t Unclassed = Classes;

struct FreeBlock {
    FreeBlock* next;
};

struct Lists {
    FreeBlock* head[Classes] = {};
    std::size_t kept[Classes] = {};
};

// Trivially destructible: nothing runs at thread exit, late frees still work.
thread_local Lists lists;

void* Allocate(std::size_t size) noexcept
{
    if (size == 0) size = 1;
    const std::size_t cls = (size - 1) / Granule;
    if (cls < Classes) {
        if (FreeBlock* block = lists.head[cls]) {
            lists.head[cls] = block->next;
            --lists.kept[cls];
            return block;
        }
        auto* raw = static_cast<unsigned char*>(std::malloc(Header + (cls + 1) * Granule));
        if (!raw) return nullptr;
        *reinterpret_cast<std::size_t*>(raw) = cls;
        return raw + Header;
    }
    auto* raw = static_cast<unsigned char*>(std::malloc(Header + size));
    if (!raw) return nullptr;
    *reinterpret_cast<std::size_t*>(raw) = Unclassed;
    return raw + Header;
}

void Release(void* pointer) noexcept
{
    if (!pointer) return;
    auto* raw = static_cast<unsigned char*>(pointer) - Header;
    const std::size_t cls = *reinterpret_cast<const std::size_t*>(raw);
    if (cls < Classes && lists.kept[cls] < MaxKept) {
        auto* block = static_cast<FreeBlock*>(pointer);
        block->next = lists.head[cls];
        lists.head[cls] = block;
        ++lists.kept[cls];
        return;
    }
    std::free(raw);
}

void* AllocateOrThrow(std::size_t size)
{
    for (;;) {
        if (void* pointer = Allocate(size)) return pointer;
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}

} // namespace

void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* pointer) noexcept { Release(pointer); }
void operator delete[](void* pointer) noexcept { Release(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { Release(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { Release(pointer); }
void operator delete(void* pointer, const std::nothrow_t&) noexcept { Release(pointer); }
void operator delete[](void* pointer, const std::nothrow_t&) noexcept { Release(pointer); }

#endif
