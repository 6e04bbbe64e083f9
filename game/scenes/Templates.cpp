/*
 * Builds the object templates a level's pools are filled from. Each factory returns a lambda and
 * creates nothing itself: the object, with its sprite, colliders and controller, is made when the
 * lambda is called with a scene. LevelPools pairs every template with a tag and a number of
 * copies, and AddLevelPools moves those specs into the pooler's list. The templates share no
 * mutable state, since each captures what it needs by value and so can outlive the call that made
 * it.
 */
#include "game/scenes/Templates.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/enemies/ArrowController.h"
#include "game/enemies/ProjectileController.h"
#include "game/knight/BoomExplosionController.h"
#include "game/knight/CannonBallController.h"
#include "game/knight/CannonExplosionController.h"
#include "game/knight/IceSpellPartController.h"
#include "game/knight/IceSpellsController.h"
#include "game/knight/LightningBallController.h"
#include "game/knight/TornadoController.h"
#include "game/level/CoinController.h"
#include "game/level/EffectController.h"
#include "game/level/LootValues.h"
#include "game/level/NumberController.h"
#include "game/level/ObjectPooler.h"
#include "game/scenes/ScenePieces.h"
#include "game/scenes/SceneValues.h"

namespace Templates {
namespace {

namespace V = SceneValues;
// A string_view can't be joined to a C string with +, so every use wraps this in a std::string
// first.
constexpr std::string_view kFx = "Graphic/Effects/";

// One effect: its tag, picture, seconds on screen, size and how many copies its pool holds.
struct EffectRow {
    const char* tag;
    const char* sprite;
    float seconds;
    float scale;
    // Rows that leave out the fifth value get this size: "Hit" has 12 copies, while "Blood" asks
    // for 112.
    int poolSize = V::kEffectPoolSize;
};
constexpr EffectRow kEffects[] = {
    {"Skull", "skull", 1.2f, 0.7f, V::kSkullPoolSize},
    {"Blood", "blood", 0.4f, 0.6f, V::kBloodPoolSize},
    {"KnightBlood", "knight-blood", 0.4f, 0.6f},
    {"Hit", "hit", 0.3f, 0.6f},
    {"Hit_A", "hit-a", 0.3f, 0.7f},
    {"WoodDust", "wood-dust", 0.5f, 0.7f, V::kWoodDustPoolSize},
    {"IceDust", "ice-dust", 0.5f, 0.7f},
    {"Smoke", "smoke", 0.5f, 0.6f},
    {"Bats", "bats", 1.0f, 0.6f},
    {"Star", "star", 1.0f, 0.8f},
    {"Heart", "heart", 1.0f, 0.8f},
};

// The knight's effects keep a local scale of 1 on their root (their own resets go back to it,
// and the pool's facing factor multiplies into it); the picture carries the size.
eng::GameObject& EffectRoot(eng::Scene& s, const char* name, const char* sprite, float scale,
                            eng::Vec2 pivotPx = {-1, -1}) {
    eng::GameObject& g = s.CreateObject(name);
    // A negative x means no pivot was given and the picture stays centred; y is not looked at.
    // Both branches sort at 4005, over the one-shot effects at 4000 and under the digits at 5000.
    if (pivotPx.x < 0)
        ScenePieces::SpriteObject(s, "art", &g, std::string(kFx) + sprite, {}, V::kEffectOrder + 5, scale);
    else
        ScenePieces::SpriteObject(s, "art", &g, std::string(kFx) + sprite, {}, V::kEffectOrder + 5, scale,
                                  pivotPx);
    return g;
}

}  // namespace

// For 7 the name is "Number7", which serves as the object's name, as the last part of the sprite
// path and, spelled again in LevelPools, as the pool's tag. The digit is not range-checked;
// LevelPools passes 0 to 9.
eng::ObjectTemplate Digit(int digit) {
    const std::string name = "Number" + std::to_string(digit);
    return [name](eng::Scene& s) -> eng::GameObject& {
        eng::GameObject& g = ScenePieces::SpriteObject(s, name, nullptr, "Graphic/Effects/Numbers/" + name,
                                                       {}, V::kDigitOrder, V::kDigitScale);
        g.AddComponent<NumberController>();
        return g;
    };
}

eng::ObjectTemplate Effect(std::string name, std::string_view spritePath, float seconds, float scale) {
    // The path is copied into a std::string because the lambda runs later, when the caller's text
    // may be gone: LevelPools passes a temporary that dies at the end of its statement.
    return [name = std::move(name), path = std::string(spritePath), seconds,
            scale](eng::Scene& s) -> eng::GameObject& {
        eng::GameObject& g = ScenePieces::SpriteObject(s, name, nullptr, path, {}, V::kEffectOrder, scale);
        g.AddComponent<EffectController>(seconds);
        return g;
    };
}

// A coin has two colliders with separate jobs, a solid one to land with and a trigger to be picked
// up by. It sorts at 3990 and its shadow at 3989, so both stay over the knight's band and under
// the effects.
eng::ObjectTemplate Coin(std::string name, std::string_view spritePath, int value) {
    return
        [name = std::move(name), path = std::string(spritePath), value](eng::Scene& s) -> eng::GameObject& {
            eng::GameObject& g =
                ScenePieces::SpriteObject(s, name, nullptr, path, {}, V::kEffectOrder - 10, 0.5f);
            g.SetTag("Coin");
            auto& body = g.AddComponent<eng::Rigidbody2D>();
            body.SetFreezeRotation(true);
            // The hop's impulse (1.5..4, 2.4..3.3) is meant for a unit mass.
            body.SetMass(1.0f);
            // The solid part lands on the ground and passes through the knight; the trigger, on
            // the default layer, is what he picks up.
            g.AddComponent<eng::CircleCollider2D>(0.3f).SetLayer(V::kPickupsLayer);
            // Half as wide again as the solid circle, so the pickup zone reaches beyond the part
            // that rests on the ground.
            g.AddComponent<eng::CircleCollider2D>(0.45f).SetTrigger(true);
            eng::GameObject& shadow = ScenePieces::SpriteObject(s, "shadow", &g, "Graphic/Items/coin-shadow",
                                                                {0, -0.3f, 0}, V::kEffectOrder - 11);
            shadow.SetActive(false);
            auto& coin = g.AddComponent<CoinController>();
            coin.shadow = &shadow;
            coin.value = value;
            return g;
        };
}

// The flag only chooses the controller; picture, size and hit box are built alike for all. The one
// collider is a trigger, so a projectile reports what it meets without pushing it.
eng::ObjectTemplate Projectile(std::string name, std::string_view spritePath, bool arrow, float damage) {
    return [name = std::move(name), path = std::string(spritePath), arrow,
            damage](eng::Scene& s) -> eng::GameObject& {
        eng::GameObject& g = ScenePieces::SpriteObject(s, name, nullptr, path, {}, V::kEffectOrder - 5, 0.6f);
        g.AddComponent<eng::BoxCollider2D>(eng::Vec2{0.6f, 0.25f}).SetTrigger(true);
        if (arrow)
            g.AddComponent<ArrowController>().damage = damage;
        else
            g.AddComponent<ProjectileController>().damage = damage;
        return g;
    };
}

eng::ObjectTemplate LightningBall() {
    return [](eng::Scene& s) -> eng::GameObject& {
        eng::GameObject& g = EffectRoot(s, "LightningBall", "lightning-ball", 0.8f);
        g.AddComponent<eng::CircleCollider2D>(0.4f).SetTrigger(true);
        g.AddComponent<LightningBallController>().speed = 7;
        return g;
    };
}

eng::ObjectTemplate IceSpell() {
    return [](eng::Scene& s) -> eng::GameObject& {
        // Three bursts on the ground, each farther out the way the spell is cast (its art faces
        // left at a positive scale); the first is the object itself.
        eng::GameObject& g = EffectRoot(s, "IceSpell", "ice-spell1", 0.8f, {100, 120});
        g.AddComponent<eng::BoxCollider2D>(eng::Vec2{1.5f, 1.0f}, eng::Vec2{0, 0.5f}).SetTrigger(true);
        g.AddComponent<IceSpellPartController>();
        auto part = [&](const char* name, const char* sprite, float x, eng::Vec2 pivot, eng::Vec2 size) {
            eng::GameObject& p = s.CreateObject(name, &g);
            p.transform().SetLocalPosition({x, 0, 0});
            ScenePieces::SpriteObject(s, "art", &p, std::string(kFx) + sprite, {}, V::kEffectOrder + 5, 0.8f,
                                      pivot);
            // Raising the box by half its height puts its lower edge on the part's origin: a
            // height of 1.4 gives a centre at 0.7 and a span of 0 to 1.4.
            p.AddComponent<eng::BoxCollider2D>(size, eng::Vec2{0, size.y * 0.5f}).SetTrigger(true);
            p.AddComponent<IceSpellPartController>();
            // The outer bursts start hidden while the root stays active; IceSpellsController
            // receives pointers to both.
            p.SetActive(false);
            return &p;
        };
        auto& ice = g.AddComponent<IceSpellsController>();
        ice.iceSpell2 = part("iceSpell2", "ice-spell2", -1.5f, {120, 170}, {1.8f, 1.4f});
        ice.iceSpell3 = part("iceSpell3", "ice-spell3", -3.3f, {140, 220}, {2.1f, 1.8f});
        return g;
    };
}

eng::ObjectTemplate Tornado() {
    return [](eng::Scene& s) -> eng::GameObject& {
        eng::GameObject& g = EffectRoot(s, "Tornado", "tornado", 0.9f, {110, 224});
        // Centred 1 unit up, the box of height 2 stands on the root instead of reaching below it.
        g.AddComponent<eng::BoxCollider2D>(eng::Vec2{1.4f, 2.0f}, eng::Vec2{0, 1.0f}).SetTrigger(true);
        g.AddComponent<TornadoController>().speed = 3;
        return g;
    };
}

eng::ObjectTemplate BoomExplosion() {
    return [](eng::Scene& s) -> eng::GameObject& {
        eng::GameObject& g = EffectRoot(s, "BoomExplosion", "boom-explosion", 1.0f);
        g.AddComponent<eng::CircleCollider2D>(1.3f).SetTrigger(true);
        g.AddComponent<BoomExplosionController>();
        return g;
    };
}

eng::ObjectTemplate CannonBall() {
    return [](eng::Scene& s) -> eng::GameObject& {
        eng::GameObject& g = EffectRoot(s, "CannonBall", "cannon-ball", 0.7f);
        // Replaces the scale of 1 that EffectRoot leaves, using the controller's own constant so
        // the two can't drift apart. The picture's 0.7 is multiplied by it.
        g.transform().SetLocalScale({CannonBallController::kRestScale, CannonBallController::kRestScale, 1});
        // It falls under gravity but passes through all but enemies: a trigger, not a solid.
        auto& body = g.AddComponent<eng::Rigidbody2D>();
        body.SetMass(0.6f);
        g.AddComponent<eng::CircleCollider2D>(0.25f).SetTrigger(true);
        auto& ball = g.AddComponent<CannonBallController>();
        // The push works against the mass of 0.6 set above, so a change to either alters the
        // flight. Rotation is not frozen here, unlike the coin's, which leaves the torque free to
        // spin the ball.
        ball.forceX = 4.5f;
        ball.forceY = 2.5f;
        ball.torque = 10;
        return g;
    };
}

eng::ObjectTemplate BallExplosion() {
    return [](eng::Scene& s) -> eng::GameObject& {
        eng::GameObject& g = EffectRoot(s, "BallExplosion", "ball-explosion", 0.9f);
        g.AddComponent<eng::CircleCollider2D>(0.9f).SetTrigger(true);
        g.AddComponent<CannonExplosionController>();
        return g;
    };
}

// Adds up to 33 pools and 1152 copies, 480 of them digits, so a small change to a shared size
// constant can weigh a lot.
std::vector<PoolSpec> LevelPools() {
    std::vector<PoolSpec> pools;
    for (int d = 0; d <= 9; ++d) pools.push_back({"Number" + std::to_string(d), Digit(d), V::kDigitPoolSize});
    for (const EffectRow& e : kEffects)
        pools.push_back({e.tag, Effect(e.tag, std::string(kFx) + e.sprite, e.seconds, e.scale), e.poolSize});
    pools.push_back({"LightningBall", LightningBall(), V::kSkillPoolSize});
    pools.push_back({"IceSpell", IceSpell(), V::kSkillPoolSize});
    pools.push_back({"Tornado", Tornado(), V::kSkillPoolSize});
    pools.push_back({"BoomExplosion", BoomExplosion(), V::kSkillPoolSize});
    pools.push_back({"CannonBall", CannonBall(), V::kSkillPoolSize});
    // Sized like the one-shot effects, with 12 copies, not like the skills before it, which have
    // 4.
    pools.push_back({"BallExplosion", BallExplosion(), V::kEffectPoolSize});
    pools.push_back({"SilverCoin", Coin("SilverCoin", "Graphic/Items/silver-coin", LootValues::kSilverCoin),
                     V::kSilverCoinPoolSize});
    pools.push_back({"GoldenCoin", Coin("GoldenCoin", "Graphic/Items/golden-coin", LootValues::kGoldenCoin),
                     V::kGoldenCoinPoolSize});
    pools.push_back(
        {"Diamond", Coin("Diamond", "Graphic/Items/diamond", LootValues::kDiamond), V::kDiamondPoolSize});
    // The three weapons differ in picture, damage and controller: the arrow, with 3, gets
    // ArrowController, while the axe with 4 and the bomb with 5 get ProjectileController.
    pools.push_back(
        {"Arrow", Projectile("Arrow", "Graphic/Enemies/Weapons/arrow", true, 3), V::kProjectilePoolSize});
    pools.push_back(
        {"Axe", Projectile("Axe", "Graphic/Enemies/Weapons/axe", false, 4), V::kProjectilePoolSize});
    pools.push_back(
        {"Bomb", Projectile("Bomb", "Graphic/Enemies/Weapons/bomb", false, 5), V::kProjectilePoolSize});
    return pools;
}

// Appends to whatever the pooler already holds, so a second call would list every tag twice.
void AddLevelPools(ObjectPooler& pooler) {
    // The loop keeps the returned vector alive until it ends, and the non-const reference lets
    // each tag and template be moved out instead of copied.
    for (PoolSpec& p : LevelPools()) pooler.pools.push_back({std::move(p.tag), std::move(p.build), p.size});
}

}  // namespace Templates
