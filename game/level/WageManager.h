#pragma once
#include "engine/core/Component.h"

// One wave of a level: the object's children are its enemies. It starts hidden; the wave
// sequencer shows it, and from then on it counts the enemies still standing and tells the
// sequencer once, when the last one has fallen.
class WageManager : public eng::Component {
public:
    // Each enemy later in the wave is drawn this many sorting steps behind the one before.
    static constexpr int kLayerStep = 35;

    // Counts the wave and layers its enemies; runs when the sequencer first shows the wave.
    void Start() override;

    // The death report of one enemy of this wave.
    void DecreaseAliveEnemies();

    // Lowers the sorting order of each enemy's sprites by its place in the wave, so that
    // enemies walking over each other keep a stable front-to-back order.
    void organiseLayersOfEnemies();

    int GetTotalEnemies() const { return totalEnemies; }
    int GetNumberAliveEnemies() const { return numberAliveEnemies; }
    bool GetIsWageDefeated() const { return isWageDefeated; }

private:
    int totalEnemies = 0;
    int numberAliveEnemies = 0;
    bool isWageDefeated = false;
};
