// Coins that hop out of fallen enemies, and the pig's barrel that breaks into a supply.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/TestScene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Time.h"
#include "game/level/BarrelController.h"
#include "game/level/CoinController.h"
#include "game/level/FireworkController.h"
#include "game/level/ObjectPooler.h"
#include "game/level/PigController.h"
#include "game/level/SelfDisable.h"
#include "game/level/SpawnerController.h"
#include "tests/game/level/SoundProbe.h"

using eng::GameObject;
using eng::Rigidbody2D;
using eng::Scene;
using eng::TestScene;
using eng::Time;
using eng::Vec2;
using eng::Vec3;

namespace {

// Steps coins, the running pig, its barrel and the supplies through small scenes and checks where
// and when each one changes. CoinScene hands out coins from a pool over a ground and a plank.
// PigScene wires a chain: the pig releases the barrel, the barrel breaks on the ground, and one of
// two supplies appears. Both run one frame before the test body starts, so expected positions and
// times count from there. Random choices hang on the scene's seed, so tests that need several
// outcomes go through many seeds or many coins. Results are read from active flags, animator
// bools, positions and the number of sounds played.
constexpr float kFrame = Time::kFrameSeconds;

// A 400-wide ground tagged "Ground" whose top is at y = -3.
void AddGround(Scene& s) {
    GameObject& ground = s.CreateObject("Ground");
    ground.SetTag("Ground");
    // The centre at -3.5 plus half the height of 1 gives the top at -3, and the 400 width covers x
    // from -200 to 200. The height bounds in the tests below rest on this top.
    ground.transform().SetPosition({0, -3.5f, 0});
    ground.AddComponent<eng::BoxCollider2D>(Vec2{400, 1});
}

// An animator that only holds the given bool parameters.
std::shared_ptr<const eng::AnimatorController> BoolsOnly(const std::string& name) {
    // The name is spliced into the JSON between two raw strings, so it must not hold quotes or
    // backslashes. The one looping state has no transitions: setting the bool changes only the
    // value the tests read back.
    auto loaded = eng::AnimatorController::Parse(
        R"({"parameters": [{"name": ")" + name +
            R"(", "type": "bool"}], "states": [{"name": "Idle", "length": 1, "loop": true}]})",
        "supplies-test");
    // An EXPECT, since ASSERT can only be used in functions that return void. After a failed parse
    // the test goes on with whatever controller was loaded.
    EXPECT_TRUE(loaded.controller) << loaded.error;
    return loaded.controller;
}

// ---- Coins ---------------------------------------------------------------------------------

struct CoinScene {
    // With the default pool of one coin a second Drop hands out the same object again, which the
    // reuse checks depend on. A test that needs several coins at once must ask for a larger pool.
    explicit CoinScene(int poolSize = 1) {
        t = std::make_unique<TestScene>([poolSize](Scene& s) {
            AddGround(s);
            // A plank that is not ground: coins may rest on it but cannot be picked up there.
            GameObject& plank = s.CreateObject("Plank");
            plank.SetTag("Wood");
            plank.transform().SetPosition({100, 0, 0});
            // The top lies at y = 0.25. The plank reaches 20 to each side of x = 100, because a
            // coin hops sideways at up to 4 per second and could drift 12 in the three seconds a
            // test watches it.
            plank.AddComponent<eng::BoxCollider2D>(Vec2{40, 0.5f});

            GameObject& pooler = s.CreateObject("Pooler");
            ObjectPooler& pools = pooler.AddComponent<ObjectPooler>();
            pooler.AddComponent<SpawnerController>();
            pools.pools.push_back({"GoldenCoin",
                                   [](Scene& sc) -> GameObject& {
                                       GameObject& coin = sc.CreateObject("Coin");
                                       coin.SetTag("Coin");
                                       coin.AddComponent<Rigidbody2D>().SetFreezeRotation(true);
                                       coin.AddComponent<eng::CircleCollider2D>(0.2f);
                                       CoinController& cc = coin.AddComponent<CoinController>();
                                       cc.value = 5;
                                       cc.shadow = &sc.CreateObject("Shadow", &coin);
                                       return coin;
                                   },
                                   poolSize});
        });
        t->Frame();
    }
    GameObject* Drop(Vec3 at) {
        return SpawnerController::Instance->SpawnFromPool("GoldenCoin", at, eng::Quat::Identity(), 1);
    }
    // Advances physics alone by one fixed step, without a whole frame, so a velocity read
    // afterwards holds the spawn impulse and just one step of gravity.
    void Step() { t->scene().GetSystem<eng::PhysicsWorld>().FixedStep(Time::kFixedSeconds); }

