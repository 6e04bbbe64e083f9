/*
 * Assembles ready-to-run enemies and a siege tower inside a test scene, so that a test states just
 * the numbers it cares about. An enemy builder first makes the shared body, hangs the extra parts
 * of its kind on it, then adds the controller and copies the spec's values into its public fields.
 * The animators are parsed from JSON text held here, and the child and parameter names in that
 * text have to agree with the names the builders use. Missiles write to a list that belongs to the
 * caller and has to outlive the scene.
 */
#pragma once
// Builders for the other enemy kinds and the siege tower, on the battlefield of
// EnemyTestScene.h: each kind as a level's content builds it (art facing left, scale 0.6, a
// shadow, a world canvas with a filled health bar, a throw point), with small state machines
// whose attacks and hurts end on their own, and pools that record every thrown missile.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/enemies/PatrollerController.h"
#include "game/enemies/RamController.h"
#include "game/enemies/RammerController.h"
#include "game/enemies/RiderController.h"
#include "game/enemies/SiegeObjectController.h"
#include "game/enemies/SiegeTowerController.h"
#include "game/enemies/SwordController.h"
#include "game/enemies/ThrowerController.h"
#include "game/enemies/TrooperController.h"
#include "game/enemies/WoodController.h"
#include "game/level/Rotate.h"
#include "tests/game/enemies/EnemyTestScene.h"

