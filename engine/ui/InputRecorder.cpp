/*
 * Records the input events the UI takes, and plays such a recording back in their place. Both
 * directions share one tape, which is off, recording or playing, and each Start throws away what
 * was on it. OnInputTaken gets each batch of events: while recording, Note stores what belongs to
 * the game and leaves the batch alone; while playing, Feed replaces the batch. Frames count from
 * Start, and positions, bindings and widgets are stored as fractions, names and list positions,
 * not as this run's pixels, ids and pointers.
 */
#include "engine/ui/InputRecorder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/time/Time.h"
#include "engine/ui/HelpOverlay.h"
#include "engine/ui/Selectable.h"

namespace eng {

namespace {

using Type = InputEvent::Type;
bool HasPosition(Type t) { return t == Type::PointerDown || t == Type::PointerMove || t == Type::PointerUp; }
bool IsPointer(Type t) { return HasPosition(t) || t == Type::PointerCancel; }
bool IsBinding(Type t) { return t == Type::BindingDown || t == Type::BindingUp; }

// Stores a position as a share of the output size, so it can be played at another size: x 960 of
// 1920 becomes 32768, which reads back as about 640.01 at a width of 1280. Positions outside the
// output are pulled to its edge.
std::uint16_t ToFraction(float pixels, int size) {
    if (size <= 0) return 0;
    const float f = std::clamp(pixels / static_cast<float>(size), 0.0f, 1.0f);
    return static_cast<std::uint16_t>(std::lround(f * 65535.0f));
}
float FromFraction(std::uint16_t f, int size) {
    return static_cast<float>(f) / 65535.0f * static_cast<float>(size);
}

// Pointers and bindings pressed while the help overlay covered the game: the overlay took
// them, so the recording leaves them out up to their release.
struct Swallowed {
    PointerKind kind;
    std::int64_t id;
};

struct Tape {
    enum class Mode { Off, Record, Play } mode = Mode::Off;
    std::uint64_t baseFrame = 0;
    InputRecording recording;
    std::size_t next = 0;  // playing: the first event not yet delivered
    std::vector<Swallowed> swallowedPointers;
    std::vector<int> swallowedBindings;  // one entry per press
};

// Removes one entry and tells whether there was one, so a release uses up the press that was
// swallowed.
bool TakeSwallowed(Tape& t, PointerKind kind, std::int64_t id) {
    auto& v = t.swallowedPointers;
    const auto it =
        std::find_if(v.begin(), v.end(), [&](const Swallowed& s) { return s.kind == kind && s.id == id; });
    if (it == v.end()) return false;
    v.erase(it);
    return true;
}

bool IsSwallowed(const Tape& t, PointerKind kind, std::int64_t id) {
    const auto& v = t.swallowedPointers;
    return std::any_of(v.begin(), v.end(), [&](const Swallowed& s) { return s.kind == kind && s.id == id; });
}

bool HelpCovers() {
    const Scene* s = Engine::scene();
    return s && HelpOverlay::IsShown(*s);
}
Tape& TheTape() {
    static Tape t;
    return t;
}

// The index is a position among the live widgets, so playback finds the same widget only if the
// same ones are live in the same order.
std::int32_t WidgetIndex(const Selectable* w) {
    const auto& live = detail::LiveSelectables();
    const auto it = std::find(live.begin(), live.end(), w);
    return it == live.end() ? -1 : static_cast<std::int32_t>(it - live.begin());
}

// Binding ids depend on the order in which this run interned the names, so the recording keeps its
// own list of names and the event holds an index into it.
std::int32_t BindingIndex(InputRecording& r, int bindingId) {
    const std::string& name = BindingNames::Name(bindingId);
    for (std::size_t i = 0; i < r.bindings.size(); ++i)
        if (r.bindings[i] == name) return static_cast<std::int32_t>(i);
    r.bindings.push_back(name);
    return static_cast<std::int32_t>(r.bindings.size()) - 1;
}

void Push(Tape& t, const InputEvent& e, std::uint32_t frame, int w, int h) {
    InputRecording::Event r;
    r.frame = frame;
    r.type = e.type;
    r.kind = e.kind;
    if (IsPointer(e.type)) r.pointerId = e.pointerId;
    if (HasPosition(e.type)) r.x = ToFraction(e.position.x, w), r.y = ToFraction(e.position.y, h);
    if (IsBinding(e.type)) r.index = BindingIndex(t.recording, e.binding);
    if (!IsPointer(e.type) && !IsBinding(e.type)) {
        r.index = WidgetIndex(e.widget);
        if (r.index < 0) return;  // gone before the UI saw it: it pressed nothing
    }
    t.recording.events.push_back(r);
}

// The help overlay is the player's own business and is not replayed, so what it took is
// left out, and a release it kept from clicking is noted as a let-go.
void Note(Tape& t, const std::vector<InputEvent>& events, int w, int h) {
    if (events.empty()) return;
    const auto frame = static_cast<std::uint32_t>(Time::frameCount() - t.baseFrame);
    // Read once for the batch. The loop clears it when a swallowed tap ends, so later events in
    // the same batch count as the game's.
    bool covered = HelpCovers();
    using T = InputEvent::Type;
    for (const InputEvent& e : events) {
        switch (e.type) {
            case T::PointerDown:
                if (covered) {
                    t.swallowedPointers.push_back({e.kind, e.pointerId});
                    continue;
                }
                break;
            case T::PointerMove:
                // A move leaves the entry in place, since the pointer stays swallowed until its
                // release.
                if (IsSwallowed(t, e.kind, e.pointerId)) continue;
                break;
            case T::PointerUp:
                if (TakeSwallowed(t, e.kind, e.pointerId)) {
                    covered = false;  // a tap on the overlay closes it
                    continue;
                }
                // The press of this pointer was not swallowed, but its release falls on the
                // overlay. A cancel stores no position, so a move goes first to keep where the
                // pointer was let go.
                if (covered) {
                    InputEvent move = e;
                    move.type = T::PointerMove;
                    Push(t, move, frame, w, h);
                    InputEvent cancel = e;
                    cancel.type = T::PointerCancel;
                    Push(t, cancel, frame, w, h);
                    continue;
                }
                break;
            case T::PointerCancel:
                // Letting go of everything ends the swallowed presses too, and the event is still
                // recorded so that playback lets go as well.
                if (e.pointerId == kAllPointers) {
                    t.swallowedPointers.clear();
                    t.swallowedBindings.clear();
                } else if (TakeSwallowed(t, e.kind, e.pointerId)) {
                    continue;
                }
                break;
            case T::BindingDown:
                if (covered) {
                    t.swallowedBindings.push_back(e.binding);
                    continue;
                }
                break;
            case T::BindingUp: {
                auto& v = t.swallowedBindings;
                // Two swallowed presses of one binding need two releases, so only the first match
                // is removed.
                if (const auto it = std::find(v.begin(), v.end(), e.binding); it != v.end()) {
                    v.erase(it);
                    continue;
                }
                break;
            }
            // Widget events are recorded even while the overlay is up.
            default:
                break;
        }
        Push(t, e, frame, w, h);
    }
}

// Drops the live events and delivers those recorded for this frame: an event noted 12 frames after
// recording began comes back 12 frames after playback began.
void Feed(Tape& t, std::vector<InputEvent>& events, int w, int h) {
    events.clear();
    const auto frame = static_cast<std::uint32_t>(Time::frameCount() - t.baseFrame);
    const auto& recorded = t.recording.events;
    // Frames the recording skipped (it cannot, but a hand-made file may) are let go of.
    while (t.next < recorded.size() && recorded[t.next].frame < frame) ++t.next;
    const auto& live = detail::LiveSelectables();
    for (; t.next < recorded.size() && recorded[t.next].frame == frame; ++t.next) {
        const InputRecording::Event& r = recorded[t.next];
        InputEvent e;
        e.type = r.type;
        e.kind = r.kind;
        e.pointerId = r.pointerId;
        e.position = {FromFraction(r.x, w), FromFraction(r.y, h)};
        if (IsBinding(r.type)) {
            // Interning turns the stored name into the id it has in this run.
            e.binding = BindingNames::Intern(t.recording.bindings[static_cast<std::size_t>(r.index)]);
        } else if (!IsPointer(r.type)) {
            // With no live widget at that position the event is left out, and the rest of the
            // frame still plays.
            if (r.index < 0 || static_cast<std::size_t>(r.index) >= live.size()) continue;
            e.widget = live[static_cast<std::size_t>(r.index)];
        }
        events.push_back(e);
    }
}

}  // namespace

void InputRecorder::Start() {
    Tape& t = TheTape();
    t = Tape{};
    t.mode = Tape::Mode::Record;
    t.baseFrame = Time::frameCount();
    t.recording.events.reserve(kReserveEvents);
    t.swallowedPointers.reserve(16);
    t.swallowedBindings.reserve(16);
}

// Gives back an empty recording unless one was being made. The tape is reset in both cases, which
// also ends a playback.
InputRecording InputRecorder::Stop() {
    Tape& t = TheTape();
    InputRecording r = t.mode == Tape::Mode::Record ? std::move(t.recording) : InputRecording{};
    t = Tape{};
    return r;
}

bool InputRecorder::recording() { return TheTape().mode == Tape::Mode::Record; }

void InputPlayer::Start(InputRecording recording) {
    Tape& t = TheTape();
    t = Tape{};
    t.mode = Tape::Mode::Play;
    t.baseFrame = Time::frameCount();
    t.recording = std::move(recording);
}

void InputPlayer::Stop() { TheTape() = Tape{}; }

bool InputPlayer::playing() { return TheTape().mode == Tape::Mode::Play; }

std::uint32_t InputPlayer::frame() {
    const Tape& t = TheTape();
    return t.mode == Tape::Mode::Play ? static_cast<std::uint32_t>(Time::frameCount() - t.baseFrame) : 0;
}

// Also true when nothing is playing. Reaching the end does not stop playback: live input is still
// dropped, with nothing in its place, until Stop.
bool InputPlayer::exhausted() {
    const Tape& t = TheTape();
    return t.mode != Tape::Mode::Play || t.next >= t.recording.events.size();
}

void detail::OnInputTaken(std::vector<InputEvent>& events, int outputWidth, int outputHeight) {
    Tape& t = TheTape();
    if (t.mode == Tape::Mode::Record)
        Note(t, events, outputWidth, outputHeight);
    else if (t.mode == Tape::Mode::Play)
        Feed(t, events, outputWidth, outputHeight);
}

}  // namespace eng
