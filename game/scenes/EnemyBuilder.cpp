#include "game/scenes/EnemyBuilder.h"

#include <cstddef>
#include <iterator>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/enemies/MeleeController.h"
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
#include "game/scenes/RigBuilder.h"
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
    const char* rig = "";
    float scale = V::kEnemyScale;
    float health = 0;
    float speed = 0;
    float exp = 0;
    int coins[3] = {0, 0, 0};  // silver, golden, diamonds
    int difficult = 1;
    float attackDistance = 0;
    float waitAttackDuration = 0;
    float weaponDamage = 0;   // a blade's; thrown weapons carry their own
    const char* weapon = "";  // pool tag of what it throws
};

// A kind's values from the kind table below; the melee rig goes by the level.
KindValues ValuesFor(Kind kind, int level);

std::string Name(const LevelData::Enemy& e, const eng::GameObject& wave) {
    // The wave counts a tower by its name.
    const char* base = e.kind == Kind::siegeTower ? "SiegeTower" : nullptr;
    return (base ? std::string(base) : std::string(LevelData::KindName(e.kind))) +
           std::to_string(wave.childCount() + 1);
}

// From the soles up, well over the top of the knight's highest jump.
constexpr float kLookoutHeight = 9.0f;

float GroundRoot(float scale) { return V::kGroundY + V::kEnemyRootLift * scale / V::kEnemyScale; }

// What every kind shares: rig, tag, body trigger, health bar, and the values the level gives.
struct Body {
    eng::GameObject* root = nullptr;
    eng::Canvas* canvas = nullptr;
    eng::Image* healthBar = nullptr;
    eng::GameObject* shadow = nullptr;
    eng::GameObject* weapon = nullptr;
};

Body MakeBody(eng::Scene& scene, eng::GameObject& parent, const KindValues& kv, std::string name, float x,
              float y) {
    Body b;
    eng::GameObject& g = ScenePieces::Rig(scene, kv.rig, &parent);
    g.SetName(std::move(name));
    g.SetTag("Enemy");
    g.transform().SetLocalScale({kv.scale, kv.scale, 1});
    g.transform().SetPosition({x, y, 0});
    ScenePieces::ShiftSorting(g, V::kEnemyOrder);
    // One trigger is both the body the knight's blows look for and what notices the knight and
    // the castle walls: soles (64 px below the hips) to the top of the helmet, narrow enough
    // that a blade swung from where it stops reaches into the wall.
    g.AddComponent<eng::BoxCollider2D>(eng::Vec2{1.0f, 2.5f}, eng::Vec2{0, 0.6f}).SetTrigger(true);
    b.root = &g;
    b.healthBar = &SceneCommon::WorldBar(scene, g, 1.55f, 0.9f, "minibar-fill-red", &b.canvas);
    b.shadow = ScenePieces::Part(g, "shadow");
    b.weapon = ScenePieces::Part(g, "weapon");
    return b;
}

// A blade on the weapon part: off until the attack animation switches it on. Thrown weapons
// get one too (their clips key it) but no sword to hurt with.
eng::BoxCollider2D& Blade(eng::GameObject& weapon) {
    // Grip to tip, the way the weapon art points from the hand.
    auto& blade = weapon.AddComponent<eng::BoxCollider2D>(eng::Vec2{0.6f, 1.5f}, eng::Vec2{0, 0.6f});
    blade.SetTrigger(true);
    blade.SetEnabled(false);
    return blade;
}

template <class C>
C& Common(C& c, const Body& b, const LevelData::Enemy& e, const KindValues& kv) {
    c.canvas = b.canvas;
    c.healthBar = b.healthBar;
    c.isOriginalRight = false;
    c.health = e.health.value_or(kv.health);
    c.speed = e.speed.value_or(kv.speed);
    c.difficult = e.difficult.value_or(kv.difficult);
    if (e.coins)
        c.coins.assign(e.coins->begin(), e.coins->end());
    else
        c.coins.assign(std::begin(kv.coins), std::end(kv.coins));
    c.exp = e.exp.value_or(kv.exp);
    return c;
}

// A thrower's missile leaves from its weapon part (or its root without one); the part keeps a
// blade for its clips to key.
template <class C>
void ThrowsFrom(C& c, const Body& b, const KindValues& kv, eng::GameObject& root) {
    c.weapon = kv.weapon;
    c.throwPos = b.weapon ? &b.weapon->transform() : &root.transform();
    if (b.weapon) Blade(*b.weapon);
}

