// Damage values shown as pooled digits: which tags are asked for, and where.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/TestScene.h"
#include "game/level/DamageNumbers.h"
#include "tests/game/level/PoolTestUtil.h"

using eng::Scene;
using eng::TestScene;
using eng::Vec3;
using pooltest::SpawnSeen;

namespace {

// The digit pools "Number0".."Number9"; each copy is named after its character.
std::vector<ObjectPooler::Pool> DigitPools(std::vector<SpawnSeen>* seen) {
    // The templates keep the seen pointer, so the vector has to outlive the scene that uses these
    // pools.
    std::vector<ObjectPooler::Pool> pools;
    // Four copies of each digit leave room for repeats such as the two zeros of 100.
    for (char c = '0'; c <= '9'; ++c)
        pools.push_back({std::string("Number") + c, pooltest::ProbeTemplate(std::string(1, c), seen), 4});
    return pools;
}

// One digit expected on screen. Its dx counts places in the written number, not digits shown: in
// "0.25" the "2" is the third character and stands at 0.6.
struct Digit {
    std::string character;
    float dx;  // from the hit object's x
};

struct DamageCase {
    float damage;
    float height;
    std::vector<Digit> shown;
};

TEST(DamageNumbers, EachCharacterWithAPoolShowsAtItsPlaceTheOthersOnlyTakeTheirStep) {
    const float knight = DamageNumbers::kHeightOverCharacter;
    const float castle = DamageNumbers::kHeightOverCastle;
    const std::vector<DamageCase> cases = {
        {12, knight, {{"1", 0}, {"2", 0.3f}}},
        {25, castle, {{"2", 0}, {"5", 0.3f}}},
        {7.5f, knight, {{"7", 0}, {"5", 0.6f}}},  // "7" "." "5": no pool for the point
        {100, knight, {{"1", 0}, {"0", 0.3f}, {"0", 0.6f}}},
        {0, knight, {{"0", 0}}},
        {0.25f, knight, {{"0", 0}, {"2", 0.6f}, {"5", 0.9f}}},
        {-3, knight, {{"3", 0.3f}}},                     // the sign has no pool either
        {0.15f * 100, knight, {{"1", 0}, {"5", 0.3f}}},  // 15.000001 reads as 15
        {1234567,
         knight,
         {{"1", 0}, {"2", 0.3f}, {"3", 0.6f}, {"4", 0.9f}, {"5", 1.2f}, {"6", 1.5f}, {"7", 1.8f}}},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "damage " << c.damage);
        // Declared before the scene so that it is destroyed after it, as the pooled probes write
        // into it.
        std::vector<SpawnSeen> seen;
        TestScene t([&](Scene& s) { pooltest::AddPooler(s, DigitPools(&seen)); });
        t.Frame();
        const Vec3 hit{2, -1, 0.5f};
        // The return value counts the digits shown, not the characters: 7.5 has three characters
        // and returns 2.
        EXPECT_EQ(DamageNumbers::SpawnDamage(c.damage, hit, c.height), static_cast<int>(c.shown.size()));
        // The loop uses one index for both lists, so their lengths must match before it runs.
        ASSERT_EQ(seen.size(), c.shown.size());
        for (std::size_t i = 0; i < seen.size(); ++i) {
            EXPECT_EQ(seen[i].name, c.shown[i].character) << "digit " << i;
            EXPECT_NEAR(seen[i].position.x, hit.x + c.shown[i].dx, 1e-5f) << "digit " << i;
            EXPECT_NEAR(seen[i].position.y, hit.y + c.height, 1e-5f);
            EXPECT_EQ(seen[i].position.z, hit.z);
            EXPECT_EQ(seen[i].rotationZ, 0);
            EXPECT_EQ(seen[i].scaleX, 1);
        }
    }
}

TEST(DamageNumbers, GoesThroughThePoolerWhenTheSceneHasNoFrontAndShowsNothingWithoutEither) {
    std::vector<SpawnSeen> seen;
    {
        TestScene t([&](Scene& s) {
            s.CreateObject("Pooler").AddComponent<ObjectPooler>().pools = DigitPools(&seen);
        });
        t.Frame();
        // Makes sure the digits below really take the path without a spawner, with only the pooler
        // in the scene.
        ASSERT_EQ(SpawnerController::Instance, nullptr);
        EXPECT_EQ(DamageNumbers::SpawnDamage(42, {}, 1), 2);
    }
    // Read after the inner scene is gone, which works because seen lives outside that block.
    EXPECT_EQ(seen.size(), 2u);
    // The block above has ended the first scene, so neither a spawner nor a pooler is there and
    // the call has to return 0.
    TestScene empty([](Scene&) {});
    EXPECT_EQ(DamageNumbers::SpawnDamage(42, {}, 1), 0);
}

}  // namespace
