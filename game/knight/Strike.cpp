/*
 * Decides by tag what can be struck and spawns the mark of a blow. HitWith calls IsStrikable first
 * and ShowEffects last, when the result already tells whether the enemy died.
 */
#include "game/knight/Strike.h"

#include "game/level/Spawn.h"

namespace Strike {
bool IsStrikable(const eng::Collider2D& collider) {
    return collider.CompareTag("Enemy") || collider.CompareTag("Wood");
}

namespace detail {

void ShowEffects(const eng::Collider2D& struck, eng::Vec3 strikerPosition, const Blow& blow,
                 const Result& r) {
    const eng::Vec2 p = EffectPoint(struck, strikerPosition);
    // A dead enemy fails here and is not wood either, so nothing is spawned.
    if (struck.CompareTag("Enemy") && (blow.effectIgnoresDeath || !r.isDead)) {
        for (std::string_view effect : blow.hitEffects) Pools::Spawn(effect, {p.x, p.y + kHitEffectLift, 0});
    } else if (struck.CompareTag("Wood")) {
        Pools::Spawn(kWoodDust, {p.x, p.y + kWoodDustLift, 0});
    }
}

}  // namespace detail
}  // namespace Strike