namespace variant_test {

using enemy_test::Spawned;

// One missile handed out by the pool: where, when, and which way it was mirrored.
struct Thrown {
    std::string tag;
    eng::Vec3 position;
    // Game time of the hand-out in seconds; tests subtract the start of a swing from it to get the
    // delay of the throw.
    float time = 0;
    float scaleX = 0;  // the pool's scale factor: +1 or -1
};

// Records each hand-out, then puts the scale back so the next factor shows on its own.
class ThrowProbe : public eng::Component, public IPooledObject {
public:
    // The log is borrowed, not owned: it must stay alive and at the same address for as long as
    // the pool can hand out objects.
    ThrowProbe(std::string tag, std::vector<Thrown>* log) : tag_(std::move(tag)), log_(log) {}
    void OnObjectSpawn() override {
        // Read before the reset below; read afterwards, the scale would be 1 for every throw.
        const eng::Vec3 s = transform().localScale();
        log_->push_back({tag_, transform().position(), eng::Time::time(), s.x});
        // Without this a reused missile would carry its old mirroring along: a factor of -1 on top
        // of an earlier -1 would give +1 and be logged as a throw to the right.
        transform().SetLocalScale({1, 1, 1});
    }

private:
    std::string tag_;
    std::vector<Thrown>* log_;
};

// One string serves as the pool's tag, the name of the pooled object, the tag in the log and the
// weapon of the throwing kinds. Keeping them equal is what lets a controller's request reach this
// pool.
inline const char* kMissile = "Axe";

// The factory captures the log pointer by value, so it still works after this function has
// returned; a capture by reference would point at a dead parameter.
inline std::vector<ObjectPooler::Pool> MissilePools(std::vector<Thrown>* log) {
    std::vector<ObjectPooler::Pool> pools;
    pools.push_back({kMissile,
                     [log](eng::Scene& sc) -> eng::GameObject& {
                         eng::GameObject& p = sc.CreateObject(kMissile);
                         p.AddComponent<ThrowProbe>(kMissile, log);
                         return p;
                     },
                     12});
    return pools;
}

// A parse error is reported by a non-fatal expectation, so the test runs on with whatever pointer
// the result holds. When later animator checks fail in a row, look for this message first.
inline std::shared_ptr<const eng::AnimatorController> ParseController(const std::string& text) {
    auto result = eng::AnimatorController::Parse(text, "variant-test.controller.json");
    EXPECT_TRUE(result.controller) << result.error;
    return result.controller;
}

// The foot soldiers' machine: an attack of 0.5 s (a swing that switches the child `weaponPath`
// on from 0.1 s to 0.3 s, when given), a tower shot "SiegeAttack" of 0.5 s, a drop, a hurt of
// 0.3 s and death.
inline std::shared_ptr<const eng::AnimatorController> SoldierAnimator(const std::string& weaponPath = "") {
    // The track is spliced into the Attack clip as text. "weapon" yields one track for that child,
    // true at 0.1 s and false at 0.3 s; an empty path yields nothing, and the clip keeps a valid
    // empty track list.
    const std::string track =
        weaponPath.empty() ? "" : R"({"path": ")" + weaponPath + R"(", "property": "colliderEnabled",
             "keys": [{"t": 0.1, "value": true}, {"t": 0.3, "value": false}]})";
    // The way from Any State to Hurt also demands that isDead is false, so a dying soldier whose
    // isHurt is still set is not pulled out of Dead. Attack, SiegeAttack and Hurt have no exit by
    // time: a bool has to change before they are left. canAttack drives no transition; it is
    // declared for the controllers to set and the tests to read.
    return ParseController(R"({
      "parameters": [
        {"name": "isRunning", "type": "bool"}, {"name": "isAttacking", "type": "bool"},
        {"name": "canAttack", "type": "bool"}, {"name": "isHurt", "type": "bool"},
        {"name": "isDead", "type": "bool"}, {"name": "isSiegeAttacking", "type": "bool"},
        {"name": "isSiegeFalling", "type": "bool"}],
      "defaultState": "Idle",
      "states": [
        {"name": "Idle", "length": 1, "loop": true},
        {"name": "Run", "length": 0.6, "loop": true},
        {"name": "Attack", "clip": {"length": 0.5, "loop": false, "tracks": [)" +
                           track + R"(]}},
        {"name": "SiegeAttack", "length": 0.5, "loop": false},
        {"name": "SiegeFall", "length": 0.5, "loop": true},
        {"name": "Hurt", "length": 0.3, "loop": false},
        {"name": "Dead", "length": 1, "loop": false}],
      "transitions": [
        {"from": "Any State", "to": "Dead", "conditions": [{"param": "isDead"}]},
        {"from": "Any State", "to": "Hurt", "conditions": [{"param": "isHurt"}, {"param": "isDead", "value": false}]},
        {"from": "Hurt", "to": "Idle", "conditions": [{"param": "isHurt", "value": false}]},
        {"from": "Idle", "to": "SiegeFall", "conditions": [{"param": "isSiegeFalling"}]},
        {"from": "SiegeAttack", "to": "SiegeFall", "conditions": [{"param": "isSiegeFalling"}]},
        {"from": "SiegeFall", "to": "Idle", "conditions": [{"param": "isSiegeFalling", "value": false}]},
        {"from": "Idle", "to": "Attack", "conditions": [{"param": "isAttacking"}]},
        {"from": "Run", "to": "Attack", "conditions": [{"param": "isAttacking"}]},
        {"from": "Attack", "to": "Idle", "conditions": [{"param": "isAttacking", "value": false}]},
        {"from": "Idle", "to": "SiegeAttack", "conditions": [{"param": "isSiegeAttacking"}]},
        {"from": "Run", "to": "SiegeAttack", "conditions": [{"param": "isSiegeAttacking"}]},
        {"from": "SiegeAttack", "to": "Idle", "conditions": [{"param": "isSiegeAttacking", "value": false}]},
        {"from": "Idle", "to": "Run", "conditions": [{"param": "isRunning"}]},
        {"from": "Run", "to": "Idle", "conditions": [{"param": "isRunning", "value": false}]}]
    })");
}

// Two looping states switched by isRunning alone. There is no hurt or death state, so a blow to
// the rider cannot change the mount's picture unless isRunning changes too.
inline std::shared_ptr<const eng::AnimatorController> MountAnimator() {
    return ParseController(R"({
      "parameters": [{"name": "isRunning", "type": "bool"}],
      "defaultState": "Idle",
      "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Run", "length": 0.5, "loop": true}],
      "transitions": [
        {"from": "Idle", "to": "Run", "conditions": [{"param": "isRunning"}]},
        {"from": "Run", "to": "Idle", "conditions": [{"param": "isRunning", "value": false}]}]
    })");
}

