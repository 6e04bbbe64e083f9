// The other foe kinds as a level builds them (their rigs, content animators, weapons and the
// level's missiles), against the real castle and knight, from both sides where the side matters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/enemies/MeleeController.h"
#include "game/enemies/PatrollerController.h"
#include "game/enemies/RamController.h"
#include "game/enemies/RammerController.h"
#include "game/enemies/RiderController.h"
#include "game/enemies/SiegeTowerController.h"
#include "game/enemies/SwordController.h"
#include "game/enemies/ThrowerController.h"
#include "game/enemies/TrooperController.h"
#include "game/knight/Strike.h"
#include "game/level/ObjectPooler.h"
#include "game/scenes/SceneValues.h"
#include "tests/game/enemies/LevelBattle.h"

namespace {

using built_level::Spawned;
using EnemyKind = LevelData::EnemyKind;
namespace V = SceneValues;

float HalvesToEven(float v) {
    std::fesetround(FE_TONEAREST);
    return std::nearbyint(v);
}

// A level with one foe of a kind and a second, far-away standing melee foe in its wave (so the
// wave is not beaten by this one's death), the knight parked far above unless a test brings
// him down.
struct Field : built_level::LevelBattle {
    // The tested foe is listed first, so tests fetch it with Get<...>(0), and the far one comes
    // second. The 0.2 s run lets the level start before a test looks at it, so a walking foe may
    // already have left its start position: at speed 2 that is up to 0.4 units.
    Field(LevelData::Enemy foe, float difficulty = 1, std::uint64_t seed = 1)
        : LevelBattle({foe, Far()}, difficulty, seed) {
        scene->RunSeconds(0.2f);
    }
    // Speed 0 keeps this one at x = -35, well away from the fights near the castle, while it still
    // counts as alive in the wave.
    static LevelData::Enemy Far() {
        LevelData::Enemy far = built_level::Foe(EnemyKind::melee, -35);
        far.speed = 0;
        return far;
    }
    void Run(float s) const { scene->RunSeconds(s); }
    template <class Pred>
    bool Until(Pred p, float seconds) const {
        // Turns seconds into frames at 60 a second. The cast truncates, so one extra frame keeps
        // the limit from falling short: 0.05 s becomes 3 + 1 = 4 frames.
        return scene->RunUntil(p, static_cast<int>(seconds * 60) + 1);
    }
    // What the foe has thrown, in order.
    std::vector<Spawned> Thrown(std::string_view weapon) const {
        // Filters the hand-out log by tag into a new vector, so the result is a snapshot: throws
        // made later show up only in a fresh call.
        std::vector<Spawned> out;
        for (const Spawned& s : log)
            if (s.tag == weapon) out.push_back(s);
        return out;
    }
};

// World position, while ScaleX below reads the local scale, whose sign tells which way the art is
// turned.
float X(const eng::Component& c) { return c.transform().position().x; }
float ScaleX(const eng::Component& c) { return c.transform().localScale().x; }
// Needs an Animator on the very object of the component. The rider's two animators are therefore
// reached through its own fields in RiderField instead.
eng::Animator& Anim(const eng::Component& c) { return *c.gameObject().GetComponent<eng::Animator>(); }
// The length of a state of the content's machine on `c`'s object.
float StateLength(const eng::Animator& a, std::string_view state) {
    // The found index is used directly, so the state name must exist in the controller.
    const auto& states = a.controller()->states();
    return states[static_cast<std::size_t>(a.controller()->FindState(state))].length;
}

LevelData::Enemy FoeOf(EnemyKind kind, float x) { return built_level::Foe(kind, x); }

// ---------------------------------------------------------------- rules every kind shares

template <class E>
struct Kind;
// Each specialisation tells the shared tests which level kind builds the controller, the size of
// its scale and whether a death by a blow leaves a skull. The primary template has no body, so a
// controller added to Variants without a specialisation does not compile.
template <>
struct Kind<ThrowerController> {
    static constexpr EnemyKind kKind = EnemyKind::thrower;
    static constexpr float kScale = V::kEnemyScale;
    static constexpr bool kSkull = true;
};
template <>
struct Kind<PatrollerController> {
    static constexpr EnemyKind kKind = EnemyKind::patroller;
    static constexpr float kScale = V::kEnemyScale;
    static constexpr bool kSkull = true;
};
template <>
struct Kind<TrooperController> {
    static constexpr EnemyKind kKind = EnemyKind::trooper;
    static constexpr float kScale = V::kEnemyScale;
    static constexpr bool kSkull = true;
};
template <>
struct Kind<RammerController> {
    static constexpr EnemyKind kKind = EnemyKind::rammer;
    static constexpr float kScale = V::kRammerScale;
    static constexpr bool kSkull = true;
};
// The rider is the one kind here that leaves no skull, and it has a scale of its own, as the
// rammer does.
template <>
struct Kind<RiderController> {
    static constexpr EnemyKind kKind = EnemyKind::rider;
    static constexpr float kScale = V::kRiderScale;
    static constexpr bool kSkull = false;
};

template <class E>
class EveryVariant : public ::testing::Test {
protected:
    // The enemy pointer refers into the level that field owns, so it is good only as long as this
    // One is alive.
    struct One {
        E* enemy = nullptr;
        std::unique_ptr<Field> field;
    };
    // The kind at x = -8 unless the setup says otherwise.
    static LevelData::Enemy Setup(float x = -8) { return FoeOf(Kind<E>::kKind, x); }
    // The Field sits on the heap, so returning One moves just the owning pointer and the enemy
    // pointer stays valid. Slot 0 is the foe from the setup, as Field lists it first.
    static One Make(const LevelData::Enemy& setup, float difficulty = 1) {
        One o;
        o.field = std::make_unique<Field>(setup, difficulty);
        o.enemy = &o.field->template Get<E>(0);
        return o;
    }
};

using Variants = ::testing::Types<ThrowerController, PatrollerController, TrooperController, RammerController,
                                  RiderController>;
// Each TYPED_TEST below runs once for each controller in Variants, with TypeParam naming the
// controller and TestFixture the matching EveryVariant.
TYPED_TEST_SUITE(EveryVariant, Variants);
// A foe on the left must head right, which means a negative x scale since the art faces left; one
// on the right is the mirror case. Health 10 at difficulty 1.25 is 12.5 and ends at 12, while exp
// 50 ends at 40 because the cap wins over the scaling.
TYPED_TEST(EveryVariant, StartScalesHealthAndExpFacesTheCentreAndKeepsItsSpeed) {
    struct Case {
        float x;
        bool desRight;
        float scaleX;  // the art faces left at a positive scale
    } cases[] = {{-8, true, -Kind<TypeParam>::kScale}, {8, false, Kind<TypeParam>::kScale}};
    for (const Case& c : cases) {
        LevelData::Enemy setup = TestFixture::Setup(c.x);
        setup.health = 10;
        setup.exp = 50;
        setup.speed = 2;
        auto o = TestFixture::Make(setup, 1.25f);
        EXPECT_EQ(o.enemy->health, 12) << "12.5 goes to the even 12";
        EXPECT_EQ(o.enemy->startHealth, 12);
        EXPECT_EQ(o.enemy->exp, 40) << "capped";
        EXPECT_FLOAT_EQ(o.enemy->speed, 2) << "no random spread for the variants";
        EXPECT_FLOAT_EQ(o.enemy->startSpeed, 2);
        EXPECT_EQ(o.enemy->isDesRight, c.desRight) << c.x;
        EXPECT_FLOAT_EQ(ScaleX(*o.enemy), c.scaleX) << c.x;
    }
}

// The second hit comes 0.1 s after the first and is dropped; the third comes 0.15 s after the
// first and counts, so the window must end between the two. Health goes 30, 26, 26, 22, and the
// count of damage numbers moves only with the hits that counted.
TYPED_TEST(EveryVariant, TwoHitsInsideTheWindowCountOnce) {
    LevelData::Enemy setup = TestFixture::Setup();
    setup.health = 30;
    auto o = TestFixture::Make(setup);
    o.enemy->takeDamage(4);
    o.field->Run(0.1f);
    o.enemy->takeDamage(4);
    EXPECT_FLOAT_EQ(o.enemy->health, 26);
    EXPECT_EQ(o.field->Count("Number4"), 1);
    o.field->Run(0.05f);
    o.enemy->takeDamage(4);
    // Also shows that the dropped hit did not restart the window: this one is only 0.05 s after
    // it.
    EXPECT_FLOAT_EQ(o.enemy->health, 22);
    EXPECT_EQ(o.field->Count("Number4"), 2);
    EXPECT_FLOAT_EQ(o.enemy->healthBar->fillAmount(), 22.0f / 30.0f);
}

TYPED_TEST(EveryVariant, DeathDropsLootGivesExpReportsToItsWaveAndGoesAway) {
    LevelData::Enemy setup = TestFixture::Setup();
    setup.health = 5;
    setup.exp = 10;
    // The list holds silver coins, golden coins and diamonds, in that order.
    setup.coins = std::vector<int>{2, 0, 1};
    auto o = TestFixture::Make(setup);
    Field& f = *o.field;
    // This foe and the far one. The count must fall by exactly one below, even though the body is
    // struck again.
    ASSERT_EQ(f.wave().GetNumberAliveEnemies(), 2);
    const float expBefore = f.knight().exp;

    o.enemy->takeDamage(7);
    EXPECT_TRUE(o.enemy->isDead);
    EXPECT_TRUE(o.enemy->GetDead());
    EXPECT_EQ(f.Count("SilverCoin"), 2);
    EXPECT_EQ(f.Count("GoldenCoin"), 0);
    EXPECT_EQ(f.Count("Diamond"), 1);
    EXPECT_EQ(f.Count("Skull"), Kind<TypeParam>::kSkull ? 1 : 0);
    EXPECT_EQ(f.wave().GetNumberAliveEnemies(), 1);
    EXPECT_GT(f.knight().exp, expBefore);
    EXPECT_FALSE(o.enemy->canvas->enabled());

    // A body takes no more blows.
    f.Run(0.2f);
    // The 0.2 s before this puts the blow outside the hit window, so it is refused because the foe
    // is dead and not because it came too soon. Health stays at 5 - 7 = -2; it is not clamped to
    // zero.
    o.enemy->takeDamage(7);
    EXPECT_FLOAT_EQ(o.enemy->health, -2);
    EXPECT_EQ(f.Count("SilverCoin"), 2);
    EXPECT_EQ(f.wave().GetNumberAliveEnemies(), 1);

    // The body must still be active 4.1 s after the killing blow and gone by 4.35 s, which
    // brackets the moment it is switched off.
    f.Run(3.9f);  // 4.1 s after the blow
    EXPECT_TRUE(o.enemy->gameObject().activeSelf());
    f.Run(0.25f);
    EXPECT_FALSE(o.enemy->gameObject().activeSelf());
}

// Five damage over 3 s means ticks at 0, 1 and 2 s and none at 3 s, so health goes 100, 95, 90,
// 85. Were the second dose accepted, health would fall below 85 and isPoisoned would still be set
// at 3.5 s.
TYPED_TEST(EveryVariant, PoisonTicksAtOnceThenEverySecondAndDoesNotStack) {
    LevelData::Enemy setup = TestFixture::Setup();
    setup.health = 100;
    auto o = TestFixture::Make(setup);
    const float t0 = eng::Time::time();
    o.enemy->ReceivePoision(5, 3);
    EXPECT_FLOAT_EQ(o.enemy->health, 95) << "the first tick comes at once";
    o.field->Run(0.5f);
    o.enemy->ReceivePoision(20, 10);  // ignored while the first runs
    o.field->Run(3.0f);
    EXPECT_FLOAT_EQ(o.enemy->health, 85) << "three ticks: at 0, 1 and 2 s";
    EXPECT_EQ(o.field->Count("Number5"), 3);
    EXPECT_FALSE(o.enemy->isPoisoned);
    EXPECT_GT(eng::Time::time() - t0, 3.0f);

    // Poison that kills: death, loot and report, no skull.
    o.enemy->ReceivePoision(50, 10);
    // Health is 85, so the first tick of 50 leaves 35 and the one at 1 s kills. The run must reach
    // past that second tick. No skull is expected even from kinds whose kSkull is true, since that
    // flag covers death by a blow.
    o.field->Run(1.1f);
    EXPECT_TRUE(o.enemy->isDead);
    EXPECT_EQ(o.field->Count("Skull"), 0);
}

// The second, longer slow-down must neither change the speed nor extend the first: after 1.05 s
// the speed is back at 2, long before the 5 s of the ignored one would be over.
TYPED_TEST(EveryVariant, ASlowDownEndsAtTheStartSpeed) {
    LevelData::Enemy setup = TestFixture::Setup();
    setup.speed = 2;
    auto o = TestFixture::Make(setup);
    o.enemy->ReceiveSlowDown(0.5f, 1);
    EXPECT_FLOAT_EQ(o.enemy->speed, 1);
    o.enemy->ReceiveSlowDown(0.9f, 5);  // ignored
    EXPECT_FLOAT_EQ(o.enemy->speed, 1);
    o.field->Run(1.05f);
    EXPECT_FLOAT_EQ(o.enemy->speed, 2);
    EXPECT_FALSE(o.enemy->isSlowDowned);
}

TYPED_TEST(EveryVariant, ABlowAlwaysInterruptsOneThatIsNotAttacking) {
    LevelData::Enemy setup = TestFixture::Setup();
    setup.health = 50;
    setup.difficult = 0;  // would keep any attack going
    auto o = TestFixture::Make(setup);
    // Set by hand so the result does not hang on what the foe happened to be doing. With difficult
    // at 0, a foe in mid-attack could shrug the blow off, and the test is about the other case.
    o.enemy->isAttacking = false;
    o.enemy->takeDamage(1);
    EXPECT_TRUE(o.enemy->isHurt);
    EXPECT_FALSE(o.enemy->isAttacking);
}

// The game's full list of target kinds, in search order.
using AllTargets =
    Strike::KindList<Strike::EnemyKind<MeleeController>, Strike::EnemyKind<ThrowerController>,
                     Strike::EnemyKind<PatrollerController>, Strike::EnemyKind<TrooperController>,
                     Strike::EnemyKind<RammerController>, Strike::EnemyKind<RiderController>,
                     Strike::TowerKind<SiegeTowerController>>;

// The strike is given a collider and not a controller, so it has to work out from the list of
// kinds which enemy owns it. The blow and the poison's first tick both land in the same call: 20 -
// 6 - 2 = 12.
TYPED_TEST(EveryVariant, TheKnightsStrikeFindsItBehindItsHitColliderAndPoisonsIt) {
    LevelData::Enemy setup = TestFixture::Setup();
    setup.health = 20;
    auto o = TestFixture::Make(setup);
    const auto* body = o.enemy->gameObject().template GetComponent<eng::BoxCollider2D>();
    ASSERT_NE(body, nullptr);
    Strike::Blow blow;
    blow.damage = 6;
    blow.extra = Strike::EnemyExtra::Poison(2, 1.5f);
    Strike::Result r = Strike::HitWith(AllTargets{}, *body, {0, 0, 0}, blow);
    EXPECT_TRUE(r.struck);
    EXPECT_EQ(r.target, Strike::Target::Enemy);
    EXPECT_FALSE(r.isDead);
    EXPECT_FLOAT_EQ(o.enemy->health, 12) << "6 from the blow, 2 from the poison's first tick";
    EXPECT_TRUE(o.enemy->isPoisoned);

    // Gets past the hit window, which would swallow the second blow, and stays short of the
    // poison's next tick at 1 s. The 20 damage then exceeds the 12 health left, and the extra is
    // cleared so the blow alone does the killing.
    o.field->Run(0.2f);
    blow.damage = 20;
    blow.extra = {};
    r = Strike::HitWith(AllTargets{}, *body, {0, 0, 0}, blow);
    EXPECT_TRUE(r.isDead);
}

// ---------------------------------------------------------------- hunter-thrower

// A thrower from x, the knight on the ground at knightX (or parked above when unset); where its
// hand is at each throw is noted as the missile is handed out.
struct ThrowerField {
    // Notes the hand's position during the hand-out itself, because the hand moves with the
    // animation and would be elsewhere by the time a test could read it.
    ThrowerController* e = nullptr;
    std::unique_ptr<Field> f;
    std::vector<eng::Vec3> handAtThrow;
    ThrowerField(LevelData::Enemy setup, const float* knightX) {
        f = std::make_unique<Field>(setup);
        e = &f->Get<ThrowerController>(0);
        if (knightX) f->KnightOnTheGround(*knightX);
        // The earlier handler is kept and called first, so its own record of hand-outs goes on.
        // The new one captures this, so a ThrowerField has to stay where it was built while the
        // level runs. It is installed after the Field has started, and hand-outs from before that
        // are not in handAtThrow.
        auto logged = ObjectPooler::Instance->onHandOut;
        ObjectPooler::Instance->onHandOut = [this, logged](std::string_view tag, eng::GameObject& o,
                                                           float s) {
            logged(tag, o, s);
            if (tag == e->weapon) handAtThrow.push_back(e->throwPos->position());
        };
    }
    std::vector<Spawned> Thrown() const { return f->Thrown(e->weapon); }
    // The swing, then the pause.
    float Cycle() const { return StateLength(Anim(*e), "Attack") + e->waitAttackDuration; }
};

LevelData::Enemy Thrower(float speed, float health = 15) {
    LevelData::Enemy e = FoeOf(EnemyKind::thrower, -8);
    e.speed = speed;
    e.health = health;
    return e;
}

// Five seconds at speed 2 is 10 units, measured from where the foe stands after the level's start.
// From the left that carries it past x = 0, and the tolerance of 0.02 is less than one frame's
// step of 2/60, so even a single halted frame would show.
TEST(Thrower, WalksToTheCastleSideAndOnThroughTheCastle) {
    ThrowerField t(Thrower(2), nullptr);
    const float x0 = X(*t.e);
    t.f->Run(5);
    EXPECT_NEAR(X(*t.e), x0 + 10, 0.02f) << "the castle does not stop it";
    EXPECT_FALSE(t.e->isDetectEnemy);
    EXPECT_TRUE(t.Thrown().empty());
}

TEST(Thrower, NoticesTheKnightAndThrowsAtHimAtItsThrowTime) {
    const float knightX = -1;
    ThrowerField t(Thrower(3), &knightX);
    ASSERT_TRUE(t.f->Until([&] { return t.e->isDetectEnemy; }, 4));
    // Noticing and attacking are waited for separately: the swing must begin within a few frames
    // of the detection. The start time read next is the zero point for throwTime.
    ASSERT_TRUE(t.f->Until([&] { return t.e->isAttacking; }, 0.1f));
    const float start = eng::Time::time();
    EXPECT_FALSE(Anim(*t.e).GetBool("isRunning"));
    EXPECT_TRUE(Anim(*t.e).GetBool("canAttack"));

    ASSERT_TRUE(t.f->Until([&] { return !t.Thrown().empty(); }, 2));
    // Copied, because Thrown() returns a temporary vector that is gone at the end of this
    // statement.
    const Spawned axe = t.Thrown()[0];
    EXPECT_EQ(axe.tag, t.e->weapon);
    EXPECT_NEAR(axe.time - start, t.e->throwTime, 1.5f / 60);
    ASSERT_EQ(t.handAtThrow.size(), 1u);
    EXPECT_NEAR(axe.position.x, t.handAtThrow[0].x, 1e-4f) << "from its hand";
    EXPECT_NEAR(axe.position.y, t.handAtThrow[0].y, 1e-4f);
    EXPECT_EQ(axe.scaleX, 1) << "thrown the way it faces: right, at the knight";

    // The next throw waits for the end of the swing and the pause.
    ASSERT_TRUE(t.f->Until([&] { return t.Thrown().size() == 2; }, t.Cycle() + 1));
    // The slack of three frames covers the swing and the pause each ending on a frame boundary.
    EXPECT_NEAR(t.Thrown()[1].time - axe.time, t.Cycle(), 3.0f / 60);
}

// Health 100 keeps the thrower alive. The knight starts on its right, so each move of the knight
// to the other side demands a visible turn, first during an attack and then during a hurt.
TEST(Thrower, KeepsFacingTheKnightThroughItsAttackAndItsHurt) {
    const float knightX = -1;
    ThrowerField t(Thrower(3, 100), &knightX);
    ASSERT_TRUE(t.f->Until([&] { return t.e->isAttacking; }, 4));
    EXPECT_TRUE(t.e->CheckFacingRight());

    // The knight jumps over it mid-swing: it turns and throws left.
    const float x = X(*t.e);
    // Two units to the left is still within reach, so the thrower should turn on the spot and not
    // walk. The missile's scale of -1 shows that the direction is taken when it throws, not when
    // the swing began.
    t.f->KnightOnTheGround(x - 2);
    t.f->scene->RunFrames(2);
    EXPECT_TRUE(t.e->isAttacking);
    EXPECT_FALSE(t.e->CheckFacingRight());
    ASSERT_TRUE(t.f->Until([&] { return !t.Thrown().empty(); }, 1));
    EXPECT_EQ(t.Thrown()[0].scaleX, -1);
    EXPECT_FLOAT_EQ(X(*t.e), x) << "stands while the knight is within reach";

    // Hurt, it still follows him with its eyes.
    ASSERT_TRUE(t.f->Until([&] { return !t.e->isAttacking; }, 2));
    // The wait above matters: a blow is certain to hurt a foe that is not attacking, while one in
    // mid-swing may keep going.
    t.e->takeDamage(1);
    ASSERT_TRUE(t.e->isHurt);
    t.f->KnightOnTheGround(x + 2);
    t.f->scene->RunFrames(2);
    EXPECT_TRUE(t.e->isHurt);
    EXPECT_TRUE(t.e->CheckFacingRight());
}

// The blows all land before another frame runs, so throwTime cannot be reached in between. The
// loop ends when the swing breaks, with 20 tries as its bound. Running on past throwTime then
// proves that the throw was cancelled and not just put off by the hurt.
TEST(Thrower, AnAttackCutShortBeforeTheThrowThrowsNothing) {
    const float knightX = -1;
    LevelData::Enemy setup = Thrower(3, 100);
    setup.difficult = 1;
    ThrowerField t(setup, &knightX);
    ASSERT_TRUE(t.f->Until([&] { return t.e->isAttacking; }, 4));
    // Blows in one frame: only the first hurts, but each may break the swing.
    for (int i = 0; i < 20 && t.e->isAttacking; ++i) t.e->takeDamage(1);
    ASSERT_TRUE(t.e->isHurt);
    EXPECT_FALSE(t.e->isAttacking);
    EXPECT_FALSE(Anim(*t.e).GetBool("isAttacking"));
    t.f->Run(t.e->throwTime + 0.1f);
    EXPECT_TRUE(t.Thrown().empty());
}

TEST(Thrower, ChasesAKnightOutOfReach) {
    const float knightX = -1;
    ThrowerField t(Thrower(3), &knightX);
    ASSERT_TRUE(t.f->Until([&] { return t.e->isDetectEnemy; }, 4));
    // Picks a moment between two swings, when attackTime holds what is left of the pause, so the
    // last check can compare it with the value after the chase.
    ASSERT_TRUE(t.f->Until([&] { return !t.e->isAttacking && !t.e->isHurt && t.e->attackTime > 0; }, 3));
    const float pause = t.e->attackTime;
    // Three units beyond reach, so half a second at speed 3 closes only 1.5 of them and the
    // thrower is still chasing when the checks run. The limit of 1.4 leaves a little room for the
    // first frame or so.
    t.f->KnightOnTheGround(X(*t.e) - (t.e->attackDistance + 3));
    const float x = X(*t.e);
    t.f->Run(0.5f);
    EXPECT_LT(X(*t.e), x - 1.4f);
    EXPECT_FALSE(t.e->CheckFacingRight());
    EXPECT_TRUE(Anim(*t.e).GetBool("isRunning"));
    EXPECT_FLOAT_EQ(t.e->attackTime, pause) << "chasing keeps the pause";
}

// ---------------------------------------------------------------- patroller

TEST(Patroller, PacesBetweenItsMarksAndThrowsAtTheKnightAtEachEnd) {
    // The throw goes toward the knight's side, not the castle's: in the second case the patroller
    // is left of the castle and still throws left.
    struct Case {
        float startX, knightX;
        float throwScale;
    } cases[] = {
        {-14, 20, 1},    // left side, knight to the right
        {-14, -40, -1},  // left side, knight far to the left
        {14, -20, -1},   // right side
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.startX) + " knight " + std::to_string(c.knightX));
        LevelData::Enemy setup = FoeOf(EnemyKind::patroller, c.startX);
        setup.speed = 3;
        Field f(setup);
        PatrollerController* e = &f.Get<PatrollerController>(0);
        // Raised to y = 30, the knight is out of the way and just his x matters for the direction
        // of the throws.
        f.PlaceTheKnight({c.knightX, 30, 0});
        // The builder's marks, mirrored on the left: the inner one nearer the castle.
        const float inner = e->secondPosX, outer = e->firstPosX;
        EXPECT_EQ(inner < 0, c.startX < 0);
        EXPECT_EQ(outer < 0, c.startX < 0);
        EXPECT_LT(std::fabs(inner), std::fabs(outer));