    std::unique_ptr<TestScene> t;
};

// Reads the shadow's own flag, so the answer doesn't depend on whether the coin itself is active.
bool ShadowShown(GameObject& coin) { return coin.FindChild("Shadow")->activeSelf(); }

TEST(Coin, HopsToEitherSideWithAnImpulseInItsRange) {
    constexpr int kCoins = 40;
    CoinScene s(kCoins);
    // Gravity points down, so the sign is turned to get a positive pull. Each step takes g times
    // the step length from the upward speed, and the checks below add it back to recover the
    // impulse.
    const float g = -s.t->scene().GetSystem<eng::PhysicsWorld>().gravity().y;
    int left = 0, right = 0;
    for (int i = 0; i < kCoins; ++i) {
        // Coins start 10 apart, from x = -200 to 190, and 8 above the ground's top, so that
        // nothing is touched before the velocity is read.
        GameObject* coin = s.Drop({static_cast<float>(i) * 10 - 200, 5, 0});
        ASSERT_NE(coin, nullptr);
        s.Step();
        const Vec2 v = coin->GetComponent<Rigidbody2D>()->velocity();  // mass 1: velocity = impulse
        EXPECT_GE(std::fabs(v.x), 1.5f - 1e-4f);
        EXPECT_LE(std::fabs(v.x), 4.0f + 1e-4f);
        EXPECT_GE(v.y + g * Time::kFixedSeconds, 2.4f - 1e-3f);
        EXPECT_LE(v.y + g * Time::kFixedSeconds, 3.3f + 1e-3f);
        (v.x < 0 ? left : right) += 1;
    }
    // Each side needs at least 9 of the 40 coins. That leaves room for an uneven draw but fails if
    // the hop favours one side heavily.
    EXPECT_GT(left, kCoins / 5);
    EXPECT_GT(right, kCoins / 5);
}

TEST(Coin, CanBePickedUpOnlyOnceItHasTouchedTheGround) {
    CoinScene s;
    GameObject* coin = s.Drop({0, 0, 0});
    CoinController& cc = *coin->GetComponent<CoinController>();
    EXPECT_FALSE(cc.GetIsGrounded());
    EXPECT_FALSE(ShadowShown(*coin));
    s.t->RunFrames(10);  // still rising
    EXPECT_FALSE(cc.GetIsGrounded()) << "a coin in the air cannot be collected";

    // Waits at most 300 frames for the landing, and stops the test there if it never comes, since
    // the checks that follow would mean nothing.
    ASSERT_TRUE(s.t->RunUntil([&] { return cc.GetIsGrounded(); }, 5 * 60));
    EXPECT_TRUE(ShadowShown(*coin));
    // A coin of radius 0.2 lying on the ground has its centre at -2.8, so the bound tells the
    // ground from any landing higher up.
    EXPECT_LT(coin->transform().position().y, -2.5f);

    // Handed out again: in the air once more.
    s.Drop({0, 0, 0});
    // No frame runs between the drop and this check, so handing the coin out must itself clear the
    // grounded state and hide the shadow.
    EXPECT_FALSE(cc.GetIsGrounded());
    EXPECT_FALSE(ShadowShown(*coin));
}

TEST(Coin, RestingOnSomethingElseIsNotLanding) {
    CoinScene s;
    GameObject* coin = s.Drop({100, 1, 0});  // above the plank
    s.t->RunSeconds(3);
    // Lying on the plank the coin's centre is near 0.25 + 0.2 = 0.45. Had it slid off, it would be
    // near -2.8 and the test would prove nothing about the plank.
    EXPECT_GT(coin->transform().position().y, 0) << "it lies on the plank";
    EXPECT_FALSE(coin->GetComponent<CoinController>()->GetIsGrounded());
    EXPECT_FALSE(ShadowShown(*coin));
}

