#include "game/enemies/MeleeController.h"
#include "game/enemies/PatrollerController.h"
#include "game/enemies/RammerController.h"
#include "game/enemies/RiderController.h"
#include "game/enemies/SiegeTowerController.h"
#include "game/enemies/ThrowerController.h"
#include "game/enemies/TrooperController.h"
#include "game/knight/Strike.h"

// The knight's side strikes through these lists without knowing the kinds; they stand here,
// beside the kinds, so a new kind joins in the folder it is written in.
namespace Strike {
namespace {

// Every enemy kind in the order a struck object is searched. The order decides which component
// takes a blow, so it stays as it is; `Last` follows them (the siege tower for a blow).
template <class... Last>
using GameKinds =
    KindList<EnemyKind<MeleeController>, EnemyKind<ThrowerController>, EnemyKind<PatrollerController>,
             EnemyKind<TrooperController>, EnemyKind<RammerController>, EnemyKind<RiderController>, Last...>;

}  // namespace

Result Hit(const eng::Collider2D& struck, eng::Vec3 strikerPosition, const Blow& blow) {
    return HitWith(GameKinds<TowerKind<SiegeTowerController>>{}, struck, strikerPosition, blow);
}

bool IsEnemyDead(const eng::GameObject& object) { return IsDeadWith(GameKinds<>{}, object); }

}  // namespace Strike
