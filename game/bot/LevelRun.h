#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/bot/LevelBot.h"
#include "game/replay/ReplayFile.h"

namespace eng {
class Scene;
class TestScene;
struct NetworkInterface;
}  // namespace eng

// One map level played headless from start to its win or lose panel (or a time cap): the
// scenario shared by the play verb, the bot's tests and the level benchmarks.
//
//   LevelRun run({.level = 5});
//   LevelRun::Outcome o = run.Play();
class LevelRun {
public:
    enum class Profile {
        New,    // a new player's defaults
        Stage,  // grown with the level number (StageProfile)
        Saved,  // whatever save the data directory holds
        Owned,  // what campaign players own there (StageProfile::Owned)
    };
    struct Options {
        int level = 1;
        bool bot = true;
        PlayerModel player = {};  // who the bot plays as
        std::uint64_t seed = 1;
        Profile profile = Profile::Stage;
        // Stage: the map level the profile is grown for; 0 takes `level`.
        int stageLevel = 0;
        // Saved: the directory whose save is played (and updated, as a real game would). New and
        // Stage write their profile to a fresh temporary directory, removed afterwards, so
        // nobody's save is overwritten.
        std::string dataDir = {};
        // Game seconds before the run is called off.
        float maxSeconds = 900;
        // A line a second on stderr: knight, castle and the foes on the field.
        bool trace = false;
        // Notes every button event, for TakeReplay.
        bool record = false;
        // Plays this recording back instead: its level, seed, record and time cap, its button
        // events in place of the bot's, and it ends where the recording ended.
        const ReplayFile* replay = nullptr;
    };
    struct Outcome {
        int level = 0;
        std::string result;  // "won", "lost" or "timeout"
        std::string lostBy;  // "castle" or "knight" when lost
        float seconds = 0;   // game time played
        int frames = 0;
        float castleHealth = 0, castleStartHealth = 0;
        float knightHealth = 0, knightStartHealth = 0;
        int knightLevel = 0;
        int wavesBeaten = 0, totalWaves = 0;
        int coins = 0;  // earned during the level
        int stars = 0;  // won only
        std::uint64_t stateHash = 0;
        std::string error;  // the level file did not load, or the data directory is unusable
        // Whether the level's saves reached the disk; unset when the level did not save.
        std::optional<bool> saved;
        std::string saveError;
        // The level played a profile of its own that is gone with the run: nothing was kept.
        bool throwaway = false;
        bool won() const { return result == "won"; }
        std::string ToJson() const;
    };

    explicit LevelRun(Options options);
    ~LevelRun();
    LevelRun(const LevelRun&) = delete;
    LevelRun& operator=(const LevelRun&) = delete;

    // One frame: the bot's presses, then the engine frame.
    void Step();
    // Whether the win or lose panel is up, or the time cap is reached.
    bool Finished() const;
    // Runs to the end and reports it.
    Outcome Play();
    // How things stand now.
    Outcome Current() const;
    // Hash of the field: knight, castle, every enemy's place and health, coins and waves.
    std::uint64_t StateHash() const;
    // How the running level scene stands, `frames` frames after it was built with a profile
    // holding `startCoins`.
    static Outcome Describe(int level, int frames, int startCoins);
    // With `record`: stops recording and hands over the level as played so far.
    ReplayFile TakeReplay();

    eng::Scene& scene() const;
    // What the bot takes for the field now; null without a bot.
    const std::vector<LevelBot::Foe>* foes() const;
    const Options& options() const { return options_; }

private:
    void Trace() const;

    Options options_;
    std::string tempDir_;
    std::string error_;
    std::unique_ptr<eng::TestScene> test_;
    std::unique_ptr<LevelBot> bot_;
    int frames_ = 0;
    int startCoins_ = 0;
    std::vector<std::uint8_t> startRecord_;  // the save's bytes at the start (recording)
    bool network_ = false;                   // the machine's network at the start (recording)
    // Replaying with the recorded network: the interface source to put back afterwards.
    std::unique_ptr<std::function<std::vector<eng::NetworkInterface>()>> previousNetwork_;
};
