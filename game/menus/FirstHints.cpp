/*
 * Start looks up which hints the player has already seen and prepares every text for each device.
 * From then on Update does one of three things a frame: it runs the hint on screen, counts down
 * the gap after one, or searches for the next that applies. Show and Finish move between these
 * states through current, which is out of range while no hint is up. Finished hints are only
 * flagged during play; OnDestroy passes them to HintBook.
 */
#include "game/menus/FirstHints.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/InputDevice.h"
#include "engine/ui/Text.h"
#include "game/services/BindingLabels.h"
#include "game/services/HintBook.h"

namespace {

// showing() returns a reference, so its empty answer needs a string that outlives the call.
const std::string kNone;

}  // namespace

// Copies withKeys and swaps each {Binding} for its label: if Attack is on J, "Press {Attack} to
// strike" becomes "Press J to strike". A '{' with no '}' after it is copied as it stands.
std::string FirstHints::Fill(const std::string& withKeys, const std::string& withTouch, int device) {
    const auto d = static_cast<eng::InputDevice>(device);
    if (d == eng::InputDevice::Touch) return withTouch;
    std::string out;
    for (std::size_t i = 0; i < withKeys.size(); ++i) {
        const std::size_t close = withKeys[i] == '{' ? withKeys.find('}', i) : std::string::npos;
        if (close == std::string::npos) {
            out += withKeys[i];
            continue;
        }
        const std::string label = BindingLabels::For(withKeys.substr(i + 1, close - i - 1), d);
        // A binding with nothing on this device: say it the touch way rather than print a hole.
        if (label.empty()) return withTouch;
        out += label;
        // The loop's own ++i then steps past the closing brace.
        i = close;
    }
    return out;
}

void FirstHints::Start() {
    // Both lists take their size from hints here, so hints must be filled before Start and not
    // grow afterwards.
    seen.assign(hints.size(), false);
    done.assign(hints.size(), false);
    for (int d = 0; d < 3; ++d) texts[d].clear();
    for (std::size_t i = 0; i < hints.size(); ++i) {
        seen[i] = HintBook::Seen(hints[i].name);
        // The index d is the value of eng::InputDevice; Show and Update pick texts by the same
        // number.
        for (int d = 0; d < 3; ++d) texts[d].push_back(Fill(hints[i].withKeys, hints[i].withTouch, d));
    }
    deviceChanges = eng::InputDeviceChanges();
    if (bubble) bubble->SetActive(false);
    // The text keeps the room of the longest hint, so showing one later allocates nothing.
    if (text) {
        std::size_t longest = 0;
        for (const auto& byDevice : texts)
            for (const std::string& t : byDevice) longest = std::max(longest, t.size());
        text->SetText(std::string(longest, ' '));
        text->SetText("");
    }
}

const std::string& FirstHints::showing() const {
    return current < hints.size() ? hints[current].name : kNone;
}

void FirstHints::Show(std::size_t i) {
    current = i;
    shownFor = 0;
    if (text) text->SetText(texts[static_cast<int>(eng::LastInputDevice())][i]);
    if (bubble) bubble->SetActive(true);
}

// Needs current to be a valid index. Setting it to the largest size_t afterwards makes every
// current < hints.size() test fail, which is how the class says that nothing is showing.
void FirstHints::Finish() {
    seen[current] = true;
    done[current] = true;
    current = static_cast<std::size_t>(-1);
    gap = kGapSeconds;
    if (bubble) bubble->SetActive(false);
}

void FirstHints::OnDestroy() {
    // If the component goes before Start ran, done is empty and nothing is written.
    for (std::size_t i = 0; i < done.size() && i < hints.size(); ++i)
        if (done[i]) HintBook::MarkSeen(hints[i].name);
}

void FirstHints::Update() {
    // Game time: a paused game holds the hint where it is, hidden under the pause panel.
    if (eng::Time::paused()) {
        if (bubble && bubble->activeSelf()) bubble->SetActive(false);
        deviceChanges = eng::InputDeviceChanges();
        return;
    }
    const float dt = eng::Time::deltaTime();
    if (current < hints.size()) {
        if (bubble && !bubble->activeSelf()) bubble->SetActive(true);
        shownFor += dt;
        if (eng::InputDeviceChanges() != deviceChanges && text)
            text->SetText(texts[static_cast<int>(eng::LastInputDevice())][current]);
        deviceChanges = eng::InputDeviceChanges();
        // A hint without a done test leaves only when its time is up.
        if ((hints[current].done && hints[current].done()) || shownFor >= kMaxSeconds) Finish();
        return;
    }
    // With no hint up, device changes need no work: Show picks the text for the device in use at
    // that moment.
    deviceChanges = eng::InputDeviceChanges();
    if (gap > 0) {
        gap -= dt;
        return;
    }
    // The first hint in list order that fits wins. One without an applies test is never chosen.
    for (std::size_t i = 0; i < hints.size(); ++i) {
        if (seen[i] || !hints[i].applies || !hints[i].applies()) continue;
        // Done before it was ever needed: nothing to teach.
        if (hints[i].done && hints[i].done()) {
            current = i;
            Finish();
            // Nothing was on screen, so no pause is needed: the search goes on in the next frame.
            gap = 0;
            return;
        }
        // Nothing to say on this device: no empty bubble.
        if (texts[static_cast<int>(eng::LastInputDevice())][i].empty()) continue;
        Show(i);
        return;
    }
}