void Melee(eng::Scene& s, eng::GameObject& wave, const LevelData::Enemy& e, const KindValues& kv) {
    const bool falling = e.kind == Kind::parachute;
    const float ground = GroundRoot(kv.scale);
    Body b = MakeBody(s, wave, kv, Name(e, wave), e.posX,
                      falling ? e.posY.value_or(V::kParachuteY) : e.posY.value_or(ground));
    SceneAnimators::Attach(*b.root, kv.rig);
    auto& c = Common(b.root->AddComponent<MeleeController>(), b, e, kv);
    c.shadow = b.shadow;
    c.isFalling = falling;
    c.landPosY = ground;
    c.parachute = ScenePieces::Part(*b.root, "parachute");
    if (c.parachute) c.parachute->SetActive(falling);
    c.attackDistance = kv.attackDistance;
    c.waitAttackDuration = kv.waitAttackDuration;
    if (b.weapon) {
        Blade(*b.weapon);
        b.weapon->AddComponent<SwordController>().damage = kv.weaponDamage;
    }
}

void Thrower(eng::Scene& s, eng::GameObject& wave, const LevelData::Enemy& e, const KindValues& kv) {
    Body b = MakeBody(s, wave, kv, Name(e, wave), e.posX, e.posY.value_or(GroundRoot(kv.scale)));
    SceneAnimators::Attach(*b.root, kv.rig);
    auto& c = Common(b.root->AddComponent<ThrowerController>(), b, e, kv);
    c.shadow = b.shadow;
    c.attackDistance = kv.attackDistance;
    c.waitAttackDuration = kv.waitAttackDuration;
    ThrowsFrom(c, b, kv, *b.root);
    // It notices the knight once he is within throwing reach, even in the air; the body alone
    // could pass under a jump and walk on off the field.
    eng::GameObject& lookout = s.CreateObject("Lookout", b.root);
    lookout.transform().SetLocalPosition({0, 0, 0});
    lookout.AddComponent<ThrowerController::Lookout>(c);
    lookout
        .AddComponent<eng::BoxCollider2D>(
            eng::Vec2{2 * kv.attackDistance / kv.scale, kLookoutHeight / kv.scale},
            eng::Vec2{0, kLookoutHeight / 2 / kv.scale - V::kEnemyRootLift / kv.scale})
        .SetTrigger(true);
}

void Patroller(eng::Scene& s, eng::GameObject& wave, const LevelData::Enemy& e, const KindValues& kv) {
    Body b = MakeBody(s, wave, kv, Name(e, wave), e.posX, e.posY.value_or(GroundRoot(kv.scale)));
    SceneAnimators::Attach(*b.root, kv.rig);
    auto& c = Common(b.root->AddComponent<PatrollerController>(), b, e, kv);
    c.shadow = b.shadow;
    // The marks for the right side; one on the left mirrors them itself.
    c.firstPosX = 12;
    c.secondPosX = 6;
    ThrowsFrom(c, b, kv, *b.root);
}

// A trooper's parts and controller on `root` (its own rig object, or a tower's trooper mark).
TrooperController& TrooperOn(eng::Scene& s, eng::GameObject& root, const Body& b, const LevelData::Enemy& e,
                             const KindValues& kv, bool onTower) {
    SceneAnimators::Attach(root, "enemy-trooper");
    auto& c = Common(root.AddComponent<TrooperController>(), b, e, kv);
    c.shadow = b.shadow;
    c.isOnSiegeTower = onTower;
    c.landPosY = GroundRoot(V::kEnemyScale);
    // The trooper's state machine has one shooting state, on the tower and on foot.
    c.attackCondition = "isSiegeAttacking";
    c.attackName = "SiegeAttack";
    c.firstPosX = 5;
    c.secondPosX = 8;
    c.waitAttackDuration = kv.waitAttackDuration;
    ThrowsFrom(c, b, kv, root);
    (void)s;
    return c;
}

void Trooper(eng::Scene& s, eng::GameObject& wave, const LevelData::Enemy& e, const KindValues& kv) {
    Body b = MakeBody(s, wave, kv, Name(e, wave), e.posX, e.posY.value_or(GroundRoot(kv.scale)));
    TrooperOn(s, *b.root, b, e, kv, false);
}

void Rammer(eng::Scene& s, eng::GameObject& wave, const LevelData::Enemy& e, const KindValues& kv) {
    Body b = MakeBody(s, wave, kv, Name(e, wave), e.posX, e.posY.value_or(GroundRoot(kv.scale)));
    SceneAnimators::Attach(*b.root, kv.rig);
    auto& c = Common(b.root->AddComponent<RammerController>(), b, e, kv);
    c.shadow = b.shadow;
    c.waitAttackDuration = kv.waitAttackDuration;
    // The ram strikes only walls.
    if (b.weapon) {
        Blade(*b.weapon);
        b.weapon->AddComponent<RamController>().damage = kv.weaponDamage;
    }
}