// The skeleton's blade is live from 0.1 s to 0.4 s of its 0.5 s swing.
inline std::shared_ptr<const eng::AnimatorController> SkeletonAnimator() {
    // The track names "skeletonSword", the child that AddRider hangs under the object carrying
    // this animator. Rename one without the other and the blade's collider is no longer switched
    // on.
    return ParseController(R"({
      "parameters": [{"name": "isAttacking", "type": "bool"}, {"name": "isHurt", "type": "bool"},
                     {"name": "isDead", "type": "bool"}],
      "defaultState": "Idle",
      "states": [
        {"name": "Idle", "length": 1, "loop": true},
        {"name": "Attack", "clip": {"length": 0.5, "loop": false, "tracks": [{"path": "skeletonSword",
          "property": "colliderEnabled", "keys": [{"t": 0.1, "value": true}, {"t": 0.4, "value": false}]}]}},
        {"name": "Hurt", "length": 0.3, "loop": false},
        {"name": "Dead", "length": 1, "loop": false}],
      "transitions": [
        {"from": "Any State", "to": "Dead", "conditions": [{"param": "isDead"}]},
        {"from": "Any State", "to": "Hurt", "conditions": [{"param": "isHurt"}, {"param": "isDead", "value": false}]},
        {"from": "Hurt", "to": "Idle", "conditions": [{"param": "isHurt", "value": false}]},
        {"from": "Idle", "to": "Attack", "conditions": [{"param": "isAttacking"}]},
        {"from": "Attack", "to": "Idle", "conditions": [{"param": "isAttacking", "value": false}]}]
    })");
}

// Spikes, wheels and planks: "isDead" plays their end.
inline std::shared_ptr<const eng::AnimatorController> PartAnimator() {
    // Dead has no way out and does not loop, so a part plays its end once and stays there.
    return ParseController(R"({
      "parameters": [{"name": "isDead", "type": "bool"}],
      "defaultState": "Idle",
      "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Dead", "length": 1, "loop": false}],
      "transitions": [{"from": "Idle", "to": "Dead", "conditions": [{"param": "isDead"}]}]
    })");
}

// Values shared by every kind; each builder reads the ones its kind has.
struct VariantSpec {
    std::string name = "Variant";
    // Left of the centre, so a variant built with the defaults walks to the right.
    eng::Vec3 position{-8, 0, 0};
    float health = 10;
    float speed = 2;
    float exp = 10;
    float attackDistance = 4;
    float waitAttackDuration = 1;
    // Seconds from the start of the swing to the hand-out. It should stay below the 0.5 s of the
    // attack clips; 0.25 is the middle of the swing.
    float throwTime = 0.25f;
    int difficult = 1;
    // Loot counts by position: {2, 0, 1} drops two silver coins, no golden coin and one diamond.
    std::vector<int> coins;
    eng::GameObject* parent = nullptr;  // a wave, or a tower's troopers
    // Patroller marks (right-side values) or a trooper's stop bounds.
    float firstPosX = 12;
    // For a patroller this is the inner mark and firstPosX the outer one; on the left side 12 and
    // 6 become -12 and -6. For a trooper the tests put the smaller bound first, as in 5 and 8.
    float secondPosX = 6;
    // Trooper.
    bool isOnSiegeTower = false;
    float landPosY = 0;
    // Rider.
    float limitPosX = 10;
    // Also the damage of the rammer's ram, despite the name.
    float swordDamage = 10;
};

// What AddBody hands to the kind's builder. These are plain pointers to objects living in the
// scene, so they must not be used once the scene is gone.
struct Body {
    eng::GameObject* object = nullptr;
    eng::Canvas* canvas = nullptr;
    eng::Image* bar = nullptr;
    eng::GameObject* shadow = nullptr;
    eng::Transform* throwPos = nullptr;
};

// The object with its hit trigger ("Enemy"), shadow, health bar and throw point.
inline Body AddBody(eng::Scene& s, const VariantSpec& setup,
                    std::shared_ptr<const eng::AnimatorController> ctrl) {
    Body b;
    eng::GameObject& o = s.CreateObject(setup.name, setup.parent);
    b.object = &o;
    o.SetTag("Enemy");
    o.transform().SetPosition(setup.position);
    o.transform().SetLocalScale({0.6f, 0.6f, 1});
    // The hit trigger is the one collider on the root; rams and swords sit on children. The strike
    // test therefore gets this one when it asks the root for its collider.
    o.AddComponent<eng::BoxCollider2D>(eng::Vec2{1, 1.6f}).SetTrigger(true);
    // With a null controller the root stays without an animator, as the rider needs it.
    if (ctrl) o.AddComponent<eng::Animator>(std::move(ctrl));
    b.shadow = &s.CreateObject("shadow", &o);
    eng::GameObject& hand = s.CreateObject("ThrowPos", &o);
    // Local to a root scaled by 0.6, so the hand is 0.3 to the left of the root and 0.6 above it.
    // A turn negates the root's x scale and carries the hand to the other side.
    hand.transform().SetLocalPosition({-0.5f, 1.0f, 0});
    b.throwPos = &hand.transform();
    eng::GameObject& hud = s.CreateObject("Canvas", &o);
    b.canvas = &hud.AddComponent<eng::Canvas>();
    b.canvas->SetRenderMode(eng::Canvas::RenderMode::WorldSpace);
    eng::GameObject& bar = s.CreateObject("HealthBar", &hud);
    b.bar = &bar.AddComponent<eng::Image>();
    // Filled, so that fillAmount shows the share of health left; tests compare it with health over
    // start health, such as 22/30.
    b.bar->SetType(eng::Image::Type::Filled);
    return b;
}

