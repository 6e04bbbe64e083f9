#pragma once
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
        state_->handlers.push_back({id, std::move(h)});
        std::weak_ptr<State> weak = state_;
        return AdSubscription([weak, id] {
            if (auto s = weak.lock()) std::erase_if(s->handlers, [id](const Entry& e) { return e.id == id; });
        });
    }
    int handlerCount() const { return int(state_->handlers.size()); }

    // Runtime side. Handlers may subscribe or unsubscribe while it runs.
    void Invoke(Sender& sender, const Args& args) {
        auto snapshot = state_->handlers;
        for (auto& e : snapshot) {
            bool live = false;
            for (auto& h : state_->handlers) live = live || h.id == e.id;
            if (live) e.fn(sender, args);
        }
    }

private:
    struct Entry {
        int id;
        Handler fn;
    };
    struct State {
        int nextId = 1;
        std::vector<Entry> handlers;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace eng::ads