        float lo = 1e9f, hi = -1e9f;
        bool checkedFacing = false;
        std::vector<float> throwerX;  // where it stood at each throw
        // Steps 14 s one frame at a time, so the foe's position can be read in the very frame a
        // new missile shows up in the log. The extremes are gathered only after the first throw,
        // as the walk in starts outside the marks and would spoil them.
        for (int frame = 0; frame < 14 * 60; ++frame) {
            f.scene->Frame();
            const std::size_t thrown = f.Thrown(e->weapon).size();
            if (thrown > throwerX.size()) throwerX.push_back(X(*e));
            if (thrown >= 1) {
                lo = std::min(lo, X(*e));
                hi = std::max(hi, X(*e));
            }
            // On the outward leg it faces the way it walks.
            if (!checkedFacing && thrown == 1 && !e->isAttacking && !e->isHurt) {
                // The first throw is at the inner mark, so the next leg leads outward: to the
                // right exactly when the outer mark has the larger x. Waiting for the attack to
                // end matters, since during it the foe faces the knight.
                EXPECT_EQ(e->CheckFacingRight(), outer > inner);
                checkedFacing = true;
            }
        }
        const std::vector<Spawned> thrown = f.Thrown(e->weapon);
        ASSERT_GE(thrown.size(), 4u);
        // The walk in from the start passes the outer mark without a throw.
        for (std::size_t i = 0; i < thrown.size(); ++i) {
            // Throws alternate from the inner mark: numbers 0, 2 and 4 there, 1 and 3 at the outer
            // one. The tolerance of 0.06 is just over one frame's step at speed 3, which is 0.05.
            const float expectX = (i % 2 == 0) ? inner : outer;
            EXPECT_NEAR(throwerX[i], expectX, 0.06f) << "throw " << i;
            EXPECT_EQ(thrown[i].scaleX, c.throwScale) << "throw " << i;
        }
        EXPECT_GE(lo, std::min(inner, outer) - 0.1f);
        EXPECT_LE(hi, std::max(inner, outer) + 0.1f);
    }
}

