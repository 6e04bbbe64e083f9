#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "game/bot/CampaignInvariants.h"
#include "game/bot/LevelBot.h"

namespace eng {
class Button;
class GameObject;
class Scene;
}  // namespace eng
struct CampaignPurchase;
class LevelManager;

// One battle of the campaign, as the report shows it.
struct CampaignAttempt {
    std::uint64_t seed = 0;
    int level = 0;
    int attempt = 0;       // 1 for the first try of the level
    std::string result;    // "won", "lost" or "timeout"
    std::string lostBy;    // "castle" or "knight" when lost
    double seconds = 0;    // game time from the level's start to its panel
    float castleLeft = 0;  // share of the castle's health left, 0..1
    int knightLevel = 0;
    int coinsBefore = 0, coinsAfter = 0;
    int stars = 0;
    bool revived = false;
    bool videoClosedEarly = false;    // a revive video closed before its end (it must not revive)
    std::vector<std::string> bought;  // in the kingdom, just before this battle
    int spent = 0;                    // on those purchases
    std::string ToJson() const;
};

// A broken rule, with enough to play it again.
struct CampaignFault {
    std::string rule;  // an invariant's name, or "stuck" / "button" for a screen that failed
    std::string detail;
    std::string scene;
    int level = 0;
    int attempt = 0;
    long frame = 0;
    std::uint64_t seed = 0;
    std::string ToLine() const;
    std::string ToJson() const;
};

struct CampaignResult {
    std::uint64_t seed = 0;
    std::string player = "expert";  // who played the battles
    int reactionMs = 0;             // the casual player's
    std::vector<CampaignAttempt> attempts;
    std::optional<CampaignFault> fault;  // what stopped the campaign
    std::vector<CampaignFault> passed;   // known faults it went past (the first per rule and level)
    std::string stop;                    // "done", "max-attempts", "fault"
    int levelsWon = 0;
    int coins = 0;  // at the end
    int earned = 0, spent = 0;
    double gameSeconds = 0;
    double wallSeconds = 0;
    long frames = 0;
    std::uint64_t stateHash = 0;  // the attempts and the final save
    std::string SummaryJson() const;
};

// The whole game played as a player would, in this process, from the loading screen: the
// kingdom's road and buildings, the shops' own buttons, the stage map, each level with the
// level bot, and the panels' buttons back. It only presses on-screen widgets (scripted
// input); it reads the profile and the widgets to decide. A press that does nothing, a screen
// that cannot be left or a broken invariant stops it with a fault.
//
//   Campaign c({.seed = 3, .untilLevel = 5});
//   CampaignResult r = c.Run();
class Campaign {
public:
    struct Options {
        std::uint64_t seed = 1;
        // The save played and updated; empty: a new player's, in a temporary directory.
        std::string dataDir;
        int maxAttempts = 10;  // per level, before the campaign gives up
        int untilLevel = 75;
        bool ads = false;             // network on: revive videos and coin offers are taken
        bool shop = true;             // false: a player who never buys anything
        PlayerModel player = {};      // who plays the battles
        float maxLevelSeconds = 900;  // game seconds before a battle is called off
        // Invariant rules not to stop at (a known fault): noted once per level, then not checked
        // for the rest of the scene.
        std::vector<std::string> goPast;
        CampaignInvariants::AllocationCount allocations = nullptr;
        std::function<void(const CampaignAttempt&)> onAttempt;
        // Runs after every frame, before the rules are checked: lets a test break the game.
        std::function<void()> afterFrame;
    };

    explicit Campaign(Options options);
    ~Campaign();
    Campaign(const Campaign&) = delete;
    Campaign& operator=(const Campaign&) = delete;

    CampaignResult Run();

private:
    struct Stop {
        CampaignFault fault;
    };

    // Frames: every one goes through Frame, which checks the rules.
    void Frame();
    void Frames(int n);
    void WaitFor(const std::function<bool()>& done, float seconds, const std::string& what);
    [[noreturn]] void Fail(const std::string& rule, const std::string& detail);
    std::string SceneName() const;

    // Pressing: the widget must be on screen and take the touch.
    void Tap(eng::GameObject& widget);
    void TapNamed(eng::GameObject& parent, const char* child);
    eng::GameObject& Find(const std::string& name);
    eng::GameObject& Child(eng::GameObject& parent, const std::string& name);

    // The kingdom (CampaignScreens.cpp).
    void WaitForKingdom();
    void WalkTo(const std::string& place);
    void OpenPlace(const std::string& place);
    void ClosePlace();
    void Shop();
    bool Buy(const CampaignPurchase& p);
    void ChooseLevel(int level);
    void WatchOfferedCoins();
    void CloseAdPanel(bool rewarded);
    // Closes the revive video at a drawn moment before its end; the level must stay lost.
    // False when the video ran to its reward first (then it was watched through).
    bool CloseVideoEarly(LevelManager& lm);

    // A level (Campaign.cpp).
    CampaignAttempt PlayLevel(int level, int attempt);
    void LeaveLevel(const CampaignAttempt& a);

    Options options_;
    std::string tempDir_;
    std::string dataDir_;
    CampaignInvariants invariants_;
    eng::Scene* scene_ = nullptr;
    std::uint64_t sceneLoads_ = 0;
    long frame_ = 0;
    int level_ = 0;
    int attempt_ = 0;
    std::string openPlace_;
    std::unique_ptr<LevelBot> bot_;
    std::vector<std::string> bought_;
    int spent_ = 0;
    CampaignResult result_;
    std::mt19937_64 closeDraws_;
};
