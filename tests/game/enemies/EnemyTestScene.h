#pragma once
// A battlefield in miniature for the enemy tests: a level manager with its difficulty, pools
// that record what they hand out, the castle at the centre, the knight, and builders for
// melee enemies (with their animator, sword, shadow, parachute and health bar) and waves.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TestScene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/enemies/MeleeController.h"
#include "game/enemies/SwordController.h"
#include "game/knight/KnightController.h"
#include "game/level/CastleController.h"
#include "game/level/IPooledObject.h"
#include "game/level/LevelManager.h"
#include "game/level/ObjectPooler.h"
#include "game/level/SpawnerController.h"
#include "game/level/WageManager.h"
#include "game/profile/Constants.h"
#include "game/profile/KnightInfosController.h"
#include "game/profile/SaveLoadSystem.h"
#include "tests/game/level/PoolTestUtil.h"

namespace enemy_test {

using pooltest::Spawned;
// Sits on every recorded pool object and writes each hand-out into the log.
using SpawnProbe = pooltest::SpawnRecorder;

// Every tag the enemies and their weapons ask for.
inline std::vector<std::string> RecordedTags() {
    std::vector<std::string> tags = {"Skull",   "SilverCoin", "GoldenCoin",
                                     "Diamond", "IceDust",    "KnightBlood"};
    for (char c = '0'; c <= '9'; ++c) tags.push_back(std::string("Number") + c);
    return tags;
}

// The state machine the melee enemies' content gives them: an attack of 0.5 s that switches
// the sword's trigger on from 0.1 s to 0.3 s, a hurt of 0.3 s.
// Without `swordTrack` the attack leaves the sword's trigger alone.
inline std::shared_ptr<const eng::AnimatorController> EnemyAnimator(bool swordTrack = true) {
    const std::string a = "0.5", h = "0.3";
    const std::string track = swordTrack ? R"({"path": "Sword", "property": "colliderEnabled",
             "keys": [{"t": 0.1, "value": true}, {"t": 0.3, "value": false}]})"
                                         : "";
    const std::string text = R"({
      "parameters": [
        {"name": "isRunning", "type": "bool"}, {"name": "isFalling", "type": "bool"},
        {"name": "isAttacking", "type": "bool"}, {"name": "canAttack", "type": "bool"},
        {"name": "isHurt", "type": "bool"}, {"name": "isDead", "type": "bool"}],
      "defaultState": "Idle",
      "states": [
        {"name": "Idle", "length": 1, "loop": true},
        {"name": "Run", "length": 0.6, "loop": true},
        {"name": "Fall", "length": 1, "loop": true},
        {"name": "Attack", "clip": {"length": )" +
                             a + R"(, "loop": false, "tracks": [)" + track + R"(]}},
        {"name": "Hurt", "length": )" +
                             h + R"(, "loop": false},
        {"name": "Dead", "length": 1, "loop": false}],
      "transitions": [
        {"from": "Idle", "to": "Dead", "conditions": [{"param": "isDead"}]},
        {"from": "Run", "to": "Dead", "conditions": [{"param": "isDead"}]},
        {"from": "Fall", "to": "Dead", "conditions": [{"param": "isDead"}]},
        {"from": "Attack", "to": "Dead", "conditions": [{"param": "isDead"}]},
        {"from": "Hurt", "to": "Dead", "conditions": [{"param": "isDead"}]},
        {"from": "Idle", "to": "Hurt", "conditions": [{"param": "isHurt"}]},
        {"from": "Run", "to": "Hurt", "conditions": [{"param": "isHurt"}]},
        {"from": "Attack", "to": "Hurt", "conditions": [{"param": "isHurt"}]},
        {"from": "Hurt", "to": "Idle", "conditions": [{"param": "isHurt", "value": false}]},
        {"from": "Idle", "to": "Fall", "conditions": [{"param": "isFalling"}]},
        {"from": "Fall", "to": "Run", "conditions": [{"param": "isFalling", "value": false}]},
        {"from": "Idle", "to": "Attack", "conditions": [{"param": "isAttacking"}]},
        {"from": "Run", "to": "Attack", "conditions": [{"param": "isAttacking"}]},
        {"from": "Attack", "to": "Idle", "conditions": [{"param": "isAttacking", "value": false}]},
        {"from": "Idle", "to": "Run", "conditions": [{"param": "isRunning"}]},
        {"from": "Run", "to": "Idle", "conditions": [{"param": "isRunning", "value": false}]}]
    })";
    auto result = eng::AnimatorController::Parse(text, "enemy-test.controller.json");
    EXPECT_TRUE(result.controller) << result.error;
    return result.controller;
}

struct EnemySpec {
    std::string name = "Enemy";
    eng::Vec3 position{-8, 0, 0};
    float health = 10;
    float speed = 2;
    float exp = 10;
    float attackDistance = 1;
    float waitAttackDuration = 1;
    int difficult = 1;
    std::vector<int> coins;
    bool isFalling = false;
    float landPosY = 0;
    float swordDamage = 10;
    // The sword's trigger reaches this far in front of the enemy (its art faces left).
    float swordReach = 0.8f;
    // The sword's trigger is on all the time instead of during the swing.
    bool swordOut = false;
    // The hit and detection trigger of the enemy itself.
    eng::Vec2 bodySize{1, 1.6f};
    eng::GameObject* wave = nullptr;
};

