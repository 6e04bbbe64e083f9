#pragma once
#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace eng::ads {

// Keeps a handler subscribed while it lives; destroying it (with the component that owns it)
// unsubscribes, so an event never reaches a handler whose object is gone.
class AdSubscription {
public:
    AdSubscription() = default;
    AdSubscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    AdSubscription(AdSubscription&& o) noexcept : cancel_(std::exchange(o.cancel_, {})) {}
    AdSubscription& operator=(AdSubscription&& o) noexcept {
        if (this != &o) Unsubscribe(), cancel_ = std::exchange(o.cancel_, {});
        return *this;
    }
    AdSubscription(const AdSubscription&) = delete;
    AdSubscription& operator=(const AdSubscription&) = delete;
    ~AdSubscription() { Unsubscribe(); }
    void Unsubscribe() {
        if (cancel_) std::exchange(cancel_, {})();
    }

private:
    std::function<void()> cancel_;
};

// An SDK event: handlers get the sending ad object and the event's arguments. Events are
// always raised from the frame loop on the main thread, never from inside an SDK call.
template <class Sender, class Args>
class AdEvent {
public:
    using Handler = std::function<void(Sender& sender, const Args& args)>;

    [[nodiscard]] AdSubscription Subscribe(Handler h) {
        int id = state_->nextId++;
        state_->handlers.push_back({id, std::make_shared<Handler>(std::move(h))});
        std::weak_ptr<State> weak = state_;
        return AdSubscription([weak, id] {
            if (auto s = weak.lock()) std::erase_if(s->handlers, [id](const Entry& e) { return e.id == id; });
        });
    }
    int handlerCount() const { return int(state_->handlers.size()); }

    // Runtime side. Handlers may subscribe or unsubscribe while it runs: those subscribed at
    // the start run while still subscribed. The few handlers an event has are held on the
    // stack, so raising one allocates nothing.
    void Invoke(Sender& sender, const Args& args) {
        constexpr std::size_t kOnStack = 8;
        std::array<std::shared_ptr<Handler>, kOnStack> few;
        std::vector<std::shared_ptr<Handler>> many;
        const std::size_t n = state_->handlers.size();
        if (n > kOnStack) many.reserve(n);
        for (std::size_t i = 0; i < n; ++i)
            (n > kOnStack ? many.emplace_back() : few[i]) = state_->handlers[i].fn;
        for (std::size_t i = 0; i < n; ++i) {
            const std::shared_ptr<Handler>& fn = n > kOnStack ? many[i] : few[i];
            bool live = false;
            for (auto& h : state_->handlers) live = live || h.fn == fn;
            if (live) (*fn)(sender, args);
        }
    }

private:
    struct Entry {
        int id;
        std::shared_ptr<Handler> fn;
    };
    struct State {
        int nextId = 1;
        std::vector<Entry> handlers;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace eng::ads
