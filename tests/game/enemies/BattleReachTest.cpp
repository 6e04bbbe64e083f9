// Every enemy kind as a level builds it, from both sides of the field, in the real level scene:
// its blows must land where its art swings them. A left-side enemy faces right through a
// mirrored rig, so a weapon whose box stayed on the unmirrored side would never touch the wall
// or the knight.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TestScene.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Time.h"
#include "engine/ui/ScriptedInput.h"
#include "game/bot/StageProfile.h"
#include "game/enemies/MeleeController.h"
#include "game/enemies/RammerController.h"
#include "game/enemies/SiegeTowerController.h"
#include "game/enemies/TrooperController.h"
#include "game/knight/KnightController.h"
#include "game/level/CastleController.h"
#include "game/level/LevelData.h"
#include "game/profile/SaveLoadSystem.h"
#include "game/scenes/LevelScene.h"
#include "game/scenes/SceneValues.h"
#include "tests/game/enemies/BuiltLevel.h"

namespace {

using Kind = LevelData::EnemyKind;
namespace V = SceneValues;

using built_level::kLevel;
using built_level::OneEnemy;

// The wave's first member (or, for a tower, the tower).
eng::GameObject& Foe(eng::TestScene& t) { return t.Get("EnemiesManager").GetChild(0).GetChild(0); }

// Has the foe taken up its place against the wall?
bool AtTheWall(eng::GameObject& foe) {
    if (auto* m = foe.GetComponent<MeleeController>()) return m->isReachCastle;
    if (auto* r = foe.GetComponent<RammerController>()) return r->isReachCastle;
    if (auto* a = foe.GetComponent<TrooperController>()) return a->isReachDes;
    if (auto* tw = foe.GetComponent<SiegeTowerController>()) return tw->isReachDes;
    return false;
}

struct Case {
    Kind kind;
    float side;  // -1: arrives from the left, +1: from the right
};

std::string Name(const Case& c) {
    return std::string(LevelData::KindName(c.kind)) + (c.side < 0 ? "FromTheLeft" : "FromTheRight");
}
void PrintTo(const Case& c, std::ostream* os) { *os << Name(c); }

class CastleReach : public testing::TestWithParam<Case> {};

// With the knight far above the field, every kind that strikes walls takes health off the castle
// within its first attack cycle at the wall.
TEST_P(CastleReach, TheCastleLosesHealthInTheFirstAttackCycle) {
    const Case c = GetParam();
    eng::Log::SetSink([](std::string_view) {});
    const float startX = c.side * (c.kind == Kind::siegeTower ? 16.0f : 15.0f);
    eng::TestScene t([&](eng::Scene& s) { LevelScene::Build(s, OneEnemy(c.kind, startX)); }, 1, kLevel + 1,
                     "Level");
    KnightController& knight = *KnightController::Instance;
    knight.transform().SetPosition({0, 30, 0});
    knight.gameObject().GetComponent<eng::Rigidbody2D>()->SetGravityScale(0);
    knight.ActivateProtection(false);
    t.Frame();  // the castle sets its health before its first frame
    CastleController& castle = *CastleController::Instance;
    const float full = castle.GetHealth();
    ASSERT_GT(full, 0);

    ASSERT_TRUE(t.RunUntil([&] { return AtTheWall(Foe(t)); }, 60 * 60)) << "never took up its place";
    const float arrived = eng::Time::time();
    // One cycle: the swing or the shot and its flight, then the pause before the next.
    ASSERT_TRUE(t.RunUntil([&] { return castle.GetHealth() < full; }, 60 * 4))
        << "stood at x " << Foe(t).transform().position().x << " from " << arrived << " s without a hit";
}

INSTANTIATE_TEST_SUITE_P(WallStrikers, CastleReach,
                         testing::Values(Case{Kind::melee, -1}, Case{Kind::melee, 1},
                                         Case{Kind::parachute, -1}, Case{Kind::parachute, 1},
                                         Case{Kind::rammer, -1}, Case{Kind::rammer, 1},
                                         Case{Kind::trooper, -1}, Case{Kind::trooper, 1},
                                         Case{Kind::siegeTower, -1}, Case{Kind::siegeTower, 1}),
                         [](const testing::TestParamInfo<Case>& i) { return Name(i.param); });

class KnightReach : public testing::TestWithParam<Case> {};

// The knight stands still between the foe and the castle: every kind that fights him hurts him
// within its first attack cycle once he is in its reach.
TEST_P(KnightReach, TheKnightLosesHealthInTheFirstAttackCycle) {
    const Case c = GetParam();
    eng::Log::SetSink([](std::string_view) {});
    eng::TestScene t([&](eng::Scene& s) { LevelScene::Build(s, OneEnemy(c.kind, c.side * 15.0f)); }, 1,
                     kLevel + 1, "Level");
    KnightController& knight = *KnightController::Instance;
    knight.transform().SetPosition({c.side * 4.5f, V::kGroundY + V::kKnightRootLift, 0});
    t.Frame();  // he takes his health from the profile before his first frame
    const float full = knight.health;
    ASSERT_GT(full, 0);
    // Wave, march and the first blow all come well within this.
    ASSERT_TRUE(t.RunUntil([&] { return knight.health < full; }, 60 * 30))
        << "foe at x " << Foe(t).transform().position().x << ", knight at x "
        << knight.transform().position().x;
}

INSTANTIATE_TEST_SUITE_P(KnightFighters, KnightReach,
                         testing::Values(Case{Kind::melee, -1}, Case{Kind::melee, 1},
                                         Case{Kind::parachute, -1}, Case{Kind::parachute, 1},
                                         Case{Kind::thrower, -1}, Case{Kind::thrower, 1},
                                         Case{Kind::patroller, -1}, Case{Kind::patroller, 1},
                                         Case{Kind::trooper, -1}, Case{Kind::trooper, 1},
                                         Case{Kind::rider, -1}, Case{Kind::rider, 1}),
                         [](const testing::TestParamInfo<Case>& i) { return Name(i.param); });

// The other way round: the knight's sword and a fighting pet land their blows on a foe standing
// on either side. The knight faces left through a mirrored rig.
enum class Blow { Sword, Pet };
struct KnightSideCase {
    Blow blow;
    float side;
};
std::string Name(const KnightSideCase& c) {
    return std::string(c.blow == Blow::Sword ? "Sword" : "Pet") + (c.side < 0 ? "ToTheLeft" : "ToTheRight");
}
void PrintTo(const KnightSideCase& c, std::ostream* os) { *os << Name(c); }

class KnightSideReach : public testing::TestWithParam<KnightSideCase> {
protected:
    // A grown profile; the pet is a fighter or none at all.
    void SetUp() override {
        dir_ = (std::filesystem::temp_directory_path() / ("cw-reach-" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(dir_);
        SaveLoadSystem::SetDataDirectory(dir_);
        GameInfos g = StageProfile::ForLevel(kLevel);
        g.pet = GetParam().blow == Blow::Pet ? "GORI" : "N.A";
        ASSERT_TRUE(SaveLoadSystem::SaveGame(g));
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string dir_;
};

TEST_P(KnightSideReach, BlowsLandOnAFoeOnEitherSide) {
    const KnightSideCase c = GetParam();
    eng::Log::SetSink([](std::string_view) {});
    LevelData data = OneEnemy(Kind::melee, c.side * 5.2f);
    data.wages[0].enemies[0].speed = 0;
    eng::TestScene t([&](eng::Scene& s) { LevelScene::Build(s, data); }, 1, kLevel + 1, "Level");
    KnightController& knight = *KnightController::Instance;
    knight.transform().SetPosition({c.side * 4.0f, V::kGroundY + V::kKnightRootLift, 0});
    knight.ActivateProtection(false);
    // The pet starts between them, where it would be once it has caught up with a fight.
    for (eng::GameObject* pet : t.Get("Pets").children())
        pet->transform().SetPosition({c.side * 5.0f, pet->transform().position().y, 0});
    MeleeController* foe = Foe(t).GetComponent<MeleeController>();
    ASSERT_NE(foe, nullptr);
    t.RunSeconds(3.5f);  // the wave is out
    const float full = foe->health;
    // Turn toward the foe.
    const char* toward = c.side < 0 ? "MoveLeft" : "MoveRight";
    eng::ScriptedInput::Press(toward);
    t.RunFrames(2);
    eng::ScriptedInput::Release(toward);
    t.RunFrames(2);
    ASSERT_EQ(knight.isFacingRight, c.side > 0);
    bool hit = false;
    for (int frame = 0; frame < 60 * 4 && !hit; ++frame) {
        if (c.blow == Blow::Sword && frame % 20 == 0) eng::ScriptedInput::Tap("Attack");
        t.Frame();
        hit = foe->health < full;
    }
    EXPECT_TRUE(hit) << "foe at x " << foe->transform().position().x << ", knight at x "
                     << knight.transform().position().x;
}

INSTANTIATE_TEST_SUITE_P(KnightSide, KnightSideReach,
                         testing::Values(KnightSideCase{Blow::Sword, -1}, KnightSideCase{Blow::Sword, 1},
                                         KnightSideCase{Blow::Pet, -1}, KnightSideCase{Blow::Pet, 1}),
                         [](const testing::TestParamInfo<KnightSideCase>& i) { return Name(i.param); });

}  // namespace