TEST(Coin, AnUncollectedCoinVanishesFifteenSecondsAfterItWasDropped) {
    CoinScene s;
    GameObject* coin = s.Drop({0, 0, 0});
    // The two checks bracket the limit of 15 s: still there at 14.9 s, gone at 15.05 s.
    s.t->RunSeconds(14.9f);
    EXPECT_TRUE(coin->activeSelf());
    s.t->RunSeconds(0.15f);
    EXPECT_FALSE(coin->activeSelf());

    GameObject* again = s.Drop({0, 0, 0});
    ASSERT_EQ(again, coin);
    // Taking the coin must hide it within the call, as no frame follows before the check.
    again->GetComponent<CoinController>()->Deactive();  // the knight takes it
    EXPECT_FALSE(coin->activeSelf());
}

// ---- The pig, its barrel and the supplies ---------------------------------------------------

constexpr float kPigSpeed = 6;
// The distance covered in one frame, 0.1 at 60 frames a second. It serves as the tolerance
// wherever a mark is only tested once per frame.
constexpr float kPigStep = kPigSpeed * kFrame;
constexpr float kPigY = -2.4f;

struct PigScene {
    // The seed settles the pig's side and the kind of supply. Passing false for pigShownAtStart
    // keeps the pig hidden, so a test can make the victory run its very first one.
    explicit PigScene(std::uint64_t seed, bool pigShownAtStart = true) {
        // Being constexpr, it can be read inside the builder lambda without a capture. Eight
        // seconds outlast the two for which the barrel test watches a supply.
        constexpr float disableDuration = 8;
        t = std::make_unique<TestScene>(
            [this, pigShownAtStart](Scene& s) {
                sound.AddTo(s);
                AddGround(s);
                auto supply = [&](const char* name) -> GameObject& {
                    GameObject& o = s.CreateObject(name);
                    o.SetTag(name);
                    // The depth of 0.5 is set here because showing a supply later moves it in x
                    // and y only; the barrel test checks that z is still 0.5.
                    o.transform().SetPosition({0, 0, 0.5f});
                    o.AddComponent<eng::BoxCollider2D>(Vec2{1, 1}).SetTrigger(true);
                    o.AddComponent<SelfDisable>().disableDuration = disableDuration;
                    o.SetActive(false);
                    return o;
                };
                GameObject& barrel = s.CreateObject("Barrel");
                barrel.AddComponent<Rigidbody2D>().SetFreezeRotation(true);
                barrel.AddComponent<eng::BoxCollider2D>(Vec2{0.5f, 0.6f});
                BarrelController& bc = barrel.AddComponent<BarrelController>();
                bc.anim = &barrel.AddComponent<eng::Animator>(BoolsOnly("isBreaking"));
                bc.health = &supply("Health");
                bc.coins = &supply("Coins");
                // Hidden only after its fields are filled in. From here on an active barrel means
                // that someone has released it.
                barrel.SetActive(false);

                GameObject& pig = s.CreateObject("Pig");
                pig.AddComponent<eng::Animator>(BoolsOnly("isDropping"));
                PigController& pc = pig.AddComponent<PigController>();
                pc.speed = kPigSpeed;
                pc.posY = kPigY;
                // A child of the pig, so it travels along and is mirrored with the pig's scale.
                // The real barrel is a separate root object and doesn't follow the pig once
                // released.
                pc.dummyBarrel = &s.CreateObject("DummyBarrel", &pig);
                pc.dummyBarrel->transform().SetLocalPosition({0.1f, 0.5f, 0});
                pc.barrel = &barrel;
                GameObject& fw = s.CreateObject("Firework", &pig);
                fw.AddComponent<Rigidbody2D>().SetGravityScale(0);  // carried until set off
                fw.AddComponent<FireworkController>();
                fw.SetActive(false);
                pc.fireWork = &fw;
                // Comes last, when barrel, dummy and firework are all in place, because a pig that
                // is shown starts running at once.
                pig.SetActive(pigShownAtStart);
            },
            seed);
        t->Frame();  // the pig starts its first run at once
    }