// E needs nothing but public fields of these names, no common base class. The builders call it
// right after adding the controller, because the start values, such as startHealth and the scaled
// exp, are worked out from what is set here.
template <class E>
void FillCommon(E& e, const Body& b, const VariantSpec& setup) {
    e.canvas = b.canvas;
    e.healthBar = b.bar;
    // The art faces left at a positive scale, so a variant looking right has an x scale of -0.6.
    e.isOriginalRight = false;
    e.health = setup.health;
    e.speed = setup.speed;
    e.difficult = setup.difficult;
    e.coins = setup.coins;
    e.exp = setup.exp;
}

// With the default pause of 1 s, two throws are 1.5 s apart: the rest of one swing, the pause, and
// the start of the next swing up to throwTime.
inline ThrowerController& AddThrower(eng::Scene& s, const VariantSpec& setup) {
    Body b = AddBody(s, setup, SoldierAnimator());
    auto& e = b.object->AddComponent<ThrowerController>();
    FillCommon(e, b, setup);
    e.weapon = kMissile;
    e.shadow = b.shadow;
    e.throwPos = b.throwPos;
    e.throwTime = setup.throwTime;
    e.attackDistance = setup.attackDistance;
    e.waitAttackDuration = setup.waitAttackDuration;
    return e;
}

// A patroller throws on reaching a mark, so attackDistance and waitAttackDuration are not passed
// on; setting them in the spec changes nothing here.
inline PatrollerController& AddPatroller(eng::Scene& s, const VariantSpec& setup) {
    Body b = AddBody(s, setup, SoldierAnimator());
    auto& e = b.object->AddComponent<PatrollerController>();
    FillCommon(e, b, setup);
    e.weapon = kMissile;
    e.shadow = b.shadow;
    e.throwPos = b.throwPos;
    e.throwTime = setup.throwTime;
    e.firstPosX = setup.firstPosX;
    e.secondPosX = setup.secondPosX;
    return e;
}

// The content's trooper shoots the same "SiegeAttack" on the tower and on the ground.
inline TrooperController& AddTrooper(eng::Scene& s, const VariantSpec& setup) {
    Body b = AddBody(s, setup, SoldierAnimator());
    auto& e = b.object->AddComponent<TrooperController>();
    FillCommon(e, b, setup);
    e.weapon = kMissile;
    e.shadow = b.shadow;
    e.throwPos = b.throwPos;
    e.throwTime = setup.throwTime;
    e.isOnSiegeTower = setup.isOnSiegeTower;
    e.landPosY = setup.landPosY;
    // The parameter starts the shot and the next line names the state that plays it. Change them
    // as a pair, and keep both present in SoldierAnimator.
    e.attackCondition = "isSiegeAttacking";
    e.attackName = "SiegeAttack";
    e.firstPosX = setup.firstPosX;
    e.secondPosX = setup.secondPosX;
    e.waitAttackDuration = setup.waitAttackDuration;
    return e;
}

// The ram ("weapon", RamController) reaches 0.8 in front and is live during the swing.
inline RammerController& AddRammer(eng::Scene& s, const VariantSpec& setup) {
    // The path given here must equal the name of the child created next, or the attack clip would
    // have no collider to switch.
    Body b = AddBody(s, setup, SoldierAnimator("weapon"));
    eng::GameObject& ram = s.CreateObject("weapon", b.object);
    // Local values: under the root's scale of 0.6 the ram hangs 0.48 from the root, and its box is
    // 0.3 wide.
    ram.transform().SetLocalPosition({-0.8f, 0.2f, 0});
    auto& box = ram.AddComponent<eng::BoxCollider2D>(eng::Vec2{0.5f, 0.5f});
    box.SetTrigger(true);
    // Off until the attack clip turns it on at 0.1 s. Enabled from the start, it could strike
    // while the rammer is still walking.
    box.SetEnabled(false);
    ram.AddComponent<RamController>().damage = setup.swordDamage;
    auto& e = b.object->AddComponent<RammerController>();
    FillCommon(e, b, setup);
    e.shadow = b.shadow;
    e.waitAttackDuration = setup.waitAttackDuration;
    return e;
}

