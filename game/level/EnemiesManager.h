#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace eng {
class GameObject;
class Routine;
class Text;
}  // namespace eng

// The wave sequencer of a level. Its object's children are the waves (each with a
// WageManager, hidden until its turn); it brings them on one after another behind a banner,
// sends the supply pig after chosen waves and declares the level won when the last wave
// falls while the castle and the knight stand.
class EnemiesManager : public eng::Component {
public:
    static constexpr float kFirstWageDelay = 2.8f;
    static constexpr float kNextWageDelay = 7.0f;
    static constexpr float kCompleteLevelDelay = 6.0f;

    // What the level's data says about an enemy of a wave. Only the length of `wages` is read
    // here; the records let the level builder keep the scene and its data side by side.
    struct Enemy {
        float posX = 0;
        float posY = 0;
        eng::GameObject* enemy = nullptr;
    };
    struct Wage {
        std::string wageName;
        std::vector<Enemy> enemies;
    };

    // The live sequencer; set in Awake.
    static EnemiesManager* Instance;

    // Scene content.
    eng::GameObject* princess = nullptr;   // with PrincessController
    std::vector<Wage> wages;               // one per wave object, in order
    eng::GameObject* fireWorks = nullptr;  // shown when the level is complete
    eng::GameObject* pig = nullptr;        // with PigController
    // Set by the scene's builder (LevelLinks), so the waves need nothing of the knight: his
    // mood when a wave is beaten. Unset, nothing shows.
    void (*onWageBeaten)() = nullptr;
    // After this many waves beaten the pig brings a supply.
    std::vector<int> supplyWages;
    eng::Text* txtWage = nullptr;  // the banner; its object is shown and hidden

    EnemiesManager();
    ~EnemiesManager() override;
    void Awake() override;
    // Counts the waves and calls the first one in.
    void Start() override;

    // Timed sequence: after `delayTime` seconds, the banner and wave `wageNum`.
    eng::Routine ActiveWage(int wageNum, float delayTime);
    // A wave reports that its last enemy has fallen.
    void NotifyWageDefeated();
    // Every wave has been beaten (a revive after that ends the level in victory).
    bool AreAllWagesDefeated() const { return areAllWagesDefeated; }
    // Scheduled by name ("CompleteLevel"): fireworks and the win panel.
    void CompleteLevel();

    int GetTotalWages() const { return totalWages; }
    int GetCurrentWage() const { return currentWage; }

private:
    void ShowBanner(bool on);

    int totalWages = 0;
    int currentWage = 0;
    bool areAllWagesDefeated = false;
};
