#pragma once
#include <array>

#include "engine/core/Component.h"

namespace eng {
class CanvasGroup;
class GameObject;
class Routine;
class Text;
}  // namespace eng

// Which scene is being played (the kingdom or a map level) and how the level stands: the
// outcome flags that the castle, the knight and the wave sequencer report into, the defeat
// report, and the end of a level: the win panel with its stars, the lose panel with its one
// revive by rewarded video, and the pause, resume and exit buttons.
//
// One sits in every playable scene, the kingdom included (with level 0).
//
// The class is split by concern:
//   LevelManager.cpp         level number, flags, start panel, the defeat report
//   LevelManagerOutcome.cpp  win and lose panels, revive, pause and exit, and the holds on
//                            play while a full-screen ad is up or the window is away
class LevelManager : public eng::Component {
public:
    // `level` left at this value is taken from the scene's build index in Awake.
    static constexpr int kLevelFromScene = -1;
    static constexpr float kStartPanelSeconds = 3.0f;
    static constexpr float kLostPanelDelay = 3.0f;
    static constexpr float kLoseButtonsDelay = 2.5f;
    static constexpr float kStarsDelay = 1.5f;
    static constexpr float kInterstitialDelay = 6.0f;
    static constexpr float kWinButtonsDelay = 7.25f;

    // The live manager; set in Awake.
    static LevelManager* Instance;

    // Scene 1 is the kingdom (0), scene N + 1 is map level N; the loading screen and
    // anything below it count as no battle either.
    static int LevelForBuildIndex(int buildIndex) { return buildIndex > 1 ? buildIndex - 1 : 0; }
    // The live scene's map level; 0 (no battle) in the kingdom or where no level manager is.
    static int Current() { return Instance ? Instance->level : 0; }
    static bool InBattle() { return Current() != 0; }
    // The live level's difficulty factor, which scales the enemies, the tower, their weapons
    // and the coin supply; 1 where no level manager is.
    static float Difficulty() { return Instance ? Instance->levelDifficulty : 1.0f; }

    LevelManager();
    ~LevelManager() override;
    // Also starts listening to the window's focus: a level pauses when it is lost.
    void Awake() override;
    // Clears the flags and takes the start panel down a few seconds later.
    void Start() override;
    // Holds a level still while a full-screen ad covers it.
    void Update() override;

    // Scheduled by name ("DeactivateStartPanel").
    void DeactivateStartPanel();

    // Outcome reports.
    void SetIsWon();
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
    // The level's end (won or lost) has been written to the save: a gain after it, such as a
    // kill in the same frame, must be written again or it is lost with the level.
    bool IsEndSaved() const { return endSaved; }

    // ---- End of the level ----
    // 1 to 3 stars by the share of its health the castle has left.
    int GetLevelStars() const;
    // The victory: opens the next map level, keeps the best stars, saves, shows the panel,
    // and brings the stars, the interstitial and the buttons in over the next seconds.
    // Does nothing while the castle or the knight is down.
    void ShowWinPanel();
    // Timed sequence: after `delayTime` seconds the win panel's stars display shows
    // `totalStars` stars.
    eng::Routine ShowStars(int totalStars, float delayTime);
    // Scheduled by name. No interstitial after a level that needed the revive.
    void ShowInterstitialAd();
    void ShowWinButtons();
    // Scheduled by name ("ShowLostPanel") after a defeat: the lose panel, the music muted
    // and the defeat sound; its buttons follow.
    void ShowLostPanel();
    // Scheduled by name: the revive offer when the network was there and the revive unused,
    // else only the way back to the kingdom.
    void ShowLoseButtons();
    // The rewarded video was watched to its reward: the fallen one stands up again, both are
    // shielded for a while, and the level goes on (or is won at once if no wave is left).
    void CompleteWatchingVideoReward();
    // The video was closed; before its reward that takes the offer away.
    void CloseVideoRewardAd();
    // The lose panel's line on who fell, shown where the offer would be.
    void ShowLostBy(bool on);

    // ---- Buttons (bound in the scene) ----
    // Stops game time; ignored once the level is won.
    void OnButtonPausePressed();
    // Game time runs again; in the kingdom the profile is saved too (the volumes set while
    // paused).
    void OnButtonResumePressed();
    // Back to the kingdom.
    void OnButtonExitPressed();
    // Ends the game, saving first as closing the window does (OnQuit).
    void OnButtonQuitPressed();
    // The game is about to end: the kingdom saves the profile (the volumes set while paused),
    // a level keeps its volumes only, since a battle is saved at its end.
    void OnQuit();
    // Starts the rewarded video of the revive offer.
    void OnButtonWatchAdPressed();

