#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/core/StdCompat.h"

namespace eng {

class Component;
class GameObject;
class Scheduler;

// A timed sequence written as a coroutine:
//   Routine Blink() { Show(); co_await WaitForSeconds(1); Hide(); co_await NextFrame(); ... }
// Started with Component::StartCoroutine, which runs it at once up to its first wait; it
// waits on game time and is dropped with its owner (scene unload, or the owner's object
// starting a new use). Frames come from a recycling pool, so restarting sequences on pooled
// objects allocates nothing once the pool has warmed up.
class Routine {
public:
    struct promise_type {
        float waitSeconds = 0;  // game seconds of the current wait
        bool waitFrame = false;
        Routine get_return_object() {
            return Routine{coro::coroutine_handle<promise_type>::from_promise(*this)};
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size);
    };
    using Handle = coro::coroutine_handle<promise_type>;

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

// Per-scene list of pending calls by name, running sequences and delayed destroys, on game
// time. Each object links its own entries, so a new use or a destroy drops them at once
// (cost: that object's entries only). Entries are recycled through a free list: scheduling
// allocates nothing in steady state.
class Scheduler {
public:
    Scheduler();
    ~Scheduler();  // destroys every pending sequence unrun
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // `method` is one of the owner's exposed methods (Component::Invoke finds it by name).
    void Schedule(Component& owner, const void* method, float delaySeconds);
    // Runs the sequence at once up to its first wait, then keeps it until it ends.
    void Start(Component& owner, Routine routine);
    // Runs what is due at the current game time, in due order (ties: scheduling order).
    // Calls scheduled while running become due no earlier than the next frame. Does nothing
    // while the game is paused (time scale 0). A call is due on the first frame whose game
    // time reaches its due time.
    void RunDue();
    // Destroys `object` (Scene::Destroy) once `delaySeconds` of game time have passed.
    void ScheduleDestroy(GameObject& object, float delaySeconds);
    // Drops every entry of a component that is being destroyed.
    void DropOwner(const Component& owner);
    // Drops every entry of the object's components and its delayed destroys.
    void DropObject(const GameObject& object);
    // Drops the calls and sequences of the object's components (a new use); a delayed
    // destroy stays.
    void DropCalls(const GameObject& object);
    std::size_t pendingCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
