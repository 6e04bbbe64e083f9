#pragma once
#include "engine/core/Component.h"

namespace eng {
class GameObject;
}

// Which scene is being played (the kingdom or a map level) and how the level stands: the
// outcome flags that the castle, the knight and the wave sequencer report into, and the
// defeat report that saves the profile and brings up the lose panel.
//
// One sits in every playable scene, the kingdom included (with level 0).
class LevelManager : public eng::Component {
public:
    // `level` left at this value is taken from the scene's build index in Awake.
    static constexpr int kLevelFromScene = -1;
    static constexpr float kStartPanelSeconds = 3.0f;
    static constexpr float kLostPanelDelay = 3.0f;

    // The live manager; set in Awake.
    static LevelManager* Instance;

    // Scene 1 is the kingdom (0), scene N + 1 is map level N; the loading screen and
    // anything below it count as no battle either.
    static int LevelForBuildIndex(int buildIndex) { return buildIndex > 1 ? buildIndex - 1 : 0; }

    LevelManager();
    ~LevelManager() override;
    void Awake() override;
    // Clears the flags and takes the start panel down a few seconds later.
    void Start() override;

    // Scheduled by name ("DeactivateStartPanel").
    void DeactivateStartPanel();
    // Scheduled by name ("ShowLostPanel") after a defeat: the lose panel, the music muted
    // and the defeat sound.
    void ShowLostPanel();

    // Outcome reports.
    void SetIsWon() { isWon = true; }
    void SetCastleDead() { isCastleDead = true; }
    void SetKnightDead() { isKnightDead = true; }
    void SetIsUsedRevive() { isUsedRevive = true; }
    // The defeat: called by the castle or the knight right after setting its death flag.
    // The survivor is made safe first, so one loss never reports twice.
    void SetLose();

    bool GetIsWon() const { return isWon; }
    bool GetCastleDead() const { return isCastleDead; }
    bool GetKnightDead() const { return isKnightDead; }
    bool GetIsUsedRevive() const { return isUsedRevive; }

    // 0 in the kingdom, else the map level 1..75 this scene is.
    int level = kLevelFromScene;
    float levelDifficulty = 1.0f;
    // Optional: the panel shown while the level opens.
    eng::GameObject* startBackground = nullptr;
    // Optional: the lose panel.
    eng::GameObject* imgLose = nullptr;

private:
    bool isWon = false;
    bool isCastleDead = false;
    bool isKnightDead = false;
    bool isUsedRevive = false;
};
