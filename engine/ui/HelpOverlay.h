#pragma once
#include <span>
#include <string>

#include "engine/core/Component.h"

namespace eng {

class GameObject;
class Scene;

// One row of the controls list: what it does and the keys and pad buttons that do it.
struct HelpLine {
    std::string action;
    std::string keys;
};

// The in-game list of controls: a dimmed full-screen panel over everything, on a canvas of
// its own. It swallows touches while shown and closes when tapped.
class HelpOverlay : public Component {
public:
    // Builds the overlay (hidden) in `scene`; its root carries this component.
    static HelpOverlay& Build(Scene& scene, std::span<const HelpLine> lines);
    // Shows the overlay if hidden, hides it if shown; builds it from `lines` on first use.
    static void Toggle(Scene& scene, std::span<const HelpLine> lines);
    static bool IsShown(const Scene& scene);
    // The keys of the replay window.
    static std::span<const HelpLine> ReplayLines();

    void Show();
    void Hide();
    bool shown() const;
};

}  // namespace eng