// Three calls but two lines: the one dropped by the hit window must not log. The rammer differs,
// as its test below shows.
TEST(Patroller, LogsEachHitThatPassesTheWindow) {
    LevelData::Enemy setup = FoeOf(EnemyKind::patroller, -8);
    setup.health = 50;
    Field f(setup);
    PatrollerController* e = &f.Get<PatrollerController>(0);
    eng::LogCapture capture;
    e->takeDamage(1);
    e->takeDamage(1);  // inside the window
    f.Run(0.15f);
    e->takeDamage(1);
    EXPECT_EQ(std::count(capture.lines().begin(), capture.lines().end(), "In take damage.."), 2);
}

// ---------------------------------------------------------------- trooper on foot

float TrooperCycle(const TrooperController& e) {
    // The swing's state is looked up by the controller's own attackName, and not by a fixed
    // "Attack" as for the thrower.
    return StateLength(Anim(e), e.attackName) + e.waitAttackDuration;
}

// Twelve seeds for each side make the random stop point vary while each run stays repeatable.
TEST(Trooper, StopsAtARandomPointBetweenItsBoundsMirroredOnTheLeft) {
    for (float startX : {14.0f, -14.0f}) {
        std::set<int> tenths;
        for (std::uint64_t seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE(std::to_string(startX) + " seed " + std::to_string(seed));
            LevelData::Enemy setup = FoeOf(EnemyKind::trooper, startX);
            setup.speed = 4;
            Field f(setup, 1, seed);
            TrooperController* e = &f.Get<TrooperController>(0);
            const float a = std::min(e->firstPosX, e->secondPosX), b = std::max(e->firstPosX, e->secondPosX);
            // The two bounds are not negated for a trooper on the left, so the test mirrors them:
            // bounds of 3 and 7 would give the range -7 to -3. Negating swaps which end is the
            // lower one, hence -b comes first.
            const float lo = startX > 0 ? a : -b, hi = startX > 0 ? b : -a;
            EXPECT_GE(e->desPosX, lo);
            EXPECT_LE(e->desPosX, hi);
            ASSERT_TRUE(f.Until([&] { return e->isReachDes; }, 5));
            // The stop is noticed on a frame, so the trooper may be off the point by up to one
            // step, 4/60 at this speed.
            EXPECT_NEAR(X(*e), e->desPosX, 4.0f / 60 + 1e-3f);
            EXPECT_TRUE(Anim(*e).GetBool("canAttack"));
            const float x = X(*e);
            f.Run(1);
            EXPECT_FLOAT_EQ(X(*e), x) << "stays at its stop point";
            // Stop points are compared in tenths, so tiny differences do not pass for variety. At
            // least four different values must come out of the twelve seeds.
            tenths.insert(static_cast<int>(std::lround(e->desPosX * 10)));
        }
        EXPECT_GE(tenths.size(), 4u) << "the stop point should vary between troopers";
    }
}