// Mount "alienMonster" and rider "skeletonWarrior" (with "skeletonSword", a SwordController),
// each with its own animator; the root has none.
inline RiderController& AddRider(eng::Scene& s, const VariantSpec& setup) {
    Body b = AddBody(s, setup, nullptr);
    eng::GameObject& mount = s.CreateObject("alienMonster", b.object);
    mount.AddComponent<eng::Animator>(MountAnimator());
    eng::GameObject& skeleton = s.CreateObject("skeletonWarrior", b.object);
    skeleton.transform().SetLocalPosition({0, 1, 0});
    skeleton.AddComponent<eng::Animator>(SkeletonAnimator());
    eng::GameObject& sword = s.CreateObject("skeletonSword", &skeleton);
    // Offsets add up before the root's scale applies: (0, 1) for the skeleton and (-0.9, -0.6)
    // here give (-0.9, 0.4), which is 0.54 in front of the root and 0.24 above it.
    sword.transform().SetLocalPosition({-0.9f, -0.6f, 0});
    auto& box = sword.AddComponent<eng::BoxCollider2D>(eng::Vec2{0.8f, 1.0f});
    box.SetTrigger(true);
    // The blade starts disabled and leaves its two switches to the skeleton's Attack track; riding
    // alone must not cut anyone.
    box.SetEnabled(false);
    sword.AddComponent<SwordController>().damage = setup.swordDamage;
    auto& e = b.object->AddComponent<RiderController>();
    FillCommon(e, b, setup);
    e.alienMonster = &mount;
    e.skeletonWarrior = &skeleton;
    e.attackDistance = setup.attackDistance;
    e.limitPosX = setup.limitPosX;
    return e;
}

// With the defaults the root stands at y -1, so the troopers start at y 4 and have 4 units to fall
// to their landing height of 0.
struct TowerSpec {
    std::string name = "SiegeTower1";
    eng::Vec3 position{-20, -1, 0};
    float speed = 3;
    float health = 50;
    // Null builds the tower outside any wave.
    eng::GameObject* wave = nullptr;
    // Troopers stand this high on the tower and land at this height.
    float trooperHeight = 5;
    float landPosY = 0;
    float throwTime = 0.25f;
    float trooperWait = 1;
    float trooperHealth = 10;
    // Every plank is pushed by exactly this and spun by this torque.
    eng::Vec2 plankForce{3, 4};
    float plankTorque = 2;
    eng::Vec2 plankSize{1.2f, 0.3f};
};

// Handles to the parts, in the order they are built: index 0 is the left wheel or trooper and the
// lower spike or plank, index 1 the right or the upper one.
struct Tower {
    SiegeTowerController* tower = nullptr;
    std::vector<eng::GameObject*> wheels, spikes, planks;
    std::vector<TrooperController*> troopers;
    eng::GameObject* circles = nullptr;
    eng::GameObject* shadow = nullptr;
    eng::Canvas* canvas = nullptr;
};

