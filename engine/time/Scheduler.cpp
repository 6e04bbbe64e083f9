#include "engine/time/Scheduler.h"

#include <algorithm>
#include <limits>
#include <new>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"

namespace eng {

// ---- coroutine frames -------------------------------------------------------------------

namespace {
// Frames are recycled by size class: pooled objects restart their sequences on every
// hand-out, and after the first few uses that costs no heap allocation. Main thread only.
constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 64;  // frames up to 4 KiB are pooled
struct FreeFrame {
    FreeFrame* next;
};
FreeFrame* gFreeFrames[kClasses + 1] = {};

// The first sequence of a kind started mid-battle would otherwise take its frame from the
// heap; a few frames of each small size are made once, when the first scene is built.
void StockFramePool() {
    static bool stocked = false;
    if (stocked) return;
    stocked = true;
    constexpr std::size_t kStockedClasses = 16;  // frames up to 1 KiB
    // A wave-wide spell starts one (a poison) on every foe it touches: tens at once.
    constexpr int kFramesPerClass = 64;
    for (std::size_t cls = 1; cls <= kStockedClasses; ++cls)
        for (int i = 0; i < kFramesPerClass; ++i) {
            auto* f = static_cast<FreeFrame*>(::operator new(cls* kGrain));
            f->next = gFreeFrames[cls];
            gFreeFrames[cls] = f;
        }
}
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t cls = (size + kGrain - 1) / kGrain;
    if (cls > kClasses) return ::operator new(size);
    if (FreeFrame* f = gFreeFrames[cls]) {
        gFreeFrames[cls] = f->next;
        return f;
    }
    return ::operator new(cls* kGrain);
}

void Routine::promise_type::operator delete(void* p, std::size_t size) {
    const std::size_t cls = (size + kGrain - 1) / kGrain;
    if (cls > kClasses) {
        ::operator delete(p);
        return;
    }
    auto* f = static_cast<FreeFrame*>(p);
    f->next = gFreeFrames[cls];
    gFreeFrames[cls] = f;
}

void Routine::promise_type::unhandled_exception() { Log::Error("a timed sequence threw; it ends here"); }

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    h.promise().waitSeconds = seconds;
    h.promise().waitFrame = false;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept { h.promise().waitFrame = true; }

// ---- scheduler --------------------------------------------------------------------------

namespace {
// A due time within this of the clock counts as reached: float delays (0.1f) and summed
// frame lengths differ in the last bits, frames are 1/60 s apart.
constexpr double kDueSlack = 1e-5;
constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
}  // namespace

struct Scheduler::Impl {
    enum class Kind : std::uint8_t { Free, Call, Wait, Frame, Destroy };
    struct Entry {
        Kind kind = Kind::Free;
        Component* owner = nullptr;  // null for a delayed destroy
        GameObject* object = nullptr;
        std::uint32_t generation = 0;
        std::uint32_t method = 0;  // index into the owner's exposed methods
        Routine::Handle routine{};
        double due = 0;
        std::uint64_t seq = 0;
        std::uint64_t frame = 0;  // frame a NextFrame wait began in
        std::uint32_t activePos = 0;
        std::uint32_t nextFree = kNone;
        // The object's entries form a list through the slots, so a new use or a destroy
        // frees them at once instead of leaving them to be found stale when due.
        std::uint32_t objPrev = kNone;
        std::uint32_t objNext = kNone;
        bool running = false;  // its sequence is being resumed right now
        bool dropped = false;  // dropped while running: goes when it next suspends
    };

    std::vector<Entry> slots;
    std::vector<std::uint32_t> active;
    std::vector<std::uint32_t> due;
    std::uint32_t freeHead = kNone;
    std::uint64_t nextSeq = 0;

    Impl() {
        slots.reserve(512);
        active.reserve(512);
        due.reserve(512);
    }

    std::uint32_t Alloc(GameObject& object, Component* owner) {
        std::uint32_t idx;
        if (freeHead != kNone) {
            idx = freeHead;
            freeHead = slots[idx].nextFree;
        } else {
            idx = static_cast<std::uint32_t>(slots.size());
            slots.emplace_back();
        }
        Entry& e = slots[idx];
        e = Entry{};
        e.owner = owner;
        e.object = &object;
        e.generation = object.generation();
        e.seq = nextSeq++;
        e.activePos = static_cast<std::uint32_t>(active.size());
        active.push_back(idx);
        e.objNext = object.scheduledHead_;
        if (e.objNext != kNone) slots[e.objNext].objPrev = idx;
        object.scheduledHead_ = idx;
        return idx;
    }

    void Unlink(Entry& e) {
        if (!e.object) return;
        if (e.objPrev != kNone)
            slots[e.objPrev].objNext = e.objNext;
        else
            e.object->scheduledHead_ = e.objNext;
        if (e.objNext != kNone) slots[e.objNext].objPrev = e.objPrev;
        e.object = nullptr;
        e.objPrev = e.objNext = kNone;
    }

    void Free(std::uint32_t idx) {
        Entry& e = slots[idx];
        const std::uint32_t pos = e.activePos;
        const std::uint32_t last = active.back();
        active[pos] = last;
        slots[last].activePos = pos;
        active.pop_back();
        Unlink(e);
        e.kind = Kind::Free;
        e.owner = nullptr;
        e.routine = {};
        e.nextFree = freeHead;
        freeHead = idx;
    }