// A melee enemy as a level's content builds it: scale 0.6, art facing left, with children
// "Sword" (trigger, off until the attack switches it on), "shadow", "parachute" and a world
// canvas with a filled health bar.
inline MeleeController& AddEnemy(eng::Scene& s, const EnemySpec& setup) {
    eng::GameObject& o = s.CreateObject(setup.name, setup.wave);
    o.SetTag("Enemy");
    o.transform().SetPosition(setup.position);
    o.transform().SetLocalScale({0.6f, 0.6f, 1});
    o.AddComponent<eng::BoxCollider2D>(setup.bodySize).SetTrigger(true);
    o.AddComponent<eng::Animator>(EnemyAnimator(!setup.swordOut));

    eng::GameObject& sword = s.CreateObject("Sword", &o);
    sword.transform().SetLocalPosition({-setup.swordReach, 0.2f, 0});
    auto& blade = sword.AddComponent<eng::BoxCollider2D>(eng::Vec2{0.5f, 0.5f});
    blade.SetTrigger(true);
    blade.SetEnabled(setup.swordOut);
    sword.AddComponent<SwordController>().damage = setup.swordDamage;

    eng::GameObject& shadow = s.CreateObject("shadow", &o);
    eng::GameObject& parachute = s.CreateObject("parachute", &o);
    parachute.SetActive(setup.isFalling);
    eng::GameObject& hud = s.CreateObject("Canvas", &o);
    auto& canvas = hud.AddComponent<eng::Canvas>();
    canvas.SetRenderMode(eng::Canvas::RenderMode::WorldSpace);
    eng::GameObject& bar = s.CreateObject("HealthBar", &hud);
    auto& image = bar.AddComponent<eng::Image>();
    image.SetType(eng::Image::Type::Filled);

    auto& e = o.AddComponent<MeleeController>();
    e.canvas = &canvas;
    e.healthBar = &image;
    e.isOriginalRight = false;
    e.isFalling = setup.isFalling;
    e.landPosY = setup.landPosY;
    e.parachute = &parachute;
    e.shadow = &shadow;
    e.attackDistance = setup.attackDistance;
    e.health = setup.health;
    e.speed = setup.speed;
    e.waitAttackDuration = setup.waitAttackDuration;
    e.difficult = setup.difficult;
    e.coins = setup.coins;
    e.exp = setup.exp;
    return e;
}

struct FieldSpec {
    float levelDifficulty = 1;
    // The castle's wall box, centred at x = 0.
    eng::Vec2 castleSize{4, 3};
    eng::Vec3 knightPosition{0, 30, 0};  // far above the field: out of every enemy's way
};

// The profile a new player starts with: no save file is found in an empty directory.
inline void UseNewPlayerProfile() {
    static const std::string dir =
        (std::filesystem::temp_directory_path() / ("cw-enemies-no-save-" + std::to_string(::getpid())))
            .string();
    SaveLoadSystem::SetDataDirectory(dir);
}

// Profile, level manager, pools, castle ("Castle") and knight ("Knight").
inline void AddField(eng::Scene& s, std::vector<Spawned>* log, const FieldSpec& field = {},
                     std::vector<ObjectPooler::Pool> extraPools = {}) {
    UseNewPlayerProfile();
    s.CreateObject("Constants").AddComponent<Constants>();
    s.CreateObject("Profile").AddComponent<KnightInfosController>();
    s.CreateObject("Level").AddComponent<LevelManager>().levelDifficulty = field.levelDifficulty;

    eng::GameObject& pooler = s.CreateObject("Pooler");
    auto& pools = pooler.AddComponent<ObjectPooler>();
    for (const std::string& tag : RecordedTags())
        pools.pools.push_back({tag,
                               [tag, log](eng::Scene& sc) -> eng::GameObject& {
                                   eng::GameObject& p = sc.CreateObject(tag);
                                   p.AddComponent<SpawnProbe>(tag, log);
                                   return p;
                               },
                               12});
    for (auto& extra : extraPools) pools.pools.push_back(std::move(extra));
    pooler.AddComponent<SpawnerController>();

    eng::GameObject& castle = s.CreateObject("Castle");
    castle.SetTag("Castle");
    castle.transform().SetPosition({0, 1, 0});
    castle.AddComponent<eng::BoxCollider2D>(field.castleSize).SetTrigger(true);
    castle.AddComponent<CastleController>();

    eng::GameObject& knight = s.CreateObject("Knight");
    knight.SetTag("Player");
    knight.transform().SetPosition(field.knightPosition);
    knight.AddComponent<eng::BoxCollider2D>(eng::Vec2{0.6f, 1.2f}).SetTrigger(true);
    knight.AddComponent<KnightController>();
}

// A wave object (WageManager) to hold enemies; shown at once.
inline eng::GameObject& AddWave(eng::Scene& s, std::string name = "Wave") {
    eng::GameObject& w = s.CreateObject(std::move(name));
    w.AddComponent<WageManager>();
    return w;
}

inline int Count(const std::vector<Spawned>& log, const std::string& tag) {
    int n = 0;
    for (const auto& e : log) n += e.tag == tag;
    return n;
}

inline const Spawned* Last(const std::vector<Spawned>& log, const std::string& tag) {
    for (auto it = log.rbegin(); it != log.rend(); ++it)
        if (it->tag == tag) return &*it;
    return nullptr;
}

}  // namespace enemy_test
