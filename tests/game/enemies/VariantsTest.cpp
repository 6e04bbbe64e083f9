/*
 * Plays the enemy kinds in a simulated level: first typed tests for the rules that all five share,
 * then tests for the habits of each kind. A test builds a Field, which runs the level for its
 * first moments, then drives the enemy by calling its public methods or by moving the knight. It
 * reads the outcome from public fields, animator parameters and two logs, one of spawned objects
 * and one of thrown missiles. Time runs in frames of 1/60 s, so many tolerances are given in steps
 * of that size.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "game/knight/Strike.h"
#include "tests/game/enemies/VariantTestScene.h"

using namespace enemy_test;
using namespace variant_test;

namespace {

// A level with one enemy of any kind built by `build`, optionally in a wave beside a second,
// far-away melee enemy (so the wave is not beaten by this one's death).
struct Field {
    // Both logs are declared before the scene and so destroyed after it, because objects in the
    // scene hold pointers to them. A Field must also stay at its address; the wrappers below keep
    // it behind a pointer, so they can be returned without moving it.
    std::vector<Spawned> log;
    std::vector<Thrown> thrown;
    std::unique_ptr<eng::TestScene> scene;
    // Stays null unless the field is built with inWave.
    WageManager* wave = nullptr;

    Field(const std::function<void(eng::Scene&, eng::GameObject* wave)>& build, FieldSpec field = {},
          bool inWave = false, std::uint64_t seed = 1) {
        scene = std::make_unique<eng::TestScene>(
            [&](eng::Scene& s) {
                AddField(s, &log, field, MissilePools(&thrown));
                eng::GameObject* w = nullptr;
                if (inWave) {
                    w = &AddWave(s);
                    wave = w->GetComponent<WageManager>();
                    EnemySpec far;
                    far.name = "Far";
                    far.position = {-40, 0, 0};
                    // Speed 0 keeps it at -40, away from the fight. The wave thus counts 2 alive
                    // at the start and 1 after the tested enemy's death.
                    far.speed = 0;
                    far.wave = w;
                    AddEnemy(s, far);
                }
                build(s, w);
            },
            seed);
        scene->Frame();
        // Set after the first frame, so that start-up code cannot overwrite it. Without defence
        // and recovery a blow costs the knight its full damage: a sword of 10 takes exactly 10.
        knight().defense = 0;
        knight().recoverHealth = 0;
        // Enemies already walk during this time: at speed 10 one that was placed at -8 is near -6
        // when the test gets control. Tests that measure a distance therefore read the position
        // first instead of taking it from the spec.
        scene->RunSeconds(0.2f);
    }
    KnightController& knight() const { return scene->Get<KnightController>(); }
    CastleController& castle() const { return scene->Get<CastleController>(); }
    void Run(float s) const { scene->RunSeconds(s); }
    template <class Pred>
    bool Until(Pred p, float seconds) const {
        // Turns seconds into whole frames and adds one for the fraction cut off: 0.1 s allows 7
        // frames, 0.05 s allows 4. The result is false when the time runs out first.
        return scene->RunUntil(p, static_cast<int>(seconds * 60) + 1);
    }
};

float X(const eng::Component& c) { return c.transform().position().x; }
float ScaleX(const eng::Component& c) { return c.transform().localScale().x; }
eng::Animator& Anim(const eng::Component& c) { return *c.gameObject().GetComponent<eng::Animator>(); }

// ---------------------------------------------------------------- rules every kind shares

template <class E>
struct Kind;
// Maps a controller type to its builder, so the typed tests can make any kind by the same call.
// The primary template has no body, so a kind added to the type list without its own
// specialization does not compile. kSkull says whether death by a blow leaves a skull.
template <>
struct Kind<ThrowerController> {
    static ThrowerController& Add(eng::Scene& s, const VariantSpec& v) { return AddThrower(s, v); }
    static constexpr bool kSkull = true;
};
template <>
struct Kind<PatrollerController> {
    static PatrollerController& Add(eng::Scene& s, const VariantSpec& v) { return AddPatroller(s, v); }
    static constexpr bool kSkull = true;
};
template <>
struct Kind<TrooperController> {
    // Takes the spec by value because it replaces the bounds: the defaults of 12 and 6 are a
    // patroller's marks, while a trooper needs the lower bound first.
    static TrooperController& Add(eng::Scene& s, VariantSpec v) {
        v.firstPosX = 5;
        v.secondPosX = 8;
        return AddTrooper(s, v);
    }
    static constexpr bool kSkull = true;
};
template <>
struct Kind<RammerController> {
    static RammerController& Add(eng::Scene& s, const VariantSpec& v) { return AddRammer(s, v); }
    static constexpr bool kSkull = true;
};
template <>
struct Kind<RiderController> {
    static RiderController& Add(eng::Scene& s, const VariantSpec& v) { return AddRider(s, v); }
    // The rider is the one kind here that leaves no skull.
    static constexpr bool kSkull = false;
};

template <class E>
class EveryVariant : public ::testing::Test {
protected:
    // The enemy lives in the scene owned by field, so the pointer is good as long as this struct
    // is.
    struct One {
        E* enemy = nullptr;
        std::unique_ptr<Field> field;
    };
    // The spec is a copy, because its parent is filled in during the build; a test can go on using
    // its own spec unchanged.
    static One Make(VariantSpec setup, FieldSpec fs = {}, bool inWave = false) {
        One o;
        o.field = std::make_unique<Field>(
            [&](eng::Scene& s, eng::GameObject* w) {
                // The wave exists only from this moment on. Without one, w is null and the enemy
                // belongs to no wave.
                setup.parent = w;
                o.enemy = &Kind<E>::Add(s, setup);
            },
            fs, inWave);
        return o;
    }
};

using Variants = ::testing::Types<ThrowerController, PatrollerController, TrooperController, RammerController,
                                  RiderController>;
TYPED_TEST_SUITE(EveryVariant, Variants);

// The enemy on the left has the centre to its right, and since the art faces left, turning to it
// gives a scale of -0.6; on the right side it keeps 0.6. The exp of 50 ends at 40, below even its
// unscaled value, so it is the cap that shows.
TYPED_TEST(EveryVariant, StartScalesHealthAndExpFacesTheCentreAndKeepsItsSpeed) {
    struct Case {
        float x;
        bool desRight;
        float scaleX;  // the art faces left at a positive scale
    } cases[] = {{-8, true, -0.6f}, {8, false, 0.6f}};
    for (const Case& c : cases) {
        VariantSpec setup;
        setup.position = {c.x, 0, 0};
        setup.health = 10;
        setup.exp = 50;
        setup.speed = 2;
        auto o = TestFixture::Make(setup, {.levelDifficulty = 1.25f});
        EXPECT_EQ(o.enemy->health, 12) << "12.5 goes to the even 12";
        EXPECT_EQ(o.enemy->startHealth, 12);
        EXPECT_EQ(o.enemy->exp, 40) << "capped";
        EXPECT_FLOAT_EQ(o.enemy->speed, 2) << "no random spread for the variants";
        EXPECT_FLOAT_EQ(o.enemy->startSpeed, 2);
        EXPECT_EQ(o.enemy->isDesRight, c.desRight) << c.x;
        EXPECT_FLOAT_EQ(ScaleX(*o.enemy), c.scaleX) << c.x;
    }
}

// The blow after 0.1 s is swallowed whole, with no loss of health and no number shown; the one
// after 0.15 s counts, 30 - 4 - 4 = 22. It comes just 0.05 s after the swallowed blow, so it also
// shows that a swallowed blow does not restart the window.
TYPED_TEST(EveryVariant, TwoHitsInsideTheWindowCountOnce) {
    VariantSpec setup;
    setup.health = 30;
    auto o = TestFixture::Make(setup);
    o.enemy->takeDamage(4);
    o.field->Run(0.1f);
    o.enemy->takeDamage(4);
    EXPECT_FLOAT_EQ(o.enemy->health, 26);
    EXPECT_EQ(Count(o.field->log, "Number4"), 1);
    o.field->Run(0.05f);
    o.enemy->takeDamage(4);
    EXPECT_FLOAT_EQ(o.enemy->health, 22);
    EXPECT_EQ(Count(o.field->log, "Number4"), 2);
    EXPECT_FLOAT_EQ(o.enemy->healthBar->fillAmount(), 22.0f / 30.0f);
}

TYPED_TEST(EveryVariant, DeathDropsLootGivesExpReportsToItsWaveAndGoesAway) {
    VariantSpec setup;
    setup.health = 5;
    setup.exp = 10;
    setup.coins = {2, 0, 1};
    auto o = TestFixture::Make(setup, {}, true);
    Field& f = *o.field;
    ASSERT_EQ(f.wave->GetNumberAliveEnemies(), 2);
    const float expBefore = f.knight().exp;

    // More damage than health: 5 - 7 leaves -2, which is not raised to 0. The value is checked
    // again below to show that the second blow did not count.
    o.enemy->takeDamage(7);
    EXPECT_TRUE(o.enemy->isDead);
    EXPECT_TRUE(o.enemy->GetDead());
    EXPECT_EQ(Count(f.log, "SilverCoin"), 2);
    EXPECT_EQ(Count(f.log, "GoldenCoin"), 0);
    EXPECT_EQ(Count(f.log, "Diamond"), 1);
    EXPECT_EQ(Count(f.log, "Skull"), Kind<TypeParam>::kSkull ? 1 : 0);
    EXPECT_EQ(f.wave->GetNumberAliveEnemies(), 1);
    EXPECT_GT(f.knight().exp, expBefore);
    EXPECT_FALSE(o.enemy->canvas->enabled());

    // A body takes no more blows.
    f.Run(0.2f);
    // The 0.2 s before this blow have closed the hit window, so it is death that turns the blow
    // away and not the window.
    o.enemy->takeDamage(7);
    EXPECT_FLOAT_EQ(o.enemy->health, -2);
    EXPECT_EQ(Count(f.log, "SilverCoin"), 2);
    EXPECT_EQ(f.wave->GetNumberAliveEnemies(), 1);

    f.Run(3.9f);  // 4.1 s after the blow
    EXPECT_TRUE(o.enemy->gameObject().activeSelf());
    // Still active at 4.1 s and gone at 4.35 s after the blow: the body is put away between the
    // two.
    f.Run(0.25f);
    EXPECT_FALSE(o.enemy->gameObject().activeSelf());
}

// The first poison takes 5 at 0, 1 and 2 s: 100 - 15 = 85. The run lasts 3.5 s, long enough for a
// fourth tick at 3 s to show up, and a single tick of the ignored poison would have taken 20 more.
TYPED_TEST(EveryVariant, PoisonTicksAtOnceThenEverySecondAndDoesNotStack) {
    VariantSpec setup;
    setup.health = 100;
    auto o = TestFixture::Make(setup);
    const float t0 = eng::Time::time();
    o.enemy->ReceivePoision(5, 3);
    EXPECT_FLOAT_EQ(o.enemy->health, 95) << "the first tick comes at once";
    o.field->Run(0.5f);
    o.enemy->ReceivePoision(20, 10);  // ignored while the first runs
    o.field->Run(3.0f);
    EXPECT_FLOAT_EQ(o.enemy->health, 85) << "three ticks: at 0, 1 and 2 s";
    EXPECT_EQ(Count(o.field->log, "Number5"), 3);
    EXPECT_FALSE(o.enemy->isPoisoned);
    EXPECT_GT(eng::Time::time() - t0, 3.0f);

    // Poison that kills: death, loot and report, no skull.
    o.enemy->ReceivePoision(50, 10);
    // The first tick of 50 leaves 35 of the 85; the second, 1 s later, takes it to -15. Hence
    // slightly more than 1 s.
    o.field->Run(1.1f);
    EXPECT_TRUE(o.enemy->isDead);
    // Holds for the kinds that do leave a skull after a blow as well.
    EXPECT_EQ(Count(o.field->log, "Skull"), 0);
}

// The second call, made while the first still runs, changes neither the speed nor the end: after
// 1.05 s the enemy is back at 2, although that call asked for 5 s.
TYPED_TEST(EveryVariant, ASlowDownEndsAtTheStartSpeed) {
    VariantSpec setup;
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
    VariantSpec setup;
    setup.health = 50;
    setup.difficult = 0;  // would keep any attack going
    auto o = TestFixture::Make(setup);
    // Set by hand to be sure of the case under test. With difficult at 0 an attack would go on
    // through the blow, whereas an enemy that is not attacking is hurt whatever that value is.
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

TYPED_TEST(EveryVariant, TheKnightsStrikeFindsItBehindItsHitColliderAndPoisonsIt) {
    VariantSpec setup;
    setup.health = 20;
    auto o = TestFixture::Make(setup);
    // The template keyword is needed because the type of o.enemy depends on the test's type
    // parameter; without it the < would be read as a comparison.
    const auto* body = o.enemy->gameObject().template GetComponent<eng::Collider2D>();
    ASSERT_NE(body, nullptr);
    Strike::Blow blow;
    blow.damage = 6;
    blow.extra = Strike::EnemyExtra::Poison(2, 1.5f);
    // The strike is given a collider, not an enemy. It has to find the controller behind it among
    // the kinds in AllTargets, so a kind left out of that list would not be struck.
    Strike::Result r = Strike::HitWith(AllTargets{}, *body, {0, 0, 0}, blow);
    EXPECT_TRUE(r.struck);
    EXPECT_EQ(r.target, Strike::Target::Enemy);
    EXPECT_FALSE(r.isDead);
    // 20 - 6 - 2. Both losses come in the same instant, so the poison's first tick is not held
    // back by the hit window the blow has opened.
    EXPECT_FLOAT_EQ(o.enemy->health, 12) << "6 from the blow, 2 from the poison's first tick";
    EXPECT_TRUE(o.enemy->isPoisoned);

    // Long enough for the hit window to close, and too short for the poison's next tick at 1 s.
    // The blow of 20 then meets 12 health.
    o.field->Run(0.2f);
    blow.damage = 20;
    blow.extra = {};
    r = Strike::HitWith(AllTargets{}, *body, {0, 0, 0}, blow);
    EXPECT_TRUE(r.isDead);
}

// ---------------------------------------------------------------- hunter-thrower

struct ThrowerField {
    ThrowerController* e = nullptr;
    std::unique_ptr<Field> f;
    // The knight's place steers these tests: at y 30 he goes unnoticed, while at (-1, 0) he stands
    // in the way of a thrower walking in from -8.
    ThrowerField(VariantSpec setup, eng::Vec3 knightAt) {
        f = std::make_unique<Field>([&](eng::Scene& s, eng::GameObject*) { e = &AddThrower(s, setup); },
                                    FieldSpec{.knightPosition = knightAt});
    }
};

TEST(Thrower, WalksToTheCastleSideAndOnThroughTheCastle) {
    VariantSpec setup;
    setup.position = {-8, 0, 0};
    setup.speed = 2;
    ThrowerField t(setup, {0, 30, 0});
    const float x0 = X(*t.e);
    t.f->Run(5);
    // 5 s at speed 2 make 10 units, from about -7.6 to 2.4, so the walk leads past the centre.
    EXPECT_NEAR(X(*t.e), x0 + 10, 0.02f) << "the castle does not stop it";
    EXPECT_FALSE(t.e->isDetectEnemy);
    EXPECT_TRUE(t.f->thrown.empty());
}

TEST(Thrower, NoticesTheKnightAndThrowsAtHimAtItsThrowTime) {
    VariantSpec setup;
    setup.position = {-8, 0, 0};
    setup.speed = 3;
    setup.throwTime = 0.25f;
    setup.waitAttackDuration = 1;
    ThrowerField t(setup, {-1, 0, 0});
    ASSERT_TRUE(t.f->Until([&] { return t.e->isDetectEnemy; }, 4));
    ASSERT_TRUE(t.f->Until([&] { return t.e->isAttacking; }, 0.1f));
    const float start = eng::Time::time();
    EXPECT_FALSE(Anim(*t.e).GetBool("isRunning"));
    EXPECT_TRUE(Anim(*t.e).GetBool("canAttack"));
    // Read at the start of the swing. The thrower stands still while it swings, so the spot still
    // holds at the throw 0.25 s later.
    const eng::Vec3 hand = t.e->throwPos->position();

    ASSERT_TRUE(t.f->Until([&] { return !t.f->thrown.empty(); }, 1));
    const Thrown axe = t.f->thrown[0];  // a copy: the list grows below
    EXPECT_EQ(axe.tag, kMissile);
    // Start and throw are both seen at whole frames only, hence a tolerance of one and a half
    // frames.
    EXPECT_NEAR(axe.time - start, 0.25f, 1.5f / 60);
    EXPECT_NEAR(axe.position.x, hand.x, 1e-4f);
    EXPECT_NEAR(axe.position.y, hand.y, 1e-4f);
    EXPECT_EQ(axe.scaleX, 1) << "thrown the way it faces: right, at the knight";

    // The next throw waits for the end of the swing and the pause.
    ASSERT_TRUE(t.f->Until([&] { return t.f->thrown.size() == 2; }, 3));
    // A swing begun at 0 throws at 0.25 s and ends at 0.5 s; after the pause the next begins at
    // 1.5 s and throws at 1.75 s. The gap is 1.5 s wherever throwTime lies in the swing.
    EXPECT_NEAR(t.f->thrown[1].time - axe.time, 0.5f + 1.0f, 3.0f / 60);
}

TEST(Thrower, KeepsFacingTheKnightThroughItsAttackAndItsHurt) {
    VariantSpec setup;
    setup.position = {-8, 0, 0};
    setup.speed = 3;
    setup.throwTime = 0.3f;
    setup.health = 100;
    ThrowerField t(setup, {-1, 0, 0});
    ASSERT_TRUE(t.f->Until([&] { return t.e->isAttacking; }, 4));
    EXPECT_TRUE(t.e->CheckFacingRight());

    // The knight jumps over it mid-swing: it turns and throws left.
    const float x = X(*t.e);
    // Moved in the first frames of the swing, well before the throw at 0.3 s, so there is time to
    // turn before the missile leaves.
    t.f->knight().transform().SetPosition({x - 2, 0, 0});
    t.f->scene->RunFrames(2);
    EXPECT_TRUE(t.e->isAttacking);
    EXPECT_FALSE(t.e->CheckFacingRight());
    ASSERT_TRUE(t.f->Until([&] { return !t.f->thrown.empty(); }, 1));
    EXPECT_EQ(t.f->thrown[0].scaleX, -1);
    EXPECT_FLOAT_EQ(X(*t.e), x) << "stands while the knight is within reach";

    // Hurt, it still follows him with its eyes.
    ASSERT_TRUE(t.f->Until([&] { return !t.e->isAttacking; }, 1));
    // Struck only after the swing has ended, since a blow is certain to hurt an enemy that is not
    // attacking.
    t.e->takeDamage(1);
    ASSERT_TRUE(t.e->isHurt);
    t.f->knight().transform().SetPosition({x + 2, 0, 0});
    t.f->scene->RunFrames(2);
    EXPECT_TRUE(t.e->isHurt);
    EXPECT_TRUE(t.e->CheckFacingRight());
}

TEST(Thrower, AnAttackCutShortBeforeTheThrowThrowsNothing) {
    VariantSpec setup;
    setup.position = {-8, 0, 0};
    setup.speed = 3;
    setup.throwTime = 0.3f;
    setup.health = 100;
    // At this value chance decides whether a blow breaks the swing, which is why the loop below
    // tries up to 20 times.
    setup.difficult = 1;
    ThrowerField t(setup, {-1, 0, 0});
    ASSERT_TRUE(t.f->Until([&] { return t.e->isAttacking; }, 4));
    // Blows in one frame: only the first hurts, but each may break the swing.
    for (int i = 0; i < 20 && t.e->isAttacking; ++i) t.e->takeDamage(1);
    ASSERT_TRUE(t.e->isHurt);
    EXPECT_FALSE(t.e->isAttacking);
    EXPECT_FALSE(Anim(*t.e).GetBool("isAttacking"));
    // Runs past the throw planned for 0.3 s, but ends before a new swing could throw: the hurt of
    // 0.3 s and the default pause of 1 s come first.
    t.f->Run(0.4f);
    EXPECT_TRUE(t.f->thrown.empty());
}

TEST(Thrower, ChasesAKnightOutOfReach) {
    VariantSpec setup;
    setup.position = {-8, 0, 0};
    setup.speed = 3;
    setup.attackDistance = 2;
    ThrowerField t(setup, {-1, 0, 0});
    ASSERT_TRUE(t.f->Until([&] { return t.e->isDetectEnemy; }, 4));
    // No attack, no hurt and attackTime above 0: this is the pause between two throws, the state
    // in which the chase has to begin.
    ASSERT_TRUE(t.f->Until([&] { return !t.e->isAttacking && !t.e->isHurt && t.e->attackTime > 0; }, 2));
    const float pause = t.e->attackTime;
    // 8 units away with a reach of 2, so the thrower has to walk to get at him.
    t.f->knight().transform().SetPosition({X(*t.e) - 8, 0, 0});
    const float x = X(*t.e);
    t.f->Run(0.5f);
    // 0.5 s at speed 3 make 1.5 units; the limit of 1.4 leaves room for two frames of 0.05 each.
    EXPECT_LT(X(*t.e), x - 1.4f);
    EXPECT_FALSE(t.e->CheckFacingRight());
    EXPECT_TRUE(Anim(*t.e).GetBool("isRunning"));
    // The timer stands still during the chase, so the thrower still owes the rest of its pause
    // when it catches up.
    EXPECT_FLOAT_EQ(t.e->attackTime, pause) << "chasing keeps the pause";
}

// ---------------------------------------------------------------- patroller

TEST(Patroller, PacesBetweenItsMarksAndThrowsAtTheKnightAtEachEnd) {
    // inner and outer are the marks expected after the start: 6 and 12 as given on the right,
    // negated on the left. throwScale follows the side on which the knight is, not the way the
    // patroller walks, as the second case shows.
    struct Case {
        float startX, knightX;
        float inner, outer;
        float throwScale;
    } cases[] = {
        {-14, 20, -6, -12, 1},    // left side, knight to the right
        {-14, -40, -6, -12, -1},  // left side, knight far to the left
        {14, -20, 6, 12, -1},     // right side
    };
    for (const Case& c : cases) {
        PatrollerController* e = nullptr;
        VariantSpec setup;
        setup.position = {c.startX, 0, 0};
        setup.speed = 3;
        setup.firstPosX = 12;
        setup.secondPosX = 6;
        Field f([&](eng::Scene& s, eng::GameObject*) { e = &AddPatroller(s, setup); },
                {.knightPosition = {c.knightX, 30, 0}});
        EXPECT_FLOAT_EQ(e->secondPosX, c.inner);
        EXPECT_FLOAT_EQ(e->firstPosX, c.outer);

        float lo = 1e9f, hi = -1e9f;
        bool checkedFacing = false;
        std::vector<float> throwerX;  // where it stood at each throw
        // Enough for four throws: the 8 units to the inner mark take about 2.7 s, each leg of 6
        // units 2 s and each swing 0.5 s, which puts the fourth throw before 11 s.
        for (int frame = 0; frame < 14 * 60; ++frame) {
            f.scene->Frame();
            // Noted in the very frame of the throw. Throws lie seconds apart, so one entry a frame
            // suffices and both lists keep the same indices.
            if (f.thrown.size() > throwerX.size()) throwerX.push_back(X(*e));
            // The range is tracked from the first throw on. The walk in starts at 14, outside the
            // outer mark at 12, and would spoil it.
            if (f.thrown.size() >= 1) {
                lo = std::min(lo, X(*e));
                hi = std::max(hi, X(*e));
            }
            // On the outward leg it faces the way it walks.
            if (!checkedFacing && f.thrown.size() == 1 && !e->isAttacking && !e->isHurt) {
                // The first throw is made at the inner mark, so the leg after it leads outward: to
                // the right when the outer mark has the greater x, as on the right side.
                const bool outwardIsRight = c.outer > c.inner;
                EXPECT_EQ(e->CheckFacingRight(), outwardIsRight) << c.startX;
                checkedFacing = true;
            }
        }
        ASSERT_GE(f.thrown.size(), 4u) << c.startX;
        // The walk in from the start passes the outer mark without a throw.
        for (std::size_t i = 0; i < f.thrown.size(); ++i) {
            // The walk in ends at the inner mark, so throws 0, 2, 4 happen there and 1, 3, 5 at
            // the outer one.
            const float expectX = (i % 2 == 0) ? c.inner : c.outer;
            // One step at speed 3 is 0.05, so the patroller may pass a mark by a single frame.
            EXPECT_NEAR(throwerX[i], expectX, 0.06f) << c.startX << " throw " << i;
            EXPECT_EQ(f.thrown[i].scaleX, c.throwScale) << c.startX << " throw " << i;
        }
        EXPECT_GE(lo, std::min(c.inner, c.outer) - 0.1f);
        EXPECT_LE(hi, std::max(c.inner, c.outer) + 0.1f);
    }
}

TEST(Patroller, LogsEachHitThatPassesTheWindow) {
    PatrollerController* e = nullptr;
    VariantSpec setup;
    setup.health = 50;
    Field f([&](eng::Scene& s, eng::GameObject*) { e = &AddPatroller(s, setup); });
    // Opened after the field has been built, so lines logged during the start do not count.
    eng::LogCapture capture;
    e->takeDamage(1);
    e->takeDamage(1);  // inside the window
    f.Run(0.15f);
    e->takeDamage(1);
    // The whole line has to match, both dots included; the rammer's line has none.
    EXPECT_EQ(std::count(capture.lines().begin(), capture.lines().end(), "In take damage.."), 2);
}

// ---------------------------------------------------------------- trooper on foot

TEST(Trooper, StopsAtARandomPointBetweenItsBoundsMirroredOnTheLeft) {
    for (float startX : {14.0f, -14.0f}) {
        // Stop points rounded to tenths. Between 5 and 8 there are 31 such values, and at least 4
        // different ones in 12 seeds are asked for, which leaves room for repeats.
        std::set<int> tenths;
        for (std::uint64_t seed = 1; seed <= 12; ++seed) {
            TrooperController* e = nullptr;
            VariantSpec setup;
            setup.position = {startX, 0, 0};
            setup.speed = 4;
            setup.firstPosX = 5;
            setup.secondPosX = 8;
            Field f([&](eng::Scene& s, eng::GameObject*) { e = &AddTrooper(s, setup); }, {}, false, seed);
            // On the left the bounds change sign and thereby swap: 5 to 8 becomes -8 to -5.
            const float lo = startX > 0 ? 5.0f : -8.0f, hi = startX > 0 ? 8.0f : -5.0f;
            EXPECT_GE(e->desPosX, lo) << startX << " seed " << seed;
            EXPECT_LE(e->desPosX, hi) << startX << " seed " << seed;
            ASSERT_TRUE(f.Until([&] { return e->isReachDes; }, 5));
            // One step at speed 4 is 4/60, about 0.067, which is how far it may pass its point
            // before it stops.
            EXPECT_NEAR(X(*e), e->desPosX, 4.0f / 60 + 1e-3f);
            EXPECT_TRUE(Anim(*e).GetBool("canAttack"));
            const float x = X(*e);
            f.Run(1);
            EXPECT_FLOAT_EQ(X(*e), x) << "stays at its stop point";
            tenths.insert(static_cast<int>(std::lround(e->desPosX * 10)));
        }
        EXPECT_GE(tenths.size(), 4u) << "the stop point should vary between troopers";
    }
}

TEST(Trooper, ShootsTowardTheCastleSideWhereverTheKnightIs) {
    // In the first and last case the knight is behind the trooper, in the second in front of it.
    // The scale depends on the trooper's side alone: +1 from the left, -1 from the right.
    struct Case {
        float startX, knightX, scale;
    } cases[] = {{-14, -30, 1}, {-14, 20, 1}, {14, 30, -1}};
    for (const Case& c : cases) {
        TrooperController* e = nullptr;
        VariantSpec setup;
        setup.position = {c.startX, 0, 0};
        setup.speed = 6;
        setup.firstPosX = 5;
        setup.secondPosX = 8;
        setup.throwTime = 0.25f;
        setup.waitAttackDuration = 1;
        Field f([&](eng::Scene& s, eng::GameObject*) { e = &AddTrooper(s, setup); },
                {.knightPosition = {c.knightX, 0, 0}});
        ASSERT_TRUE(f.Until([&] { return e->isReachDes; }, 3));
        const float arrived = eng::Time::time();
        ASSERT_TRUE(f.Until([&] { return e->isAttacking; }, 0.1f)) << "shoots at once on arrival";
        EXPECT_TRUE(Anim(*e).GetBool("isSiegeAttacking"));
        EXPECT_FALSE(Anim(*e).GetBool("isRunning"));
        // Swings start 0, 1.5 and 3 s after arrival and throw 0.25 s later. The third missile
        // leaves at 3.25 s, inside this run, and the fourth would leave at 4.75 s.
        f.Run(3.4f);
        ASSERT_EQ(f.thrown.size(), 3u) << c.startX << " (every 0.5 s swing + 1 s pause)";
        EXPECT_NEAR(f.thrown[0].time - arrived, 0.25f, 2.0f / 60);
        for (const Thrown& t : f.thrown) EXPECT_EQ(t.scaleX, c.scale) << c.startX << " knight " << c.knightX;
    }
}

TEST(Trooper, AHurtClearsItsAttackParameterAndItShootsAgainAfterThePause) {
    TrooperController* e = nullptr;
    VariantSpec setup;
    setup.position = {-10, 0, 0};
    setup.speed = 6;
    setup.health = 100;
    setup.firstPosX = 5;
    setup.secondPosX = 8;
    setup.throwTime = 0.3f;
    setup.waitAttackDuration = 1;
    Field f([&](eng::Scene& s, eng::GameObject*) { e = &AddTrooper(s, setup); });
    ASSERT_TRUE(f.Until([&] { return e->isAttacking; }, 3));
    // Repeated because one blow may fail to break the swing. The blows fall in one frame, long
    // before the throw at 0.3 s, so no missile has left yet.
    for (int i = 0; i < 20 && e->isAttacking; ++i) e->takeDamage(1);
    ASSERT_TRUE(e->isHurt);
    EXPECT_FALSE(Anim(*e).GetBool("isSiegeAttacking"));
    EXPECT_TRUE(Anim(*e).GetBool("isHurt"));
    ASSERT_TRUE(f.Until([&] { return !e->isHurt; }, 1));
    const float recovered = eng::Time::time();
    EXPECT_TRUE(f.thrown.empty());
    ASSERT_TRUE(f.Until([&] { return !f.thrown.empty(); }, 3));
    // The full pause of 1 s counts from the end of the hurt, then the new swing takes 0.3 s to its
    // throw: 1.3 s in all.
    EXPECT_NEAR(f.thrown[0].time - recovered, 1.0f + 0.3f, 2.0f / 60);
}

// ---------------------------------------------------------------- rammer

TEST(Rammer, BattersTheCastleAtOnceAndNeverTheKnight) {
    RammerController* e = nullptr;
    VariantSpec setup;
    setup.position = {-6, 0, 0};
    setup.speed = 3;
    setup.swordDamage = 10;
    setup.waitAttackDuration = 1;
    Field f([&](eng::Scene& s, eng::GameObject*) { e = &AddRammer(s, setup); }, {.levelDifficulty = 1.25f});
    const float full = f.castle().GetHealth();
    ASSERT_TRUE(f.Until([&] { return e->isReachCastle; }, 3));
    EXPECT_TRUE(f.Until([&] { return e->isAttacking; }, 0.05f)) << "the first blow comes at once";
    EXPECT_TRUE(Anim(*e).GetBool("canAttack"));
    EXPECT_FALSE(Anim(*e).GetBool("isRunning"));

    // The knight stands right where the ram swings.
    eng::GameObject* ram = e->gameObject().FindChild("weapon");
    // Put right onto the ram's collider, so that unchanged health means the ram passes him over
    // and not that it missed him.
    f.knight().transform().SetPosition(ram->transform().position());
    const float knightHealth = f.knight().health;
    ASSERT_TRUE(f.Until([&] { return f.castle().GetHealth() < full; }, 1));
    EXPECT_FLOAT_EQ(f.castle().GetHealth(), full - 12) << "10 scaled by 1.25, to the even 12";
    // Blows are 1.5 s apart, a swing of 0.5 s and a pause of 1 s, so this run holds exactly one
    // more: 12 + 12 = 24. It also shows that one swing strikes the castle once.
    f.Run(1.6f);
    EXPECT_FLOAT_EQ(f.castle().GetHealth(), full - 24);
    EXPECT_FLOAT_EQ(f.knight().health, knightHealth);
    EXPECT_FALSE(Anim(*e).GetBool("isHurt"));
}

TEST(Rammer, AHitAtTheCastleLeavesItThereAndEveryCallIsLogged) {
    RammerController* e = nullptr;
    VariantSpec setup;
    setup.position = {-4, 0, 0};
    setup.speed = 3;
    setup.health = 40;
    Field f([&](eng::Scene& s, eng::GameObject*) { e = &AddRammer(s, setup); });
    ASSERT_TRUE(f.Until([&] { return e->isReachCastle; }, 2));
    const float x = X(*e);
    eng::LogCapture capture;
    e->takeDamage(5);
    e->takeDamage(5);  // inside the window: logged all the same
    // Two lines, though health falls by one blow only, from 40 to 35. The rammer logs whether or
    // not the hit window lets the blow through; the patroller logs just the blows that count.
    EXPECT_EQ(std::count(capture.lines().begin(), capture.lines().end(), "In take damage"), 2);
    EXPECT_FLOAT_EQ(e->health, 35);
    f.Run(2);
    EXPECT_TRUE(e->isReachCastle);
    EXPECT_FLOAT_EQ(X(*e), x);
    EXPECT_TRUE(f.Until([&] { return e->isAttacking; }, 2)) << "batters on after the hurt";

    e->takeDamage(100);
    // Drops the line of the killing blow, so what is captured from here on comes from the body.
    // The 0.2 s that follow close the hit window, leaving death as the reason for the silence.
    capture.Clear();
    f.Run(0.2f);
    e->takeDamage(5);
    EXPECT_TRUE(capture.lines().empty()) << "a body logs nothing";
}

// ---------------------------------------------------------------- rider

struct RiderField {
    RiderController* e = nullptr;
    std::unique_ptr<Field> f;
    explicit RiderField(VariantSpec setup, eng::Vec3 knightAt = {0, 0, 0}) {
        f = std::make_unique<Field>([&](eng::Scene& s, eng::GameObject*) { e = &AddRider(s, setup); },
                                    FieldSpec{.knightPosition = knightAt});
    }
    // The controller's own animator pointer, which AddRider does not set. By the time a test can
    // call this, the field has already run its first frames.
    eng::Animator& skeleton() const { return *e->skeletonAnim; }
    eng::Animator& mount() const { return *e->alienMonsterAnim; }
};

TEST(Rider, GallopsBackAndForthBetweenItsLimitsAndNeverStops) {
    VariantSpec setup;
    setup.position = {-8, 0, 0};
    setup.speed = 6;
    setup.limitPosX = 10;
    setup.health = 1000;
    RiderField r(setup, {0, 30, 0});
    EXPECT_TRUE(r.mount().GetBool("isRunning"));
    ASSERT_TRUE(r.f->Until([&] { return !r.e->isDesRight; }, 4));
    // One step at speed 6 is 0.1, so 0.15 lets the rider pass its limit by a frame before it
    // turns.
    EXPECT_NEAR(X(*r.e), 10, 0.15f);
    EXPECT_FLOAT_EQ(ScaleX(*r.e), 0.6f) << "turned to face left";

    // A blow hurts the skeleton; the mount runs on.
    r.e->takeDamage(1);
    EXPECT_TRUE(r.e->isHurt);
    EXPECT_TRUE(r.skeleton().GetBool("isHurt"));
    const float x = X(*r.e);
    r.f->Run(0.5f);
    // 0.5 s at speed 6 are 3 units to the left: the full speed, although the skeleton's hurt falls
    // into this time.
    EXPECT_NEAR(X(*r.e), x - 3, 0.15f);
    ASSERT_TRUE(r.f->Until([&] { return r.e->isDesRight; }, 4));
    EXPECT_NEAR(X(*r.e), -10, 0.15f);
    EXPECT_FLOAT_EQ(ScaleX(*r.e), -0.6f);
}

TEST(Rider, StrikesTheKnightOncePerPass) {
    VariantSpec setup;
    setup.position = {-8, 0, 0};
    setup.speed = 10;
    setup.limitPosX = 10;
    setup.attackDistance = 4;
    setup.swordDamage = 10;
    RiderField r(setup, {0, 0, 0});
    const float full = r.f->knight().health;

    ASSERT_TRUE(r.f->Until([&] { return r.e->isAttacking; }, 1));
    // The knight is at 0 and the reach is 4, so the swing begins near -4; a step at speed 10 is
    // about 0.17.
    EXPECT_NEAR(X(*r.e), -4, 0.2f) << "swings when the knight is ahead and within reach";
    EXPECT_TRUE(r.skeleton().GetBool("isAttacking"));
    ASSERT_TRUE(r.f->Until([&] { return r.f->knight().health < full; }, 0.6f));
    EXPECT_FLOAT_EQ(r.f->knight().health, full - 10);
    ASSERT_TRUE(r.f->Until([&] { return !r.e->isAttacking; }, 1));

    // Ahead of it again in the same pass: it rides past without a second swing.
    r.f->knight().transform().SetPosition({X(*r.e) + 3, 0, 0});
    // The swing has carried the rider from -4 to about 1, so the knight now stands near 4, within
    // reach and short of the limit at 10. What holds the rider back is the strike already used up
    // in this pass.
    const float passed = r.f->knight().health;
    ASSERT_TRUE(r.f->Until([&] { return !r.e->isDesRight; }, 1.5f));
    EXPECT_FLOAT_EQ(r.f->knight().health, passed);
    EXPECT_FALSE(r.e->isAttacking);

    // After the turn it is a new pass.
    ASSERT_TRUE(r.f->Until([&] { return r.e->isAttacking; }, 1));
    // Riding back from 10, it comes within 4 of the knight near x 8 and strikes a second time,
    // which makes 20 over the two passes.
    ASSERT_TRUE(r.f->Until([&] { return r.f->knight().health < passed; }, 0.6f));
    EXPECT_FLOAT_EQ(r.f->knight().health, passed - 10);
}

TEST(Rider, AKnightBehindItIsNotStruck) {
    VariantSpec setup;
    setup.position = {-8, 0, 0};
    setup.speed = 10;
    setup.attackDistance = 4;
    RiderField r(setup, {-9, 0, 0});  // just behind the rider
    // By the end of this run the rider has come from -8 to about -4.5. For most of the way the
    // knight was less than 4 behind, so distance alone would have started a swing.
    r.f->Run(0.15f);
    EXPECT_FALSE(r.e->isAttacking);
    // The strike of this pass is not used up either, so a knight met ahead could still be struck.
    EXPECT_FALSE(r.e->isTurnAttackUsed);
}

TEST(Rider, DeathStopsTheMountAndDropsTheSkeletonWithoutASkull) {
    VariantSpec setup;
    setup.position = {-8, 0, 0};
    setup.speed = 6;
    setup.health = 5;
    RiderField r(setup, {0, 30, 0});
    r.e->takeDamage(10);
    // Read right after the blow without running a frame: takeDamage sets the parameters of both
    // animators before it returns.
    EXPECT_TRUE(r.skeleton().GetBool("isDead"));
    EXPECT_FALSE(r.mount().GetBool("isRunning"));
    EXPECT_EQ(Count(r.f->log, "Skull"), 0);
    const float x = X(*r.e);
    r.f->Run(1);
    // 1 s at speed 6 would have been 6 units; the dead rider does not slide on.
    EXPECT_FLOAT_EQ(X(*r.e), x);
}

}  // namespace
