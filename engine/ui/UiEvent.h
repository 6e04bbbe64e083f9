#pragma once
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace eng {

// A list of listeners invoked in the order they were added. Listeners are added while a
// scene is built; invoking allocates nothing. A listener may add listeners or clear the list
// during Invoke: the change is applied when the outermost Invoke returns, so the listener
// that is running is never destroyed under its own feet.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener fn) {
        if (depth_ > 0)
            pending_.push_back(std::move(fn));
        else
            listeners_.push_back(std::move(fn));
    }
    void RemoveAllListeners() {
        if (depth_ > 0) {
            clearPending_ = true;
            pending_.clear();
        } else {
            listeners_.clear();
        }
    }
    std::size_t listenerCount() const {
        return clearPending_ ? pending_.size() : listeners_.size() + pending_.size();
    }

    void Invoke(Args... args) {
        ++depth_;
        for (std::size_t i = 0; i < listeners_.size() && !clearPending_; ++i) listeners_[i](args...);
        if (--depth_ == 0) {
            if (clearPending_) listeners_.clear();
            clearPending_ = false;
            for (auto& fn : pending_) listeners_.push_back(std::move(fn));
            pending_.clear();
        }
    }

private:
    std::vector<Listener> listeners_;
    std::vector<Listener> pending_;
    int depth_ = 0;
    bool clearPending_ = false;
};

}  // namespace eng
