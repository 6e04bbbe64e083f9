#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

// The trophy screen: per stage a normal trophy (every level of the stage has a star) and a
// hard one (every level has three). Nothing is stored; the screen is worked out from the
// profile's best stars each time it opens.
class TrophiesManager : public eng::Component {
public:
    static constexpr int kStages = 5;
    static constexpr int kLevelsPerStage = 15;

    static TrophiesManager* Instance;

    ~TrophiesManager() override;
    void Awake() override;

    // Called by the menu as the screen opens: covers the trophies not won and colours the
    // captions.
    void OpenTrophy();

    // Stage 1..5 over the 75 best star counts. A stage outside 1..5, or a record too short to
    // hold it, wins nothing.
    static bool IsStageNormalUnlocked(int stage, const std::vector<std::int32_t>& levelStars);
    static bool IsStageHardUnlocked(int stage, const std::vector<std::int32_t>& levelStars);

    // Overlays over the trophies not won yet, stage by stage, normal before hard.
    eng::GameObject* imgTrophy1NormalDisable = nullptr;
    eng::GameObject* imgTrophy1HardDisable = nullptr;
    eng::GameObject* imgTrophy2NormalDisable = nullptr;
    eng::GameObject* imgTrophy2HardDisable = nullptr;
    eng::GameObject* imgTrophy3NormalDisable = nullptr;
    eng::GameObject* imgTrophy3HardDisable = nullptr;
    eng::GameObject* imgTrophy4NormalDisable = nullptr;
    eng::GameObject* imgTrophy4HardDisable = nullptr;
    eng::GameObject* imgTrophy5NormalDisable = nullptr;
    eng::GameObject* imgTrophy5HardDisable = nullptr;
    // Their captions, in the same order.
    eng::Text* txtTrophy1Normal = nullptr;
    eng::Text* txtTrophy1Hard = nullptr;
    eng::Text* txtTrophy2Normal = nullptr;
    eng::Text* txtTrophy2Hard = nullptr;
    eng::Text* txtTrophy3Normal = nullptr;
    eng::Text* txtTrophy3Hard = nullptr;
    eng::Text* txtTrophy4Normal = nullptr;
    eng::Text* txtTrophy4Hard = nullptr;
    eng::Text* txtTrophy5Normal = nullptr;
    eng::Text* txtTrophy5Hard = nullptr;

    // Field access by stage 1..5 (builders and tests); nullptr outside.
    eng::GameObject** DisableField(int stage, bool hard);
    eng::Text** CaptionField(int stage, bool hard);
};
