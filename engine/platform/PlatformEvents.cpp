/*
 * Keeps the listeners for events, focus, quitting and a lost pad in one process-wide state, and
 * calls them in the order they were added. Focus and quit requests are also remembered, so repeats
 * are not announced again, while raw events and lost pads are passed on each time.
 */
#include "engine/platform/PlatformEvents.h"

#include <algorithm>
#include <vector>

namespace eng::PlatformEvents {
namespace {

struct State {
    std::vector<std::pair<int, EventListener>> events;
    std::vector<std::pair<int, FocusListener>> focus;
    std::vector<std::pair<int, QuitListener>> quitting;
    std::vector<std::pair<int, PadLostListener>> padLost;
    // Shared by the four lists, so an id names one listener whatever its kind and RemoveListener
    // needs no kind. Ids start at 1, which leaves -1 free to mean none.
    int nextId = 1;
    bool focused = true;
    bool quit = false;
};
// Never destroyed: listeners held by other statics may unregister during exit.
State& S() {
    static State* s = new State;
    return *s;
}

}  // namespace

int AddEventListener(EventListener fn) {
    int id = S().nextId++;
    S().events.emplace_back(id, std::move(fn));
    return id;
}

int AddFocusListener(FocusListener fn) {
    int id = S().nextId++;
    S().focus.emplace_back(id, std::move(fn));
    return id;
}

int AddQuitListener(QuitListener fn) {
    int id = S().nextId++;
    S().quitting.emplace_back(id, std::move(fn));
    return id;
}

int AddPadLostListener(PadLostListener fn) {
    int id = S().nextId++;
    S().padLost.emplace_back(id, std::move(fn));
    return id;
}

void NotifyPadLost() {
    for (std::size_t i = 0; i < S().padLost.size(); ++i) S().padLost[i].second();
}

// An id that is not registered matches nothing and changes nothing.
void RemoveListener(int id) {
    auto& l = S().padLost;
    l.erase(std::remove_if(l.begin(), l.end(), [id](auto& p) { return p.first == id; }), l.end());
    auto& q = S().quitting;
    q.erase(std::remove_if(q.begin(), q.end(), [id](auto& p) { return p.first == id; }), q.end());
    auto& e = S().events;
    e.erase(std::remove_if(e.begin(), e.end(), [id](auto& p) { return p.first == id; }), e.end());
    auto& f = S().focus;
    f.erase(std::remove_if(f.begin(), f.end(), [id](auto& p) { return p.first == id; }), f.end());
}

void DispatchEvent(const SDL_Event& e) {
    // By index: a listener may add another while we run.
    for (std::size_t i = 0; i < S().events.size(); ++i) S().events[i].second(e);
}

void NotifyFocus(bool focused) {
    if (S().focused == focused) return;
    // Stored before the listeners run, so focused() already gives them the new value.
    S().focused = focused;
    for (std::size_t i = 0; i < S().focus.size(); ++i) S().focus[i].second(focused);
}

bool focused() { return S().focused; }
void RequestQuit() {
    if (S().quit) return;
    // Set first, so a listener that asks to quit again returns at the check above instead of
    // starting another round.
    S().quit = true;
    for (std::size_t i = 0; i < S().quitting.size(); ++i) S().quitting[i].second();
}
bool quitRequested() { return S().quit; }
// Listeners stay registered, and the next RequestQuit tells them again.
void ClearQuit() { S().quit = false; }

}  // namespace eng::PlatformEvents
