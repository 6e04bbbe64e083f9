#include "game/scenes/EnemyBuilder.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/SwordController.h"
#include "game/enemies/SwordController2.h"
#include "game/scenes/SceneAnimators.h"
#include "game/scenes/SceneCommon.h"
#include "game/scenes/ScenePieces.h"
#include "game/scenes/SceneValues.h"

namespace EnemyBuilder {
namespace {

namespace V = SceneValues;
using Kind = LevelData::EnemyKind;

// The kind's own values, before the level's file overrides any of them.
struct KindValues {
    const char* rig;
    const char* controller;  // animator controller under content/animation/; none: parts animate
    float scale;
    float health;
    float speed;
    float exp;
    int coins[3];
    int difficult;
    float attackDistance;
    float waitAttackDuration;
    float weaponDamage;
};

KindValues ValuesFor(Kind kind, int level) {
    // Harder stages send the better-armoured orcs.
    const char* melee = level > 50 ? "enemy-melee3" : (level > 25 ? "enemy-melee2" : "enemy-melee");
    switch (kind) {
        case Kind::melee:
        case Kind::parachute:
            return {melee, melee, V::kEnemyScale, 30, 1.0f, 10, {2, 0, 0}, 1, 1.0f, 1.0f, 5};
        case Kind::thrower:
            return {
                "enemy-thrower", "enemy-thrower", V::kEnemyScale, 25, 1.1f, 12, {1, 1, 0}, 1, 1.0f, 1.2f, 5};
        case Kind::patroller:
            return {
                "enemy-bomber", "enemy-bomber", V::kEnemyScale, 28, 0.9f, 12, {1, 1, 0}, 1, 1.0f, 1.2f, 6};
        case Kind::trooper:
        case Kind::siegeTower:
            // Marching as a melee enemy for now, so the melee enemy's state machine.
            return {"enemy-archer", "enemy-melee", V::kEnemyScale, 22, 1.0f, 12, {1, 1, 0}, 1, 1.0f, 1.2f, 5};
        case Kind::rammer:
            return {
                "enemy-rammer", "enemy-rammer", V::kRammerScale, 80, 0.7f, 25, {0, 2, 0}, 2, 1.2f, 1.5f, 12};
        case Kind::rider:
            return {"enemy-rider", nullptr, V::kRiderScale, 60, 1.6f, 25, {1, 1, 1}, 2, 1.2f, 1.0f, 8};
    }
    return {melee, melee, V::kEnemyScale, 30, 1.0f, 10, {2, 0, 0}, 1, 1.0f, 1.0f, 5};
}

EnemyController& One(eng::Scene& scene, eng::GameObject& wave, const LevelData::Enemy& e,
                     const KindValues& kv, float x, int index) {
    eng::GameObject& g = ScenePieces::Rig(scene, kv.rig, &wave);
    g.SetName(std::string(LevelData::KindName(e.kind)) + std::to_string(index));
    g.SetTag("Enemy");
    g.transform().SetLocalScale({kv.scale, kv.scale, 1});
    const bool falling = e.kind == Kind::parachute;
    const float groundY = V::kGroundY + V::kEnemyRootLift * kv.scale / V::kEnemyScale;
    g.transform().SetPosition({x, falling ? e.posY.value_or(V::kParachuteY) : e.posY.value_or(groundY), 0});
    ScenePieces::ShiftSorting(g, V::kEnemyOrder);

    // One trigger is both the body the knight's blows look for and what notices the knight and
    // the castle walls: soles (64 px below the hips) to the top of the helmet, narrow enough
    // that a blade swung from where it stops reaches into the wall.
    g.AddComponent<eng::BoxCollider2D>(eng::Vec2{1.0f, 2.5f}, eng::Vec2{0, 0.6f}).SetTrigger(true);
    if (kv.controller) {
        SceneAnimators::Attach(g, kv.controller);
    } else {
        // The rider is two creatures with animators of their own.
        g.AddComponent<eng::Animator>();
        if (eng::GameObject* mount = ScenePieces::Part(g, "alienMonster"))
            SceneAnimators::Attach(*mount, "enemy-rider-mount");
        if (eng::GameObject* skeleton = ScenePieces::Part(g, "skeletonWarrior"))
            SceneAnimators::Attach(*skeleton, "enemy-rider-skeleton");
    }

    auto& ec = g.AddComponent<EnemyController>();
    ec.isOriginalRight = false;
    ec.isFalling = falling;
    ec.landPosY = groundY;
    ec.parachute = ScenePieces::Part(g, "parachute");
    if (ec.parachute) ec.parachute->SetActive(falling);
    ec.shadow = ScenePieces::Part(g, "shadow");
    ec.attackDistance = kv.attackDistance;
    ec.health = e.health.value_or(kv.health);
    ec.speed = e.speed.value_or(kv.speed);
    ec.waitAttackDuration = kv.waitAttackDuration;
    ec.difficult = e.difficult.value_or(kv.difficult);
    if (e.coins)
        ec.coins.assign(e.coins->begin(), e.coins->end());
    else
        ec.coins.assign(std::begin(kv.coins), std::end(kv.coins));
    ec.exp = e.exp.value_or(kv.exp);
    ec.healthBar = &SceneCommon::WorldBar(scene, g, 1.55f, 0.9f, "minibar-fill-red", &ec.canvas);

    // The blade: off until the attack animation switches it on.
    eng::GameObject* weapon = ScenePieces::Part(g, "weapon");
    if (!weapon) weapon = ScenePieces::Part(g, "skeletonSword");
    if (!weapon) {
        weapon = &scene.CreateObject("weapon", &g);
        weapon->transform().SetLocalPosition({-0.8f, 0.6f, 0});
    }
    // Grip to tip, the way the weapon art points from the hand.
    auto& blade = weapon->AddComponent<eng::BoxCollider2D>(eng::Vec2{0.6f, 1.5f}, eng::Vec2{0, 0.6f});
    blade.SetTrigger(true);
    blade.SetEnabled(false);
    // The rammer's ram strikes only walls.
    if (e.kind == Kind::rammer)
        weapon->AddComponent<SwordController2>().damage = kv.weaponDamage;
    else
        weapon->AddComponent<SwordController>().damage = kv.weaponDamage;
    return ec;
}

}  // namespace

int Build(eng::Scene& scene, eng::GameObject& wave, const LevelData::Enemy& enemy, int level) {
    const KindValues kv = ValuesFor(enemy.kind, level);
    if (enemy.kind == Kind::siegeTower) {
        // Until the tower rolls by itself its two archers come on foot, one behind the other;
        // they are the two deaths that beat it.
        const float behind = enemy.posX <= 0 ? -1.2f : 1.2f;
        One(scene, wave, enemy, kv, enemy.posX, static_cast<int>(wave.childCount()) + 1);
        One(scene, wave, enemy, kv, enemy.posX + behind, static_cast<int>(wave.childCount()) + 1);
        return 2;
    }
    One(scene, wave, enemy, kv, enemy.posX, static_cast<int>(wave.childCount()) + 1);
    return 1;
}

}  // namespace EnemyBuilder
