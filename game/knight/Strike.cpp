#include "game/knight/Strike.h"

#include "game/enemies/MeleeController.h"
#include "game/enemies/PatrollerController.h"
#include "game/enemies/RammerController.h"
#include "game/enemies/RiderController.h"
#include "game/enemies/SiegeTowerController.h"
#include "game/enemies/ThrowerController.h"
#include "game/enemies/TrooperController.h"
#include "game/level/Spawn.h"

namespace Strike {
namespace {

// Every kind the knight's side can hurt, in the order a struck object is searched: the melee
// enemy, thrower, patroller, trooper, rammer and rider, and SiegeTowerController (a TowerKind)
// last. The order decides which component takes a blow, so it stays as it is.
using GameTargets =
    KindList<EnemyKind<MeleeController>, EnemyKind<ThrowerController>, EnemyKind<PatrollerController>,
             EnemyKind<TrooperController>, EnemyKind<RammerController>, EnemyKind<RiderController>,
             TowerKind<SiegeTowerController>>;

}  // namespace

bool IsStrikable(const eng::Collider2D& collider) {
    return collider.CompareTag("Enemy") || collider.CompareTag("Wood");
}

Result Hit(const eng::Collider2D& struck, eng::Vec3 strikerPosition, const Blow& blow) {
    return HitWith(GameTargets{}, struck, strikerPosition, blow);
}

namespace detail {

void ShowEffects(const eng::Collider2D& struck, eng::Vec3 strikerPosition, const Blow& blow,
                 const Result& r) {
    const eng::Vec2 p = EffectPoint(struck, strikerPosition);
    if (struck.CompareTag("Enemy") && (blow.effectIgnoresDeath || !r.isDead)) {
        for (std::string_view effect : blow.hitEffects) Pools::Spawn(effect, {p.x, p.y + kHitEffectLift, 0});
    } else if (struck.CompareTag("Wood")) {
        Pools::Spawn(kWoodDust, {p.x, p.y + kWoodDustLift, 0});
    }
}

}  // namespace detail
}  // namespace Strike
