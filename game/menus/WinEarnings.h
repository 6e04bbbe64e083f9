#pragma once
#include "engine/core/Component.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

// What the level brought in, shown under the win panel's stars: the coins picked up and the
// experience gained, counting up from zero when the panel opens. It lives on an object that
// stays shown all level, since it follows the experience through level-ups as it comes.
class WinEarnings : public eng::Component {
public:
    static constexpr float kCountSeconds = 1.5f;
    // The counters change this many times on their way up.
    static constexpr int kCountSteps = 24;

    void Start() override;
    void Update() override;

    int coinsEarned() const;
    int expEarned() const { return static_cast<int>(expGained_ + 0.5f); }

    // Scene content.
    eng::GameObject* panel = nullptr;  // the win panel
    eng::Text* txtCoins = nullptr;
    eng::Text* txtExp = nullptr;

private:
    void FollowExp();
    void Show(int step);

    int startCoins_ = 0;
    int lastLevel_ = 0;
    float lastExp_ = 0;
    float lastLevelExp_ = 0;
    float expGained_ = 0;
    bool counting_ = false;
    float countTime_ = 0;
    int shownStep_ = -1;
    int finalCoins_ = 0;
    int finalExp_ = 0;
};