    void Drop(std::uint32_t idx) {
        Entry& e = slots[idx];
        if (e.running) {
            // Its frame is on the stack: Resume finishes the job. The object may be gone by
            // then (destroyed at once before the scene runs), so let go of it now.
            e.dropped = true;
            Unlink(e);
            return;
        }
        if (e.routine) e.routine.destroy();
        Free(idx);
    }

    // Drops the object's entries that `keep` does not keep.
    template <class Keep>
    void DropOf(const GameObject& object, Keep keep) {
        std::uint32_t idx = object.scheduledHead_;
        while (idx != kNone) {
            const std::uint32_t next = slots[idx].objNext;
            if (!keep(slots[idx])) Drop(idx);
            idx = next;
        }
    }

    // Runs a sequence up to its next wait (or its end).
    void Resume(std::uint32_t idx) {
        Routine::Handle h = slots[idx].routine;
        slots[idx].running = true;
        h.resume();
        // The body may have scheduled more: slots can have moved.
        slots[idx].running = false;
        if (h.done() || slots[idx].dropped) {
            Drop(idx);
            return;
        }
        Entry& e = slots[idx];
        auto& p = h.promise();
        if (p.waitFrame) {
            e.kind = Kind::Frame;
            e.frame = Time::frameCount();
            e.due = Time::preciseTime();
            p.waitFrame = false;
        } else {
            e.kind = Kind::Wait;
            e.due = Time::preciseTime() + std::max(0.0, static_cast<double>(p.waitSeconds));
        }
        e.seq = nextSeq++;
    }
};

Scheduler::Scheduler() : impl_(std::make_unique<Impl>()) { StockFramePool(); }

Scheduler::~Scheduler() {
    for (auto& e : impl_->slots)
        if (e.kind != Impl::Kind::Free && e.routine) e.routine.destroy();
}

void Scheduler::Schedule(Component& owner, const void* method, float delaySeconds) {
    const auto* m = static_cast<const Component::ExposedMethod*>(method);
    ENG_ASSERT(m >= owner.methods_.data() && m < owner.methods_.data() + owner.methods_.size(),
               "Schedule: method does not belong to its owner");
    const std::uint32_t idx = impl_->Alloc(owner.gameObject(), &owner);
    Impl::Entry& e = impl_->slots[idx];
    e.kind = Impl::Kind::Call;
    e.method = static_cast<std::uint32_t>(m - owner.methods_.data());
    e.due = Time::preciseTime() + std::max(0.0, static_cast<double>(delaySeconds));
}

void Scheduler::Start(Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return;
    const std::uint32_t idx = impl_->Alloc(owner.gameObject(), &owner);
    impl_->slots[idx].kind = Impl::Kind::Wait;
    impl_->slots[idx].routine = h;
    impl_->Resume(idx);
}

void Scheduler::ScheduleDestroy(GameObject& object, float delaySeconds) {
    const std::uint32_t idx = impl_->Alloc(object, nullptr);
    Impl::Entry& e = impl_->slots[idx];
    e.kind = Impl::Kind::Destroy;
    e.due = Time::preciseTime() + std::max(0.0, static_cast<double>(delaySeconds));
}

void Scheduler::RunDue() {
    if (Time::paused()) return;
    Impl& im = *impl_;
    const double now = Time::preciseTime();
    const std::uint64_t frame = Time::frameCount();
    const std::uint64_t seqLimit = im.nextSeq;

    im.due.clear();
    for (std::uint32_t idx : im.active) {
        const Impl::Entry& e = im.slots[idx];
        const bool isDue = e.kind == Impl::Kind::Frame ? e.frame < frame : e.due <= now + kDueSlack;
        if (isDue) im.due.push_back(idx);
    }
    std::sort(im.due.begin(), im.due.end(), [&im](std::uint32_t a, std::uint32_t b) {
        const Impl::Entry& ea = im.slots[a];
        const Impl::Entry& eb = im.slots[b];
        return ea.due != eb.due ? ea.due < eb.due : ea.seq < eb.seq;
    });

    for (std::size_t i = 0; i < im.due.size(); ++i) {
        const std::uint32_t idx = im.due[i];
        Impl::Entry& e = im.slots[idx];
        // Freed, or a new entry in a recycled slot: not due in this run.
        if (e.kind == Impl::Kind::Free || e.seq >= seqLimit) continue;
        if (e.kind == Impl::Kind::Destroy) {
            GameObject* object = e.object;
            im.Free(idx);
            object->scene().Destroy(*object);
            continue;
        }
        if (e.object->generation() != e.generation) {
            im.Drop(idx);
            continue;
        }
        if (e.kind == Impl::Kind::Call) {
            Component* owner = e.owner;
            const std::uint32_t method = e.method;
            im.Free(idx);
            owner->methods_[method].fn();
        } else {
            im.Resume(idx);
        }
    }
}

void Scheduler::DropOwner(const Component& owner) {
    impl_->DropOf(owner.gameObject(), [&owner](const Impl::Entry& e) { return e.owner != &owner; });
}

void Scheduler::DropObject(const GameObject& object) {
    impl_->DropOf(object, [](const Impl::Entry&) { return false; });
}

void Scheduler::DropCalls(const GameObject& object) {
    impl_->DropOf(object, [](const Impl::Entry& e) { return e.kind == Impl::Kind::Destroy; });
}

std::size_t Scheduler::pendingCount() const { return impl_->active.size(); }

}  // namespace eng
