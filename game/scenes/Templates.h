#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"

class ObjectPooler;

// The object templates the level's pools are filled from, built from the art: damage digits,
// one-shot effects, coins, the knight's skill effects and the enemies' projectiles.
namespace Templates {

struct PoolSpec {
    std::string tag;
    eng::ObjectTemplate build;
    int size = 0;
};

// Every pool of a level, in the order the pooler builds them.
std::vector<PoolSpec> LevelPools();
// Hands LevelPools() to the pooler.
void AddLevelPools(ObjectPooler& pooler);

// The pieces, for scenes that need one on its own.
eng::ObjectTemplate Digit(int digit);
eng::ObjectTemplate Effect(std::string name, std::string_view spritePath, float seconds, float scale);
eng::ObjectTemplate Coin(std::string name, std::string_view spritePath, int value);
// A thrown weapon; its damage before the level's difficulty scales it.
eng::ObjectTemplate Projectile(std::string name, std::string_view spritePath, bool arrow, float damage);
eng::ObjectTemplate LightningBall();
eng::ObjectTemplate IceSpell();
eng::ObjectTemplate Tornado();
eng::ObjectTemplate BoomExplosion();
eng::ObjectTemplate CannonBall();
eng::ObjectTemplate BallExplosion();

}  // namespace Templates