// On the left the knight is put once behind the trooper and once beyond the castle, and the shots
// go right both times. This is the opposite of the patroller, which throws to the knight's side.
TEST(Trooper, ShootsTowardTheCastleSideWhereverTheKnightIs) {
    struct Case {
        float startX, knightX, scale;
    } cases[] = {{-14, -30, 1}, {-14, 20, 1}, {14, 30, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.startX) + " knight " + std::to_string(c.knightX));
        LevelData::Enemy setup = FoeOf(EnemyKind::trooper, c.startX);
        setup.speed = 6;
        Field f(setup);
        TrooperController* e = &f.Get<TrooperController>(0);
        f.KnightOnTheGround(c.knightX);
        ASSERT_TRUE(f.Until([&] { return e->isReachDes; }, 3));
        const float arrived = eng::Time::time();
        ASSERT_TRUE(f.Until([&] { return e->isAttacking; }, 0.1f)) << "shoots at once on arrival";
        EXPECT_TRUE(Anim(*e).GetBool("isSiegeAttacking"));
        EXPECT_FALSE(Anim(*e).GetBool("isRunning"));
        // Throws are due at throwTime, one cycle later and two cycles later, so this run takes in
        // exactly three. The extra 0.2 s absorbs frame rounding and is meant to stay well short of
        // a fourth.
        f.Run(e->throwTime + 2 * TrooperCycle(*e) + 0.2f);
        const std::vector<Spawned> thrown = f.Thrown(e->weapon);
        ASSERT_EQ(thrown.size(), 3u) << "one each swing and pause";
        EXPECT_NEAR(thrown[0].time - arrived, e->throwTime, 2.0f / 60);
        EXPECT_NEAR(thrown[1].time - thrown[0].time, TrooperCycle(*e), 3.0f / 60);
        for (const Spawned& t : thrown) EXPECT_EQ(t.scaleX, c.scale);
    }
}

