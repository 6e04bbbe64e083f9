/*
 * Counts a wave's enemies from the child objects, puts their sprites into separate sorting bands
 * and turns death reports into one notification. Start must set the counters before reports
 * arrive, because a report that finds the count at zero is dropped. The sequencer is looked up
 * from the parent at the moment of defeat, not cached.
 */
#include "game/level/WageManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/EnemiesManager.h"

namespace {

void LowerSortingOrders(eng::GameObject& obj, int by) {
    // Shadows lie on the ground under everyone and keep their order.
    if (obj.name() != "shadow") {
        for (auto& c : obj.components())
            if (auto* sr = dynamic_cast<eng::SpriteRenderer*>(c.get()))
                sr->SetSortingOrder(sr->sortingOrder() - by);
    }
    // Inactive children are skipped with everything below them, while a shadow's active children
    // are still lowered.
    for (eng::GameObject* child : obj.children())
        if (child->activeSelf()) LowerSortingOrders(*child, by);
}

}  // namespace

void WageManager::Start() {
    const auto& enemies = gameObject().children();
    // A wave of three children, one of them a SiegeTower, totals 4.
    totalEnemies = static_cast<int>(enemies.size());
    // A siege tower never dies by itself: its two troopers each report a death.
    for (const eng::GameObject* e : enemies)
        if (e->name().find("SiegeTower") != std::string::npos) ++totalEnemies;
    isWageDefeated = false;
    numberAliveEnemies = totalEnemies;
    organiseLayersOfEnemies();
}

void WageManager::organiseLayersOfEnemies() {
    const auto& enemies = gameObject().children();
    // The first enemy keeps its orders; the third (i = 2) drops by 70. The shift is relative, so a
    // second call would lower them again.
    for (std::size_t i = 1; i < enemies.size(); ++i)
        LowerSortingOrders(*enemies[i], static_cast<int>(i) * kLayerStep);
}

void WageManager::DecreaseAliveEnemies() {
    if (numberAliveEnemies <= 0) return;
    --numberAliveEnemies;
    if (numberAliveEnemies > 0 || isWageDefeated) return;
    // Set before notifying, so the sequencer already reads the wave as defeated.
    isWageDefeated = true;
    eng::GameObject* up = gameObject().parent();
    if (EnemiesManager* sequencer = up ? up->GetComponentInParent<EnemiesManager>() : nullptr)
        sequencer->NotifyWageDefeated();
}
