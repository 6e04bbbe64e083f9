#pragma once
// Counts heap allocations of the whole program by replacing the global operator new and
// delete. Include it from exactly ONE source file of a program (a benchmark, a test, the
// campaign verb): the replacement operators are ordinary definitions. Read the count anywhere
// through AllocCounter.
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace eng {

class AllocCounter {
public:
    // Allocations since program start.
    static std::uint64_t Count() { return count().load(std::memory_order_relaxed); }
    // Allocations of the calling thread: a frame's, without those of the threads that work
    // beside it (the save writer, the art loaders), which come at any moment.
    static std::uint64_t ThisThread() { return threadCount(); }
    static void Add() {
        count().fetch_add(1, std::memory_order_relaxed);
        ++threadCount();
    }

private:
    static std::uint64_t& threadCount() {
        static thread_local std::uint64_t n = 0;
        return n;
    }
    static std::atomic<std::uint64_t>& count() {
        static std::atomic<std::uint64_t> n{0};
        return n;
    }
};

// Allocations made while it lives.
class ScopedAllocCount {
public:
    ScopedAllocCount() : start_(AllocCounter::Count()) {}
    std::uint64_t count() const { return AllocCounter::Count() - start_; }

private:
    std::uint64_t start_;
};

namespace detail {
inline void* CountedAlloc(std::size_t size) {
    AllocCounter::Add();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
inline void* CountedAlignedAlloc(std::size_t size, std::align_val_t align) {
    AllocCounter::Add();
    const auto a = static_cast<std::size_t>(align);
    const std::size_t rounded = (size + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded ? rounded : a)) return p;
    throw std::bad_alloc();
}
}  // namespace detail

}  // namespace eng

// Out of line: inlined, GCC pairs free() with the new it sees and warns of a mismatch.

[[gnu::noinline]] void* operator new(std::size_t size) { return eng::detail::CountedAlloc(size); }
[[gnu::noinline]] void* operator new[](std::size_t size) { return eng::detail::CountedAlloc(size); }
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return eng::detail::CountedAlloc(size);
    } catch (...) {
        return nullptr;
    }
}
[[gnu::noinline]] void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return eng::detail::CountedAlloc(size);
    } catch (...) {
        return nullptr;
    }
}
[[gnu::noinline]] void* operator new(std::size_t size, std::align_val_t a) {
    return eng::detail::CountedAlignedAlloc(size, a);
}
[[gnu::noinline]] void* operator new[](std::size_t size, std::align_val_t a) {
    return eng::detail::CountedAlignedAlloc(size, a);
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