TEST(Trooper, AHurtClearsItsAttackParameterAndItShootsAgainAfterThePause) {
    LevelData::Enemy setup = FoeOf(EnemyKind::trooper, -10);
    setup.speed = 6;
    setup.health = 100;
    Field f(setup);
    TrooperController* e = &f.Get<TrooperController>(0);
    ASSERT_TRUE(f.Until([&] { return e->isAttacking; }, 3));
    // A blow may leave the attack going, so it is repeated within the same frame until one breaks
    // it, as in the thrower's test. Health 100 is ample for that.
    for (int i = 0; i < 20 && e->isAttacking; ++i) e->takeDamage(1);
    ASSERT_TRUE(e->isHurt);
    EXPECT_FALSE(Anim(*e).GetBool("isSiegeAttacking"));
    EXPECT_TRUE(Anim(*e).GetBool("isHurt"));
    ASSERT_TRUE(f.Until([&] { return !e->isHurt; }, 1));
    const float recovered = eng::Time::time();
    EXPECT_TRUE(f.Thrown(e->weapon).empty());
    ASSERT_TRUE(f.Until([&] { return !f.Thrown(e->weapon).empty(); }, 4));
    // After the hurt the trooper serves a full pause and then a new swing up to its throw time;
    // the broken swing is not resumed.
    EXPECT_NEAR(f.Thrown(e->weapon)[0].time - recovered, e->waitAttackDuration + e->throwTime, 2.0f / 60);
}