void Rider(eng::Scene& s, eng::GameObject& wave, const LevelData::Enemy& e, const KindValues& kv) {
    Body b = MakeBody(s, wave, kv, Name(e, wave), e.posX, e.posY.value_or(GroundRoot(kv.scale)));
    // The rider is two creatures with animators of their own; the root needs none.
    auto& c = Common(b.root->AddComponent<RiderController>(), b, e, kv);
    c.alienMonster = ScenePieces::Part(*b.root, "alienMonster");
    c.skeletonWarrior = ScenePieces::Part(*b.root, "skeletonWarrior");
    if (c.alienMonster) SceneAnimators::Attach(*c.alienMonster, "enemy-rider-mount");
    if (c.skeletonWarrior) SceneAnimators::Attach(*c.skeletonWarrior, "enemy-rider-skeleton");
    c.attackDistance = kv.attackDistance;
    c.limitPosX = 14;
    if (eng::GameObject* sword = ScenePieces::Part(*b.root, "skeletonSword")) {
        Blade(*sword);
        sword->AddComponent<SwordController>().damage = kv.weaponDamage;
    }
}

void Tower(eng::Scene& s, eng::GameObject& wave, const LevelData::Enemy& e, const KindValues& kv) {
    eng::GameObject& g = ScenePieces::Rig(s, kv.rig, &wave);
    g.SetName(Name(e, wave));
    // The knight's blows look for wood on the tower.
    g.SetTag("Wood");
    g.transform().SetLocalScale({kv.scale, kv.scale, 1});
    g.transform().SetPosition({e.posX, e.posY.value_or(V::kGroundY), 0});
    ScenePieces::ShiftSorting(g, V::kEnemyOrder);
    // The frame from the wheels to the parapet, in the rig's units.
    g.AddComponent<eng::BoxCollider2D>(eng::Vec2{3.0f, 5.8f}, eng::Vec2{0, 3.0f}).SetTrigger(true);

    auto& t = g.AddComponent<SiegeTowerController>();
    t.isOriginalRight = false;
    t.speed = e.speed.value_or(kv.speed);
    t.health = e.health.value_or(kv.health);
    t.healthBar = &SceneCommon::WorldBar(s, g, 4.3f, 1.6f, "minibar-fill-red", &t.canvas);
    t.shadow = ScenePieces::Part(g, "shadow");
    t.circles = ScenePieces::Part(g, "circles");
    t.wheels = ScenePieces::Part(g, "wheels");
    t.spikes = ScenePieces::Part(g, "spikes");
    t.woods = ScenePieces::Part(g, "woods");
    t.troopers = ScenePieces::Part(g, "troopers");

    if (t.wheels)
        for (eng::GameObject* w : t.wheels->children()) {
            // Rolling without slipping: the wheel's rim (0.58 units in the rig) keeps pace.
            w->AddComponent<Rotate>(t.speed / (0.58f * kv.scale) * 57.3f / Rotate::kDegreesPerSpeed);
            SceneAnimators::Attach(*w, "siege-wheel");
            w->AddComponent<SiegeObjectController>().SetEnabled(false);
            w->AddComponent<eng::CircleCollider2D>(0.58f).SetTrigger(true);
        }
    if (t.spikes)
        for (eng::GameObject* sp : t.spikes->children()) {
            SceneAnimators::Attach(*sp, "siege-spike");
            sp->AddComponent<SiegeObjectController>().SetEnabled(false);
        }
    if (t.woods)
        for (eng::GameObject* w : t.woods->children()) {
            // Carried by the tower until it breaks: no gravity, and no shape to bump with.
            auto& body = w->AddComponent<eng::Rigidbody2D>();
            body.SetGravityScale(0);
            body.SetMass(0.5f);
            SceneAnimators::Attach(*w, "siege-wood");
            auto& wood = w->AddComponent<WoodController>();
            wood.minForceX = -2.5f, wood.maxForceX = 2.5f;
            wood.minForceY = 2.0f, wood.maxForceY = 4.5f;
            wood.torque = 30;
            wood.SetEnabled(false);
        }
    // The troopers stand in the marks on top, behind the parapet.
    if (t.troopers)
        for (eng::GameObject* mark : t.troopers->children()) {
            RigBuilder::BuildInto(*mark, "enemy-trooper");
            ScenePieces::ShiftSorting(*mark, V::kEnemyOrder + 5);
            mark->SetTag("Enemy");
            mark->AddComponent<eng::BoxCollider2D>(eng::Vec2{1.0f, 2.5f}, eng::Vec2{0, 0.6f})
                .SetTrigger(true);
            const KindValues trooperValues = ValuesFor(Kind::trooper, 0);
            Body b;
            b.root = mark;
            b.healthBar = &SceneCommon::WorldBar(s, *mark, 1.55f, 0.9f, "minibar-fill-red", &b.canvas);
            b.shadow = ScenePieces::Part(*mark, "shadow");
            b.weapon = ScenePieces::Part(*mark, "weapon");
            LevelData::Enemy trooper;
            trooper.kind = Kind::trooper;
            TrooperOn(s, *mark, b, trooper, trooperValues, true);
        }
}

