#pragma once
#include <string>

#include "engine/core/Component.h"

namespace eng {
class GameObject;
class Image;
class Text;
}  // namespace eng

// The stage map (five stages of fifteen level buttons) and every scene change after the
// loading screen, with the loading background and its progress bar. One lives in the kingdom
// and one in every level scene.
//
// A stage panel's children are its level buttons in level order. Child 1 of a button is its
// lock cover, child 2 its star row, whose children 0..2 are the three stars.
class UILevelsManager : public eng::Component {
public:
    static constexpr int kStages = 5;
    static constexpr int kLevelsPerStage = 15;

    static UILevelsManager* Instance;

    ~UILevelsManager() override;
    void Awake() override;
    void Start() override;

    // The one way to another scene: a map level 1..75, or 0 for the kingdom. A level beyond
    // the profile's mapLevel is locked and ignored. The scene's advertisement is released first
    // (the interstitial in a level, the banner in the kingdom).
    void OnButtonLevelPressed(int level);
    // Shows the loading background and loads the scene, filling imgLoadBar.
    void LoadScene(int sceneIndex);
    // The menu opens the map: it shows the stage last looked at.
    void OpenLevels();
    void OnButtonPreviousStagePressed();
    void OnButtonNextStagePressed();
    // Shows one stage panel (1..5) with its locks and stars, the title and the covers over the
    // stage arrows that lead nowhere. Any other number shows no stage panel.
    void ShowStage(int stage);
    // Locks and stars of a stage panel's buttons from the profile.
    void ShowLevels(int stage, eng::GameObject* imgStage);

    // The lock test and the advertisement release that come before every scene change; false
    // when `level` is locked. Used by the fallback loader of scenes without a stage map.
    static bool PrepareLeaving(int level);

    eng::GameObject* imgLoadBG = nullptr;
    eng::Image* imgLoadBar = nullptr;
    eng::Text* txtStage = nullptr;
    eng::GameObject* btnPreviousDisable = nullptr;
    eng::GameObject* btnNextDisable = nullptr;
    eng::GameObject* imgStage1 = nullptr;
    eng::GameObject* imgStage2 = nullptr;
    eng::GameObject* imgStage3 = nullptr;
    eng::GameObject* imgStage4 = nullptr;
    eng::GameObject* imgStage5 = nullptr;
    int currentStage = 1;
    // The map's message panel: a locked level pressed says what opens it. None in a level.
    eng::GameObject* imgNotifyPanel = nullptr;
    eng::Text* txtNotify = nullptr;

    // What the message panel says when `level` is pressed with `mapLevel` the furthest open.
    static std::string LockedMessage(int level, int mapLevel);

    // imgStage1..5 by stage number; nullptr outside 1..5.
    eng::GameObject** StageField(int stage);
};