// ---------------------------------------------------------------- rammer

class RammerSide : public testing::TestWithParam<float> {};

TEST_P(RammerSide, BattersTheCastleAtOnceAndNeverTheKnight) {
    const float side = GetParam();
    LevelData::Enemy setup = FoeOf(EnemyKind::rammer, side * 6);
    setup.speed = 3;
    Field f(setup, 1.25f);
    RammerController* e = &f.Get<RammerController>(0);
    // bladeAsBuilt holds the damage before difficulty is applied, which lets the test work out the
    // scaled blow by itself. With a built damage of 10, for example, 12.5 would become 12.
    const float blow = HalvesToEven(f.bladeAsBuilt[0] * 1.25f);
    const float full = f.castle().GetHealth();
    ASSERT_TRUE(f.Until([&] { return e->isReachCastle; }, 4));
    EXPECT_TRUE(f.Until([&] { return e->isAttacking; }, 0.05f)) << "the first blow comes at once";
    EXPECT_TRUE(Anim(*e).GetBool("canAttack"));
    EXPECT_FALSE(Anim(*e).GetBool("isRunning"));

    // The knight stands right where the ram swings.
    eng::GameObject& ram = e->gameObject().GetComponentInChildren<RamController>()->gameObject();
    // The ram's position is read at this moment, after the attack has begun, so the knight stands
    // in the path of the swing. His health must be the same after two blows on the castle.
    f.PlaceTheKnight(ram.transform().position());
    const float knightHealth = f.knight().health;
    ASSERT_TRUE(f.Until([&] { return f.castle().GetHealth() < full; }, 1));
    EXPECT_FLOAT_EQ(f.castle().GetHealth(), full - blow) << "scaled by 1.25, halves to even";
    // One more swing and pause from the first blow brings the second and no third. A total of
    // exactly two blows also shows that a single swing does not hurt the castle twice.
    f.Run(StateLength(Anim(*e), "Attack") + e->waitAttackDuration + 0.1f);
    EXPECT_FLOAT_EQ(f.castle().GetHealth(), full - 2 * blow);
    EXPECT_FLOAT_EQ(f.knight().health, knightHealth);
    EXPECT_FALSE(Anim(*e).GetBool("isHurt"));
}

