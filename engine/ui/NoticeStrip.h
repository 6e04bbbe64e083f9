#pragma once
#include <string>

#include "engine/core/Component.h"

namespace eng {

class Scene;
class Text;

// A short line at the bottom of the screen over everything ("Pad connected"), gone after a
// few seconds of real time, paused or not. One per scene; a new line replaces the old.
class NoticeStrip : public Component {
public:
    static constexpr float kSeconds = 3;
    static constexpr int kSortingOrder = 96;  // over the focus highlight

    static NoticeStrip& Show(Scene& scene, const std::string& text);
    // The line shown now, or empty.
    static std::string Shown(const Scene& scene);

    void Update() override;

private:
    Text* text_ = nullptr;
    float left_ = 0;
};

}  // namespace eng
