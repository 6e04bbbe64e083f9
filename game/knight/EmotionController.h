#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/time/Scheduler.h"

namespace eng {
class GameObject;
}

// The mood icons over the knight. Its children are the icons, named by mood ("Laugh", "Smile",
// "Anxious", "Worry"); a mood shows for a while after a beaten wave. The skull of a fallen
// knight (deadEmotion) rises from where he fell and stays.
class EmotionController : public eng::Component {
public:
    static EmotionController* Instance;
    // Seconds of game time a mood stays up.
    static constexpr float kEmotionSeconds = 7;
    // Height the skull starts rising from.
    static constexpr float kDeadEmotionY = -2.1325f;

    ~EmotionController() override;
    void Awake() override;

    // Shows the child named `name` and hides it again kEmotionSeconds later. Showing a mood
    // again while it is up starts a second countdown; the first to end hides it. An unknown
    // mood shows nothing.
    void ShowEmotion(std::string_view name);
    // The skull at the fallen knight's x, whatever his height.
    void ShowDeadEmotion(float posX);
    // Waits `duration` seconds of game time, then hides the child named `name`.
    eng::Routine HideEmotion(std::string name, float duration);

    eng::GameObject* deadEmotion = nullptr;
};