// Here the log line comes even for a call the hit window drops: two lines, yet health falls just
// once, from 40 to 35.
TEST_P(RammerSide, AHitAtTheCastleLeavesItThereAndEveryCallIsLogged) {
    const float side = GetParam();
    LevelData::Enemy setup = FoeOf(EnemyKind::rammer, side * 4);
    setup.speed = 3;
    setup.health = 40;
    Field f(setup);
    RammerController* e = &f.Get<RammerController>(0);
    ASSERT_TRUE(f.Until([&] { return e->isReachCastle; }, 3));
    const float x = X(*e);
    eng::LogCapture capture;
    e->takeDamage(5);
    e->takeDamage(5);  // inside the window: logged all the same
    EXPECT_EQ(std::count(capture.lines().begin(), capture.lines().end(), "In take damage"), 2);
    EXPECT_FLOAT_EQ(e->health, 35);
    f.Run(2);
    EXPECT_TRUE(e->isReachCastle);
    EXPECT_FLOAT_EQ(X(*e), x);
    EXPECT_TRUE(f.Until([&] { return e->isAttacking; }, 3)) << "batters on after the hurt";

    // This blow still logs its own line, so the capture is cleared after it. The 0.2 s wait then
    // rules out the hit window, leaving death as the reason for the silence.
    e->takeDamage(100);
    capture.Clear();
    f.Run(0.2f);
    e->takeDamage(5);
    EXPECT_TRUE(capture.lines().empty()) << "a body logs nothing";
}

// The parameter is the sign of the starting x, so -1 starts the rammer on the left; the lambda
// turns it into a readable test name.
INSTANTIATE_TEST_SUITE_P(BothSides, RammerSide, testing::Values(-1.0f, 1.0f),
                         [](const testing::TestParamInfo<float>& i) {
                             return std::string(i.param < 0 ? "FromTheLeft" : "FromTheRight");
                         });

// ---------------------------------------------------------------- rider

