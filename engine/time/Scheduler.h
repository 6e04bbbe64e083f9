#pragma once
#include <coroutine>
#include <cstdint>
#include <vector>

namespace eng {

class Component;
class Scheduler;

// A timed sequence written as a coroutine:
//   Routine Blink() { Show(); co_await WaitForSeconds(1); Hide(); co_await NextFrame(); ... }
// Started with Component::StartCoroutine; it waits on game time and is dropped with its owner
// (scene unload, or the owner's object starting a new use).
class Routine {
public:
    struct promise_type {
        float waitUntil = 0;   // game time to resume at
        bool waitFrame = false;
        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();
    Handle Release() {
        auto h = handle_;
        handle_ = {};
        return h;
    }

private:
    Handle handle_{};
};

// Awaitables for Routine bodies.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Per-scene list of pending calls by name and running sequences, on game time. Each entry
// remembers its owner's object generation; a mismatch drops the entry unrun.
class Scheduler {
public:
    Scheduler();
    ~Scheduler();  // destroys every pending sequence unrun

    void Schedule(Component& owner, const void* method, float delaySeconds);
    void Start(Component& owner, Routine routine);
    // Runs what is due at the current game time, in due order (ties: scheduling order).
    // Calls scheduled while running become due no earlier than the next frame.
    void RunDue();
    std::size_t pendingCount() const;

private:
    struct Entry;
    std::vector<Entry*> entries_;
};

}  // namespace eng