    GameObject& pig() const { return t->Get("Pig"); }
    PigController& controller() const { return t->Get<PigController>(); }
    float pigX() const { return pig().transform().position().x; }
    bool dropping() const { return pig().GetComponent<eng::Animator>()->GetBool("isDropping"); }
    GameObject& barrel() const { return t->Get("Barrel"); }
    bool breaking() const { return barrel().GetComponent<eng::Animator>()->GetBool("isBreaking"); }
    bool supplyShown() const { return t->Get("Health").activeSelf() || t->Get("Coins").activeSelf(); }

    // Runs until the pig starts dropping; its x in that frame.
    float RunUntilDropping() {
        // A supply run reaches its drop mark after 21 units, 3.5 s at speed 6, so the limit of 600
        // frames is only hit when something is wrong.
        EXPECT_TRUE(t->RunUntil([&] { return dropping(); }, 10 * 60));
        return pigX();
    }
    // Runs until the pig has left; its last x.
    float RunUntilGone() {
        // Leaving means that the pig hides itself. Its transform can still be read then and holds
        // the place where the run ended.
        EXPECT_TRUE(t->RunUntil([&] { return !pig().activeSelf(); }, 20 * 60));
        return pigX();
    }

    // Must be declared before the scene: members are destroyed in reverse order, so the scene goes
    // first and the probe puts the previous audio device back afterwards. The builder also uses
    // the probe while the scene is being made.
    leveltest::SoundProbe sound;
    std::unique_ptr<TestScene> t;
};

// Where the pig enters (by its side) and where it must drop and leave.
struct PigRun {
    // Facing is the expected x scale, 1 for a pig from the right and -1 from the left. The running
    // direction is the sign of `end`: a start at 18 with an end at -21 runs towards negative x.
    float start, facing, drop, end;
};
constexpr PigRun kSupplyFromRight{18, 1, -3, -21}, kSupplyFromLeft{-18, -1, 3, 21};
constexpr PigRun kWinFromRight{13, 1, 3, -21}, kWinFromLeft{-13, -1, -3, 21};

// The drop and end are tested on the first frame past the mark.
void ExpectPassed(float x, float mark, float direction) {
    // Multiplying by the direction turns the difference into an overshoot. For mark -3 and
    // direction -1, x = -3.05 gives 0.05 and passes, while x = -2.95 gives -0.05 and fails as too
    // early.
    EXPECT_GE((x - mark) * direction, 0) << "x " << x << " mark " << mark;
    EXPECT_LT((x - mark) * direction, kPigStep + 1e-3f) << "x " << x << " mark " << mark;
}

TEST(Pig, ASupplyRunDropsHalfwayAndLeavesOnTheFarSide) {
    bool seen[2] = {false, false};
    // Stops as soon as both sides have come up, so few seeds are run as a rule; the check after
    // the loop fails if twelve were not enough.
    for (std::uint64_t seed = 1; seed <= 12 && !(seen[0] && seen[1]); ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        PigScene s(seed);
        const bool fromRight = s.pigX() > 0;
        const PigRun r = fromRight ? kSupplyFromRight : kSupplyFromLeft;
        seen[fromRight] = true;
        const float dir = r.end > 0 ? 1.0f : -1.0f;
        // The fixture has already run one frame, so a pig from the right stands one step in from
        // 18, at about 17.9.
        EXPECT_NEAR(s.pigX(), r.start + dir * kPigStep, 1e-4f);
        EXPECT_FLOAT_EQ(s.pig().transform().position().y, kPigY);
        EXPECT_FLOAT_EQ(s.pig().transform().localScale().x, r.facing);
        EXPECT_TRUE(s.t->Get("DummyBarrel").activeSelf());

        EXPECT_EQ(s.sound.played(), 0);
        ExpectPassed(s.RunUntilDropping(), r.drop, dir);
        EXPECT_EQ(s.sound.played(), 1) << "the pig screams as it drops its load";
        // The barrel isn't released in the frame that starts the drop. It has to be out 0.2 s
        // later, when the dropping flag must also be down again.
        EXPECT_FALSE(s.barrel().activeSelf());
        s.t->RunSeconds(0.2f);
        // The barrel leaves the pig's back where the dummy was, and the pig stops dropping.
        ASSERT_TRUE(s.barrel().activeSelf());
        EXPECT_FALSE(s.t->Get("DummyBarrel").activeSelf());
        EXPECT_FALSE(s.dropping());
        EXPECT_NEAR(s.barrel().transform().position().x, s.t->Get("DummyBarrel").transform().position().x,
                    1e-4f);

        ExpectPassed(s.RunUntilGone(), r.end, dir);
        EXPECT_FALSE(s.t->Get("Firework").activeSelf());
    }
    EXPECT_TRUE(seen[0] && seen[1]) << "both sides in a dozen seeds";
}