struct RiderField {
    // Gives access to the rider's two animators: hurt, attack and death show on the skeleton,
    // running on the mount.
    RiderController* e = nullptr;
    std::unique_ptr<Field> f;
    // The knight on the ground at knightX, or parked above when unset.
    RiderField(LevelData::Enemy setup, const float* knightX) {
        f = std::make_unique<Field>(setup);
        e = &f->Get<RiderController>(0);
        if (knightX) f->KnightOnTheGround(*knightX);
    }
    eng::Animator& skeleton() const { return *e->skeletonAnim; }
    eng::Animator& mount() const { return *e->alienMonsterAnim; }
    // Reads the damage from the built sword, so the expected loss follows the level's content
    // instead of a number written here.
    float Blow() const { return e->gameObject().GetComponentInChildren<SwordController>()->damage; }
};

// The large default health keeps the rider alive through the blows of a test; the death test
// passes a small one.
LevelData::Enemy Rider(float speed, float health = 1000) {
    LevelData::Enemy e = FoeOf(EnemyKind::rider, -8);
    e.speed = speed;
    e.health = health;
    return e;
}

TEST(Rider, GallopsBackAndForthBetweenItsLimitsAndNeverStops) {
    RiderField r(Rider(6), nullptr);
    const float limit = r.e->limitPosX;
    EXPECT_TRUE(r.mount().GetBool("isRunning"));
    // The time limit is the distance from x = -8 to the limit at 6 units a second, plus a second
    // to spare. The position tolerance of 0.15 is a little over one frame's step of 0.1.
    ASSERT_TRUE(r.f->Until([&] { return !r.e->isDesRight; }, (limit + 8) / 6 + 1));
    EXPECT_NEAR(X(*r.e), limit, 0.15f);
    EXPECT_FLOAT_EQ(ScaleX(*r.e), V::kRiderScale) << "turned to face left";

    // A blow hurts the skeleton; the mount runs on.
    r.e->takeDamage(1);
    EXPECT_TRUE(r.e->isHurt);
    EXPECT_TRUE(r.skeleton().GetBool("isHurt"));
    const float x = X(*r.e);
    r.f->Run(0.5f);
    // Half a second at speed 6 is 3 units to the left, so the blow took nothing off the gallop.
    EXPECT_NEAR(X(*r.e), x - 3, 0.15f);
    ASSERT_TRUE(r.f->Until([&] { return r.e->isDesRight; }, 2 * limit / 6 + 1));
    EXPECT_NEAR(X(*r.e), -limit, 0.15f);
    EXPECT_FLOAT_EQ(ScaleX(*r.e), -V::kRiderScale);
}

TEST(Rider, StrikesTheKnightOncePerPass) {
    // At the kind's own gallop: its swing is timed to land at that pace.
    const float knightX = 0;
    RiderField r(FoeOf(EnemyKind::rider, -8), &knightX);
    const float full = r.f->knight().health;
    const float pace = r.e->speed;
    const float swing = StateLength(r.skeleton(), "Attack");

    ASSERT_TRUE(r.f->Until([&] { return r.e->isAttacking; }, 8 / pace));
    // The knight is at 0 and the rider comes from the left, so the swing should begin near
    // -attackDistance.
    EXPECT_NEAR(X(*r.e), knightX - r.e->attackDistance, 0.2f)
        << "swings when the knight is ahead and within reach";
    EXPECT_TRUE(r.skeleton().GetBool("isAttacking"));
    ASSERT_TRUE(r.f->Until([&] { return r.f->knight().health < full; }, swing));
    EXPECT_FLOAT_EQ(r.f->knight().health, full - r.Blow());
    ASSERT_TRUE(r.f->Until([&] { return !r.e->isAttacking; }, swing + 0.1f));

    // Ahead of it again in the same pass: it rides past without a second swing.
    r.f->KnightOnTheGround(X(*r.e) + 3);
    const float passed = r.f->knight().health;
    // The remaining way to the limit divided by the pace, with half a second to spare, so the wait
    // lasts for the rest of this pass.
    ASSERT_TRUE(r.f->Until([&] { return !r.e->isDesRight; }, (r.e->limitPosX - X(*r.e)) / pace + 0.5f));
    EXPECT_FLOAT_EQ(r.f->knight().health, passed);
    EXPECT_FALSE(r.e->isAttacking);

    // After the turn it is a new pass.
    ASSERT_TRUE(
        r.f->Until([&] { return r.e->isAttacking; }, (r.e->limitPosX - X(r.f->knight())) / pace + 0.5f));
    ASSERT_TRUE(r.f->Until([&] { return r.f->knight().health < passed; }, swing));
    EXPECT_FLOAT_EQ(r.f->knight().health, passed - r.Blow());
}

TEST(Rider, AKnightBehindItIsNotStruck) {
    // The rider heads right from about -8, which leaves the knight at its back. The unset
    // isTurnAttackUsed shows that the swing of this pass has not been spent on him.
    const float knightX = -9;  // just behind the rider
    RiderField r(Rider(10), &knightX);
    r.f->Run(0.15f);
    EXPECT_FALSE(r.e->isAttacking);
    EXPECT_FALSE(r.e->isTurnAttackUsed);
}

// A blow of 10 against 5 health kills at once. The mount has to stop with its rider, so both its
// running flag and the position after a second are checked.
TEST(Rider, DeathStopsTheMountAndDropsTheSkeletonWithoutASkull) {
    RiderField r(Rider(6, 5), nullptr);
    r.e->takeDamage(10);
    EXPECT_TRUE(r.skeleton().GetBool("isDead"));
    EXPECT_FALSE(r.mount().GetBool("isRunning"));
    EXPECT_EQ(r.f->Count("Skull"), 0);
    const float x = X(*r.e);
    r.f->Run(1);
    EXPECT_FLOAT_EQ(X(*r.e), x);
}

}  // namespace