    // ---- Holds on play ----
    // In a map level: game time stops and the controls take no touches while an interstitial
    // or the rewarded video is on the screen, and both come back when it closes (unless the
    // pause panel is up). So a revive granted under the video shields from the moment play
    // goes on, not from the reward.
    void FollowAdScreen();
    bool IsHeldForAd() const { return heldForAd; }
    // The window lost focus: a map level pauses as its pause button would.
    void OnFocusChanged(bool focused);

    // 0 in the kingdom, else the map level 1..75 this scene is.
    int level = kLevelFromScene;
    float levelDifficulty = 1.0f;
    // Panels, shown and hidden by activation; any left unset is skipped.
    eng::GameObject* startBackground = nullptr;  // shown while the level opens
    eng::GameObject* uiBackground = nullptr;     // the in-game controls
    eng::GameObject* pauseBackground = nullptr;
    eng::GameObject* imgWin = nullptr;
    eng::GameObject* btnToKingDom = nullptr;  // win panel
    eng::GameObject* btnRetry = nullptr;      // win panel
    eng::GameObject* btnNext = nullptr;       // win panel: the next map level (none after the last)
    eng::GameObject* imgLose = nullptr;
    eng::GameObject* imgWatchAd = nullptr;  // lose panel: the revive offer
    eng::GameObject* btnWatchAd = nullptr;
    eng::GameObject* btnToKingDomUpper = nullptr;  // alone, when there is no offer
    eng::GameObject* btnToKingDomLower = nullptr;  // beside the offer
    // The same level again from its start, beside each of the two ways home.
    eng::GameObject* btnRetryUpper = nullptr;
    eng::GameObject* btnRetryLower = nullptr;
    eng::Text* txtLostBy = nullptr;  // lose panel without an offer: who fell
    // The canvases that take no touches while an ad is up (the controls, the panels); unset
    // ones are skipped.
    std::array<eng::CanvasGroup*, 2> inputUnderAds{};
    // Set by the scene's builder (LevelLinks), so the level needs nothing of the menus: the
    // win panel's stars display, and the level selection's way to another scene (0: the
    // kingdom). Unset (debug builds stop there), the stars show nothing and the exit button stays.
    void (*showStars)(int totalStars) = nullptr;
    void (*goToLevel)(int level) = nullptr;
    // The knight's side of the outcome, set by the scene's builder (LevelLinks) so the level
    // needs nothing of the knight. A scene without a knight skips them; unset ones stop debug
    // builds and are skipped in release.
    struct KnightHooks {
        void (*makeUnhurtable)() = nullptr;  // the castle fell: the loss is already decided
        void (*stopWalking)() = nullptr;     // the win panel: the move buttons let go
        void (*standUp)() = nullptr;         // the revive of a knight who died
        void (*shield)() = nullptr;          // a few seconds of protection after a revive
    };
    KnightHooks knight;
    // The castle's and the waves' side, set the same way, so the level manager only hears
    // their reports and includes neither of them.
    struct CastleHooks {
        // What is left of its start health (0 without a castle or health to start with).
        float (*healthShare)() = nullptr;
        void (*revive)() = nullptr;
        // Shielded for a few seconds after a revive, or without an end after the knight's death.
        void (*shield)(bool forAWhile) = nullptr;
    };
    CastleHooks castle;
    bool (*allWagesBeaten)() = nullptr;

private:
    // Whether a hook is set. An unset one is a builder that skipped LevelLinks: debug builds
    // stop on it, naming the hook; release builds skip it.
    template <class Hook>
    static bool Linked(Hook hook, const char* name) {
        if (hook) return true;
        HookUnset(name);
        return false;
    }
    static void HookUnset(const char* name);

    bool isWon = false;
    bool isCastleDead = false;
    bool isKnightDead = false;
    bool isUsedRevive = false;
    bool endSaved = false;
    bool heldForAd = false;
    int focusListener = -1;
    int quitListener = -1;
    int padListener = -1;  // the pad in use unplugged: paused as on losing focus
};