TEST(Pig, AnotherSupplyCallWhileRunningIsIgnoredAndOneAfterStartsANewRun) {
    PigScene s(3);
    s.t->RunSeconds(1);
    const float x = s.pigX();
    s.controller().ActivePig();
    s.t->Frame();
    // A restarted run would put the pig back at 18 after about six units of running, a far larger
    // jump than one step.
    EXPECT_NEAR(std::fabs(s.pigX() - x), kPigStep, 1e-4f) << "the run goes on";

    s.RunUntilGone();
    s.controller().ActivePig();
    EXPECT_TRUE(s.pig().activeSelf());
    EXPECT_TRUE(s.t->Get("DummyBarrel").activeSelf());
    // No frame has run since the call, so the pig stands exactly on its start mark, without the
    // one step seen in a fresh scene.
    EXPECT_NEAR(std::fabs(s.pigX()), 18, 1e-4f);
    s.RunUntilDropping();
}

TEST(Pig, TheVictoryRunLetsTheFireworkOffInsteadOfABarrel) {
    bool seen[2] = {false, false};
    for (std::uint64_t seed = 1; seed <= 12 && !(seen[0] && seen[1]); ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        PigScene s(seed);
        // The pig is moved within the call from about 17.9 to the nearer victory start at 13, so
        // side and position are read only afterwards.
        s.controller().NotifyWin();  // takes over the supply run under way
        EXPECT_FALSE(s.t->Get("DummyBarrel").activeSelf());
        EXPECT_TRUE(s.t->Get("Firework").activeSelf());
        const bool fromRight = s.pigX() > 0;
        const PigRun r = fromRight ? kWinFromRight : kWinFromLeft;
        seen[fromRight] = true;
        EXPECT_FLOAT_EQ(s.pigX(), r.start);
        EXPECT_FLOAT_EQ(s.pig().transform().localScale().x, r.facing);
        const float dir = r.end > 0 ? 1.0f : -1.0f;

        ExpectPassed(s.RunUntilDropping(), r.drop, dir);
        Rigidbody2D& rocket = *s.t->Get("Firework").GetComponent<Rigidbody2D>();
        EXPECT_FLOAT_EQ(rocket.gravityScale(), 0);
        s.t->RunSeconds(0.2f);
        // The rocket was held with gravity scale 0 while carried; a scale of 1 is the sign that
        // the pig let it go.
        EXPECT_FLOAT_EQ(rocket.gravityScale(), 1) << "set off";
        ExpectPassed(s.RunUntilGone(), r.end, dir);
        EXPECT_FALSE(s.barrel().activeSelf()) << "no barrel on the victory run";
    }
    EXPECT_TRUE(seen[0] && seen[1]);
}

TEST(Pig, AVictoryRunThatFirstShowsThePigIsNotTurnedIntoASupplyRun) {
    PigScene s(2, /*pigShownAtStart=*/false);
    s.t->RunSeconds(1);
    EXPECT_FALSE(s.pig().activeSelf());
    // Showing a pig normally begins a supply run, so the call has to show it and still keep the
    // victory run. A released firework and a hidden barrel tell the two apart.
    s.controller().NotifyWin();
    s.RunUntilDropping();
    s.t->RunSeconds(0.2f);
    EXPECT_FLOAT_EQ(s.t->Get("Firework").GetComponent<Rigidbody2D>()->gravityScale(), 1);
    EXPECT_FALSE(s.barrel().activeSelf());
}