// A tower as the content builds it: hit box "Wood" on the root; wheels (spinning, circle
// collider), spikes, planks (dynamic bodies held by a gravity scale of 0), decorative
// circles, a shadow and two troopers on top, named "trooper1" and "trooper2". The parts'
// controllers start disabled.
inline Tower AddTower(eng::Scene& s, const TowerSpec& setup) {
    Tower t;
    eng::GameObject& o = s.CreateObject(setup.name, setup.wave);
    o.SetTag("Wood");
    o.transform().SetPosition(setup.position);
    // 6 high and shifted up by 3, so the box stands on the root instead of being centred on it:
    // for a root at y -1 it spans y -1 to 5.
    o.AddComponent<eng::BoxCollider2D>(eng::Vec2{3, 6}, eng::Vec2{0, 3}).SetTrigger(true);

    // The controller is handed these groups, not the single parts, so a new part belongs under the
    // group of its sort.
    auto group = [&](const char* name) -> eng::GameObject& { return s.CreateObject(name, &o); };
    eng::GameObject& wheels = group("wheels");
    eng::GameObject& spikes = group("spikes");
    eng::GameObject& circles = group("circles");
    eng::GameObject& woods = group("woods");
    eng::GameObject& troopers = group("troopers");
    eng::GameObject& shadow = group("shadow");
    s.CreateObject("circle1", &circles);
    t.circles = &circles;
    t.shadow = &shadow;

    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        eng::GameObject& wheel = s.CreateObject("wheel" + std::to_string(i + 1), &wheels);
        wheel.transform().SetLocalPosition({side * 1.0f, 0.5f, 0});
        wheel.AddComponent<Rotate>(10.0f);
        wheel.AddComponent<eng::CircleCollider2D>(0.5f).SetTrigger(true);
        wheel.AddComponent<eng::Animator>(PartAnimator());
        wheel.AddComponent<SiegeObjectController>().SetEnabled(false);
        t.wheels.push_back(&wheel);

        eng::GameObject& spike = s.CreateObject("spike" + std::to_string(i + 1), &spikes);
        // Here side shifts the height, not x: 1.5 - 1 gives 0.5 and 1.5 + 1 gives 2.5. Both spikes
        // sit at -1.6, just outside the hit box, whose left edge is at -1.5.
        spike.transform().SetLocalPosition({-1.6f, 1.5f + side, 0});
        spike.AddComponent<eng::Animator>(PartAnimator());
        spike.AddComponent<SiegeObjectController>().SetEnabled(false);
        t.spikes.push_back(&spike);

        eng::GameObject& plank = s.CreateObject("plank" + std::to_string(i + 1), &woods);
        // Heights 2.0 and 3.5. These colliders are solid, and at the default height of 0.3 the two
        // planks do not overlap.
        plank.transform().SetLocalPosition({0, 2.0f + 1.5f * i, 0});
        auto& body = plank.AddComponent<eng::Rigidbody2D>();
        body.SetGravityScale(0);
        body.SetMass(2);
        plank.AddComponent<eng::BoxCollider2D>(setup.plankSize);
        plank.AddComponent<eng::Animator>(PartAnimator());
        auto& wood = plank.AddComponent<WoodController>();
        // One value for both ends leaves the range no spread: with the defaults x runs from 3 to 3
        // and y from 4 to 4, so a test can work out the push.
        wood.minForceX = wood.maxForceX = setup.plankForce.x;
        wood.minForceY = wood.maxForceY = setup.plankForce.y;
        wood.torque = setup.plankTorque;
        wood.SetEnabled(false);
        t.planks.push_back(&plank);

        VariantSpec ts;
        ts.name = "trooper" + std::to_string(i + 1);
        ts.parent = &troopers;
        ts.health = setup.trooperHealth;
        ts.speed = 1;
        ts.isOnSiegeTower = true;
        ts.landPosY = setup.landPosY;
        ts.throwTime = setup.throwTime;
        ts.waitAttackDuration = setup.trooperWait;
        // Bounds only 1 unit apart keep the random stop point in a narrow band.
        ts.firstPosX = 9;
        ts.secondPosX = 10;
        // A world position, since AddBody sets it as such, so the tower's own place has to be
        // added by hand. With the defaults the two stand at x -20.4 and -19.6, both at y 4.
        ts.position = {setup.position.x + side * 0.4f, setup.position.y + setup.trooperHeight, 0};
        t.troopers.push_back(&AddTrooper(s, ts));
    }

    eng::GameObject& hud = s.CreateObject("Canvas", &o);
    t.canvas = &hud.AddComponent<eng::Canvas>();
    eng::GameObject& bar = s.CreateObject("HealthBar", &hud);
    auto& image = bar.AddComponent<eng::Image>();
    image.SetType(eng::Image::Type::Filled);

    // Added last, when the groups already hold their parts, and then wired to them by pointer.
    auto& tower = o.AddComponent<SiegeTowerController>();
    tower.canvas = t.canvas;
    tower.healthBar = &image;
    tower.wheels = &wheels;
    tower.spikes = &spikes;
    tower.circles = &circles;
    tower.woods = &woods;
    tower.troopers = &troopers;
    tower.shadow = &shadow;
    tower.isOriginalRight = false;
    tower.speed = setup.speed;
    tower.health = setup.health;
    t.tower = &tower;
    return t;
}

}  // namespace variant_test
