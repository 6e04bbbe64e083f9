#include "game/scenes/Templates.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/enemies/ArrowController.h"
#include "game/enemies/ProjectileController.h"
#include "game/level/CoinController.h"
#include "game/level/EffectController.h"
#include "game/level/NumberController.h"
#include "game/level/ObjectPooler.h"
#include "game/scenes/ScenePieces.h"
#include "game/scenes/SceneValues.h"

namespace Templates {
namespace {

namespace V = SceneValues;
constexpr std::string_view kFx = "Graphic/Effects/";

// One effect: its tag, picture, seconds on screen and size.
struct EffectRow {
    const char* tag;
    const char* sprite;
    float seconds;
    float scale;
};
constexpr EffectRow kEffects[] = {
    {"Skull", "skull", 1.2f, 0.7f},
    {"Blood", "blood", 0.4f, 0.6f},
    {"KnightBlood", "knight-blood", 0.4f, 0.6f},
    {"Hit", "hit", 0.3f, 0.6f},
    {"Hit_A", "hit-a", 0.3f, 0.7f},
    {"WoodDust", "wood-dust", 0.5f, 0.7f},
    {"IceDust", "ice-dust", 0.5f, 0.7f},
    {"Smoke", "smoke", 0.5f, 0.6f},
    {"Bats", "bats", 1.0f, 0.6f},
    {"Star", "star", 1.0f, 0.8f},
    {"Heart", "heart", 1.0f, 0.8f},
    {"BallExplosion", "ball-explosion", 0.5f, 0.8f},
};

// The knight's skill effects. Their behaviour components belong to the knight's side; until
// a template carries one the picture shows for its time and goes, so every cast is visible.
constexpr EffectRow kSkills[] = {
    {"LightningBall", "lightning-ball", 1.5f, 0.8f},
    {"IceSpell", "ice-spell1", 1.2f, 0.8f},
    {"Tornado", "tornado", 2.0f, 0.8f},
    {"BoomExplosion", "boom-explosion", 0.6f, 0.9f},
    {"CannonBall", "cannon-ball", 1.5f, 0.6f},
};

}  // namespace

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
    return [name = std::move(name), path = std::string(spritePath), seconds,
            scale](eng::Scene& s) -> eng::GameObject& {
        eng::GameObject& g = ScenePieces::SpriteObject(s, name, nullptr, path, {}, V::kEffectOrder, scale);
        g.AddComponent<EffectController>(seconds);
        return g;
    };
}

eng::ObjectTemplate Coin(std::string name, std::string_view spritePath, int value) {
    return
        [name = std::move(name), path = std::string(spritePath), value](eng::Scene& s) -> eng::GameObject& {
            eng::GameObject& g =
                ScenePieces::SpriteObject(s, name, nullptr, path, {}, V::kEffectOrder - 10, 0.5f);
            g.SetTag("Coin");
            auto& body = g.AddComponent<eng::Rigidbody2D>();
            body.SetFreezeRotation(true);
            body.SetMass(0.2f);
            // The solid part lands on the ground; the trigger is what the knight picks up.
            g.AddComponent<eng::CircleCollider2D>(0.3f);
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

eng::ObjectTemplate Projectile(std::string name, std::string_view spritePath, bool arrow) {
    return [name = std::move(name), path = std::string(spritePath),
            arrow](eng::Scene& s) -> eng::GameObject& {
        eng::GameObject& g = ScenePieces::SpriteObject(s, name, nullptr, path, {}, V::kEffectOrder - 5, 0.6f);
        g.AddComponent<eng::BoxCollider2D>(eng::Vec2{0.6f, 0.25f}).SetTrigger(true);
        if (arrow)
            g.AddComponent<ArrowController>();
        else
            g.AddComponent<ProjectileController>();
        return g;
    };
}

std::vector<PoolSpec> LevelPools() {
    std::vector<PoolSpec> pools;
    for (int d = 0; d <= 9; ++d) pools.push_back({"Number" + std::to_string(d), Digit(d), V::kDigitPoolSize});
    for (const EffectRow& e : kEffects)
        pools.push_back(
            {e.tag, Effect(e.tag, std::string(kFx) + e.sprite, e.seconds, e.scale), V::kEffectPoolSize});
    for (const EffectRow& e : kSkills)
        pools.push_back(
            {e.tag, Effect(e.tag, std::string(kFx) + e.sprite, e.seconds, e.scale), V::kSkillPoolSize});
    pools.push_back({"SilverCoin", Coin("SilverCoin", "Graphic/Items/silver-coin", V::kSilverCoinValue),
                     V::kCoinPoolSize});
    pools.push_back({"GoldenCoin", Coin("GoldenCoin", "Graphic/Items/golden-coin", V::kGoldenCoinValue),
                     V::kCoinPoolSize});
    pools.push_back(
        {"Diamond", Coin("Diamond", "Graphic/Items/diamond", V::kDiamondValue), V::kCoinPoolSize / 2});
    pools.push_back(
        {"Arrow", Projectile("Arrow", "Graphic/Enemies/Weapons/arrow", true), V::kProjectilePoolSize});
    pools.push_back({"Axe", Projectile("Axe", "Graphic/Enemies/Weapons/axe", false), V::kProjectilePoolSize});
    pools.push_back(
        {"Bomb", Projectile("Bomb", "Graphic/Enemies/Weapons/bomb", false), V::kProjectilePoolSize});
    return pools;
}

void AddLevelPools(ObjectPooler& pooler) {
    for (PoolSpec& p : LevelPools()) pooler.pools.push_back({std::move(p.tag), std::move(p.build), p.size});
}

}  // namespace Templates