TEST(Barrel, BreaksOnTheGroundIntoHealthOrCoinsWithEvenChanceAMomentLater) {
    int health = 0, coins = 0;
    constexpr int kRuns = 40;
    for (std::uint64_t seed = 1; seed <= kRuns; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        PigScene s(seed);
        s.RunUntilDropping();
        ASSERT_TRUE(s.t->RunUntil([&] { return s.breaking(); }, 5 * 60));
        const float broke = Time::time();
        EXPECT_EQ(s.sound.played(), 2) << "the scream, then the break";
        const float x = s.barrel().transform().position().x;
        // The barrel is 0.6 high, so standing on the ground its centre is at -2.7.
        EXPECT_LT(s.barrel().transform().position().y, -2.5f);

        ASSERT_TRUE(s.t->RunUntil([&] { return s.supplyShown(); }, 60));
        // The supply is looked for once per frame, so it may be seen up to one frame later than
        // the delay.
        EXPECT_NEAR(Time::time() - broke, BarrelController::kSpawnDelay, kFrame + 1e-4f);
        const bool isHealth = s.t->Get("Health").activeSelf();
        GameObject& item = s.t->Get(isHealth ? "Health" : "Coins");
        EXPECT_FALSE(s.t->Get(isHealth ? "Coins" : "Health").activeSelf()) << "one supply per barrel";
        (isHealth ? health : coins) += 1;
        const Vec3 at = item.transform().position();
        EXPECT_FLOAT_EQ(at.x, x);
        EXPECT_FLOAT_EQ(at.y, SelfDisable::kGroundY);
        EXPECT_FLOAT_EQ(at.z, 0.5f);
        s.t->RunSeconds(2);
        EXPECT_TRUE(s.breaking());
        EXPECT_EQ(s.sound.played(), 2) << "one break per fall";
    }
    // Each kind must come up at least 10 times in 40 runs. The seeds are fixed, so the bound only
    // has to tell a fair draw from a lopsided one.
    EXPECT_GE(health, kRuns / 4);
    EXPECT_GE(coins, kRuns / 4);
}

TEST(Barrel, LandingOnAnythingButTheGroundBreaksNothing) {
    PigScene s(1);
    GameObject& plank = s.t->scene().CreateObject("Plank");
    plank.SetTag("Wood");
    plank.transform().SetPosition({60, 0, 0});
    plank.AddComponent<eng::BoxCollider2D>(Vec2{4, 0.5f});
    GameObject& placement = s.t->scene().CreateObject("Placement");
    placement.transform().SetPosition({60, 2, 0});
    placement.transform().SetRotation(eng::Quat::Euler(0, 0, 30));
    placement.transform().SetLocalScale({-1, 1, 1});

    // Position, rotation and scale are all taken from the transform passed in. The 30 degree turn
    // and the mirrored scale make a forgotten one show up.
    s.barrel().GetComponent<BarrelController>()->ActiveBarrel(placement.transform());
    EXPECT_TRUE(s.barrel().activeSelf());
    EXPECT_NEAR(s.barrel().transform().rotation().EulerZ(), 30, 1e-3f);
    EXPECT_FLOAT_EQ(s.barrel().transform().localScale().x, -1);
    // Two seconds let the barrel settle but end before the pig's own drop, which comes about 3.5 s
    // into its run and would release this same barrel.
    s.t->RunSeconds(2);
    EXPECT_GT(s.barrel().transform().position().y, 0) << "it lies on the plank";
    EXPECT_FALSE(s.breaking());
    EXPECT_FALSE(s.supplyShown());
}

TEST(Supply, StaysForItsDurationAndAnEarlierHideCannotCutALaterDropShort) {
    TestScene t([](Scene& s) {
        GameObject& o = s.CreateObject("Health");
        o.AddComponent<SelfDisable>().disableDuration = 5;
        o.SetActive(false);
    });
    SelfDisable& item = *t.Get("Health").GetComponent<SelfDisable>();
    item.ActiveItem(4);
    t.RunSeconds(4.9f);
    EXPECT_TRUE(item.gameObject().activeSelf());
    t.RunSeconds(0.15f);
    EXPECT_FALSE(item.gameObject().activeSelf());

    item.ActiveItem(-2);
    t.RunSeconds(2);
    item.HideItem();  // the knight takes it
    item.ActiveItem(7);
    // Counted from the second drop, the stale hide would fire at 3 s and the right one at 5 s.
    // Looking at 4 s and again at 5.1 s tells them apart.
    t.RunSeconds(4);  // the first drop's hide would have come 3 s after this one
    EXPECT_TRUE(item.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(item.transform().position().x, 7);
    t.RunSeconds(1.1f);
    EXPECT_FALSE(item.gameObject().activeSelf());
}

}  // namespace
