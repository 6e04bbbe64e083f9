#pragma once
// The few C++20 library pieces the browser build's older standard library lacks (its compiler
// has the language features; only the library names differ), so the game spells them once.
#include <thread>
#include <type_traits>
#include <utility>

#if __has_include(<coroutine>)
#include <coroutine>
namespace eng::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace eng::coro
#else
#include <experimental/coroutine>
namespace eng::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace eng::coro
#endif

namespace eng {

// The browser build runs on one thread: work handed to a thread elsewhere runs inline there.
#ifdef __EMSCRIPTEN__
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

// std::bit_cast, which both compilers provide as a builtin even where the library does not.
template <class To, class From>
requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
         std::is_trivially_copyable_v<From>) constexpr To BitCast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}

// A thread joined when it is dropped or replaced: std::jthread without stop requests, which
// the older library lacks. Without threads the work runs at once, in the constructor.
class JoiningThread {
public:
    JoiningThread() = default;
    template <class F>
    explicit JoiningThread(F&& work) {
        if constexpr (kHasThreads)
            thread_ = std::thread(std::forward<F>(work));
        else
            work();
    }
    JoiningThread(JoiningThread&&) noexcept = default;
    JoiningThread& operator=(JoiningThread&& other) noexcept {
        Join();
        thread_ = std::move(other.thread_);
        return *this;
    }
    ~JoiningThread() { Join(); }
    bool joinable() const { return thread_.joinable(); }
    // Waits for the work; nothing to wait for when it ran at once.
    void join() { Join(); }

private:
    void Join() {
        if (thread_.joinable()) thread_.join();
    }
    std::thread thread_;
};

}  // namespace eng