using BuildStep = void (*)(eng::Scene&, eng::GameObject&, const LevelData::Enemy&, const KindValues&);

// One row per level-file kind, in the order of LevelData::EnemyKind: how it is built, how many
// deaths it reports to its wave (a tower counts its two troopers), and its own values.
struct KindRow {
    Kind kind;
    BuildStep build;
    int deaths;
    KindValues values;
};

constexpr KindValues kMeleeValues{.rig = "enemy-melee",
                                  .health = 15,
                                  .speed = 1.0f,
                                  .exp = 10,
                                  .coins = {2, 0, 0},
                                  .attackDistance = MeleeController::kAttackDistance,
                                  .waitAttackDuration = 1.0f,
                                  .weaponDamage = 2};

constexpr KindRow kKinds[] = {
    {Kind::melee, Melee, 1, kMeleeValues},
    {Kind::parachute, Melee, 1, kMeleeValues},
    {Kind::thrower,
     Thrower,
     1,
     {.rig = "enemy-thrower",
      .health = 15,
      .speed = 1.1f,
      .exp = 12,
      .coins = {1, 1, 0},
      .attackDistance = ThrowerController::kAttackDistance,
      .waitAttackDuration = 1.2f,
      .weapon = "Axe"}},
    {Kind::patroller,
     Patroller,
     1,
     {.rig = "enemy-patroller",
      .health = 18,
      .speed = 0.9f,
      .exp = 12,
      .coins = {1, 1, 0},
      .weapon = "Bomb"}},
    {Kind::trooper,
     Trooper,
     1,
     {.rig = "enemy-trooper",
      .health = 15,
      .speed = 1.0f,
      .exp = 12,
      .coins = {1, 1, 0},
      .waitAttackDuration = 1.6f,
      .weapon = "Arrow"}},
    {Kind::siegeTower,
     Tower,
     2,
     {.rig = "siege-tower", .scale = V::kTowerScale, .health = 60, .speed = 0.8f}},
    {Kind::rammer,
     Rammer,
     1,
     {.rig = "enemy-rammer",
      .scale = V::kRammerScale,
      .health = 40,
      .speed = 0.7f,
      .exp = 25,
      .coins = {0, 2, 0},
      .difficult = 2,
      .waitAttackDuration = 1.5f,
      .weaponDamage = 5}},
    {Kind::rider,
     Rider,
     1,
     {.rig = "enemy-rider",
      .scale = V::kRiderScale,
      .health = 30,
      .speed = 1.6f,
      .exp = 25,
      .coins = {1, 1, 1},
      .difficult = 2,
      .attackDistance = RiderController::kAttackDistance,
      .weaponDamage = 3}},
};

constexpr bool RowsFollowTheKinds() {
    for (std::size_t i = 0; i < std::size(kKinds); ++i)
        if (static_cast<std::size_t>(kKinds[i].kind) != i) return false;
    return std::size(kKinds) == LevelData::kEnemyKindNames.size();
}
static_assert(RowsFollowTheKinds(), "one row per enemy kind, in the kinds' order");

const KindRow* RowOf(Kind kind) {
    const auto i = static_cast<std::size_t>(kind);
    return i < std::size(kKinds) ? &kKinds[i] : nullptr;
}

KindValues ValuesFor(Kind kind, int level) {
    const KindRow* row = RowOf(kind);
    KindValues kv = row ? row->values : kMeleeValues;
    // Harder stages send the better-armoured orcs.
    if (kind == Kind::melee || kind == Kind::parachute)
        kv.rig = level > 50 ? "enemy-melee3" : (level > 25 ? "enemy-melee2" : "enemy-melee");
    return kv;
}

}  // namespace

int Build(eng::Scene& scene, eng::GameObject& wave, const LevelData::Enemy& enemy, int level) {
    const KindRow* row = RowOf(enemy.kind);
    if (!row) return 0;
    row->build(scene, wave, enemy, ValuesFor(enemy.kind, level));
    return row->deaths;
}

}  // namespace EnemyBuilder
