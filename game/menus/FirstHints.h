#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

// First-time hints over the HUD: each says how to do one thing, naming the key or pad button
// of the device used last, comes when it applies and goes once it is done (or after a long
// while of play), and is never shown again to this player (HintBook). While the game is paused
// the hint waits, out of sight. They only read the scene.
class FirstHints : public eng::Component {
public:
    // A hint on screen goes by itself after this long of play, done or not: long enough that a
    // player who stands and reads still sees each one.
    static constexpr float kMaxSeconds = 90.0f;
    // A pause between one hint and the next, so they do not read as one.
    static constexpr float kGapSeconds = 1.0f;

    struct Hint {
        std::string name;  // its key in the hint file
        // With {Binding} for the key or pad button of that binding ("Press {Attack} to strike").
        std::string withKeys;
        std::string withTouch;
        std::function<bool()> applies;
        std::function<bool()> done;
    };

    // Scene content.
    eng::GameObject* bubble = nullptr;
    eng::Text* text = nullptr;
    std::vector<Hint> hints;  // in the order they may come

    void Start() override;
    void Update() override;
    // The hints done here go into the hint file as the scene closes: writing a file mid-battle
    // would cost the frame its allocations.
    void OnDestroy() override;

    // The hint on screen, or empty.
    const std::string& showing() const;

    // The text of a hint for a device: {Binding} filled in.
    static std::string Fill(const std::string& withKeys, const std::string& withTouch, int device);

private:
    void Show(std::size_t i);
    void Finish();

    std::vector<bool> seen;
    std::vector<bool> done;             // finished in this scene, not yet in the book
    std::vector<std::string> texts[3];  // by device
    std::size_t current = static_cast<std::size_t>(-1);
    float shownFor = 0;
    float gap = 0;
    std::uint32_t deviceChanges = 0;
};
