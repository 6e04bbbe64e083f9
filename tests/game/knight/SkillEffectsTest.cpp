// The knight's skill effects: how each moves, how long it lives, when it can hurt, and what
// it does to what it touches, in scenes with real triggers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/knight/SkillsManager.h"
#include "game/profile/Constants.h"
#include "tests/game/knight/SkillTestScene.h"

namespace skill_test {
namespace {

using Names = std::vector<std::string>;

// ---- Facing ------------------------------------------------------------------------------------

TEST_F(SkillTest, TheBallAndTheTornadoGoTheWayTheKnightShows) {
    // Both effects are cast to both sides, since each has its own controller and its own
    // isFacingRight to set.
    struct Case {
        const char* tag;
        bool faceRight;
    } cases[] = {{"LightningBall", true}, {"LightningBall", false}, {"Tornado", true}, {"Tornado", false}};
    for (const Case& c : cases) {
        Build();
        const float speed = std::string_view(c.tag) == "LightningBall" ? ballSpeed_ : tornadoSpeed_;
        // The facing has to be set before the cast, as the spawn side and the direction of flight
        // are checked against it.
        c.faceRight ? FaceRight() : FaceLeft();
        const bool ball = std::string_view(c.tag) == "LightningBall";
        ball ? k_->PerformLightningBall() : k_->PerformTornado();
        eng::GameObject* fx = Last(c.tag);
        ASSERT_TRUE(fx) << c.tag;
        const float x0 = fx->transform().position().x;
        // The spawn point lies in front of him.
        EXPECT_EQ(x0 > 0, c.faceRight) << c.tag;
        const bool facing = ball ? fx->GetComponent<LightningBallController>()->isFacingRight
                                 : fx->GetComponent<TornadoController>()->isFacingRight;
        EXPECT_EQ(facing, c.faceRight) << c.tag;
        Frames(30);
        const float dx = fx->transform().position().x - x0;
        // Thirty frames are half a second, so the distance is half the speed, negative to the
        // left. The slack of 0.02 absorbs rounding, not a wrong direction.
        EXPECT_NEAR(dx, (c.faceRight ? 1 : -1) * speed * 0.5f, 0.02f) << c.tag << " right=" << c.faceRight;
        // The ball leaves from his hand (skillPos1), the tornado from the ground (skillPos3).
        EXPECT_NEAR(fx->transform().position().y, ball ? skillPosY_[0] : skillPosY_[2], 1e-4f) << c.tag;
    }
}

// ---- Lightning ball ------------------------------------------------------------------------------

TEST_F(SkillTest, ABallCastInsideAnEnemyWaitsBeforeItStrikesThenStopsThere) {
    MeleeController* e = nullptr;
    // The enemy stands on the ball's own spawn point, so the two overlap from the moment of the
    // cast and the delay is the one thing that holds the strike back.
    Build({[&](eng::Scene& s) { e = &AddEnemy(s, {skillPosX_[0], 0}, 100); }});
    Profile().skill1Damage = 20;
    const float t0 = Now();
    k_->PerformLightningBall();
    eng::GameObject* ball = Last("LightningBall");
    ASSERT_TRUE(ball);
    EXPECT_FALSE(ball->GetComponent<eng::CircleCollider2D>()->enabled());
    // Stops a hair before the delay so that rounding of the clock cannot add a frame. Health is
    // checked after each frame, and the message gives the time at which a strike came too early.
    while (Now() < t0 + LightningBallController::kColliderDelay - 1e-4f) {
        Frames(1);
        ASSERT_EQ(e->health, 100) << "struck at " << Now() - t0;
    }
    // Once the collider is on, the overlap must be noticed within six frames even though neither
    // object has moved into the other.
    ASSERT_TRUE(RunUntil([&] { return e->health < 100; }, 6));
    EXPECT_EQ(e->health, 80);
    EXPECT_FALSE(ball->activeSelf()) << "a survivor stops the ball";
    EXPECT_EQ(Marks(), (Names{"Hit"}));
}

TEST_F(SkillTest, ABallFliesThroughTheEnemiesItKillsAndStopsAtTheFirstSurvivor) {
    MeleeController *weak = nullptr, *strong = nullptr, *behind = nullptr;
    Build({[&](eng::Scene& s) {
        // With a damage of 20 the first enemy (15) dies, the second (100) survives with 80, and
        // the third is there to show that the ball got no further.
        weak = &AddEnemy(s, {-3, 0}, 15, "Weak");
        strong = &AddEnemy(s, {-5, 0}, 100, "Strong");
        behind = &AddEnemy(s, {-7, 0}, 100, "Behind");
    }});
    Profile().skill1Damage = 20;
    FaceRight();
    k_->PerformLightningBall();
    // Cast the other way first: the ball leaves the group alone.
    Seconds(1);
    // 15 + 100 + 100 = 215, so one sum shows that none of the three was touched by the ball sent
    // to the right.
    EXPECT_EQ(weak->health + strong->health + behind->health, 215);

    FaceLeft();
    k_->PerformLightningBall();
    eng::GameObject* ball = Last("LightningBall");
    ASSERT_TRUE(ball);
    // The ball ends by being switched off, which is how it goes back for reuse. Waiting on that
    // covers both the flight and the stop.
    ASSERT_TRUE(RunUntil([&] { return !ball->activeSelf(); }, 120));
    EXPECT_TRUE(weak->isDead);
    EXPECT_EQ(strong->health, 80);
    EXPECT_EQ(behind->health, 100);
    // The killing blow shows no mark; the survivor's does.
    EXPECT_EQ(Marks(), (Names{"Hit"}));
    EXPECT_EQ(ball->transform().localScale(), (eng::Vec3{1, 1, 1}));
}

TEST_F(SkillTest, WoodStopsABallAndOtherTagsDoNot) {
    Build({[&](eng::Scene& s) {
        // Both boxes lie in the ball's path ahead of the plank, so it has to pass through them
        // before it can reach the wood.
        AddBox(s, "Castle", "Castle", {-2.5f, 0});
        AddBox(s, "Coin", "Coin", {-3.5f, 0});
        AddBox(s, "Plank", "Wood", {-5, 0});
    }});
    k_->PerformLightningBall();
    eng::GameObject* ball = Last("LightningBall");
    ASSERT_TRUE(RunUntil([&] { return !ball->activeSelf(); }, 120));
    // Stopped as its circle reached the plank's near edge (x = -4.5).
    const float r = ball->GetComponent<eng::CircleCollider2D>()->radius() * ball->transform().localScale().y;
    EXPECT_LT(ball->transform().position().x, -4.5f + r + 1e-3f);
    // Together with the line above this puts the ball's centre within one radius of the edge: it
    // did touch, and it did not sink in any deeper than that.
    EXPECT_GT(ball->transform().position().x, -4.5f - r);
    // One mark in all, so the castle and the coin were passed without leaving any.
    EXPECT_EQ(Marks(), (Names{"WoodDust"}));
}

TEST_F(SkillTest, ABallThatMeetsNothingGoesWhenItsTimeIsUpUnmirrored) {
    Build();
    FaceRight();
    const float t0 = Now();
    k_->PerformLightningBall();
    eng::GameObject* ball = Last("LightningBall");
    ASSERT_TRUE(ball);
    // The art faces left, so a cast to the right is shown with a negative x scale.
    EXPECT_EQ(ball->transform().localScale().x, -1);
    ASSERT_TRUE(RunUntil([&] { return !ball->activeSelf(); }));
    // The end of a life is seen at a frame's boundary, so the measured time may be off by about a
    // frame; 1.5 / 60 is 0.025 s.
    EXPECT_NEAR(Now() - t0, LightningBallController::kLifeSeconds, 1.5f / 60);
    // The mirroring is undone when the ball goes. A pooled ball that kept -1 would show the wrong
    // way round at its next cast to the left.
    EXPECT_EQ(ball->transform().localScale(), (eng::Vec3{1, 1, 1}));
}

// ---- Ice spell ---------------------------------------------------------------------------------

TEST_F(SkillTest, TheIceSpellRisesInThreePartsInFrontOfTheKnightAndGoesAtOnce) {
    // Both sides are run because the later parts take their place from the mirrored spell, and a
    // wrong sign would put them behind him.
    for (bool right : {false, true}) {
        Build();
        right ? FaceRight() : FaceLeft();
        const float t0 = Now();
        k_->PerformIceSpell();
        eng::GameObject* spell = Last("IceSpell");
        ASSERT_TRUE(spell);
        auto& parts = *spell->GetComponent<IceSpellsController>();
        eng::GameObject& first = *spell;  // the first part is the spell itself
        EXPECT_TRUE(first.activeSelf());
        // The later parts must start hidden, on a reused spell as well, or all three would rise at
        // the same moment.
        EXPECT_FALSE(parts.iceSpell2->activeSelf());
        EXPECT_FALSE(parts.iceSpell3->activeSelf());
        // Mirrored to his side; it stays where it was cast.
        const float x1 = first.transform().position().x, x3 = parts.iceSpell3->transform().position().x;
        EXPECT_EQ(x1 > 0, right);
        // The third part is further out than the first, so the spell grows away from the knight on
        // either side.
        EXPECT_GT(std::abs(x3), std::abs(x1));
        ASSERT_TRUE(RunUntil([&] { return parts.iceSpell2->activeSelf(); }));
        EXPECT_NEAR(Now() - t0, IceSpellsController::kWakeUpSecond, 1.5f / 60);
        EXPECT_FALSE(parts.iceSpell3->activeSelf());
        ASSERT_TRUE(RunUntil([&] { return parts.iceSpell3->activeSelf(); }));
        // Both wake-up times count from the cast, not from the part before.
        EXPECT_NEAR(Now() - t0, IceSpellsController::kWakeUpThird, 1.5f / 60);
        EXPECT_EQ(first.transform().position().x, x1);
        ASSERT_TRUE(RunUntil([&] { return !spell->activeSelf(); }));
        EXPECT_NEAR(Now() - t0, IceSpellsController::kLifeSeconds, 1.5f / 60);
        // activeSelf is an object's own flag, so this shows that the later parts were themselves
        // switched off and not merely hidden along with the spell.
        EXPECT_FALSE(parts.iceSpell2->activeSelf());
        EXPECT_FALSE(parts.iceSpell3->activeSelf());
        EXPECT_EQ(spell->transform().localScale(), (eng::Vec3{1, 1, 1}));
    }
}

TEST_F(SkillTest, TheIceSpellPoisonsWithATenthOfItsDamageMadeWhole) {
    // `tick` is a tenth of the damage rounded to a whole number, with halves going to the even
    // one: 45 gives 4.5 and so 4, 55 gives 5.5 and so 6, while 64 gives 6.4 and so 6.
    struct Case {
        float skill2Damage;
        float tick;
    } cases[] = {{45, 4}, {55, 6}, {30, 3}, {64, 6}};
    for (const Case& c : cases) {
        MeleeController* e = nullptr;
        // Only the first part reaches the enemy.
        Build({[&](eng::Scene& s) { e = &AddEnemy(s, {skillPosX_[1] + icePartX_[0], 0}, 500); }});
        // Set after the build, because the profile exists from then on, and before the cast,
        // because the part reads it on contact.
        Profile().skill2Damage = c.skill2Damage;
        Profile().skill2PoisonDuration = 5;
        k_->PerformIceSpell();
        ASSERT_TRUE(RunUntil([&] { return e->health < 500; }, 5)) << c.skill2Damage;
        EXPECT_EQ(e->health, 500 - c.skill2Damage);
        EXPECT_TRUE(e->isPoisoned);
        const auto& part = *Last("IceSpell")->GetComponent<IceSpellPartController>();
        EXPECT_EQ(part.poisonDamage, c.tick) << c.skill2Damage;
        EXPECT_EQ(part.poisonDuration, 5);
        // Just over a second, enough for the first poison tick and too short for a second one. For
        // a damage of 45 the enemy goes from 500 to 455, then to 451.
        Seconds(1.05f);
        EXPECT_EQ(e->health, 500 - c.skill2Damage - c.tick) << c.skill2Damage;
        // Still a single mark after the tick: the contact shows a hit, the poison does not.
        EXPECT_EQ(Marks(), (Names{"Hit"}));
    }
}

TEST_F(SkillTest, AnIcePartTakesTheProfileAtEveryContact) {
    MeleeController* e = nullptr;
    // Far out of reach, so the cast itself strikes nobody and the contact happens when the test
    // chooses.
    Build({[&](eng::Scene& s) { e = &AddEnemy(s, {-20, 0}, 500); }});
    Profile().skill2Damage = 20;
    k_->PerformIceSpell();
    // Lets the spell become active under the old damage of 20. Had the part kept the value from
    // its cast, the enemy would end at 480 and not at 465.
    Frames(2);
    // An upgrade during the spell reaches its next contact.
    Profile().skill2Damage = 35;
    MoveTo(*e, skillPosX_[1] + icePartX_[0]);
    ASSERT_TRUE(RunUntil([&] { return e->health < 500; }, 5));
    EXPECT_EQ(e->health, 465);
}

// ---- Tornado -----------------------------------------------------------------------------------

TEST_F(SkillTest, ATornadoPassesThroughAGroupStrikingAndSlowingEach) {
    std::vector<MeleeController*> group;
    eng::BoxCollider2D* wood = nullptr;
    Build({[&](eng::Scene& s) {
        // The enemies stand at -3, -4.2 and -5.4, in the order the tornado meets them, with the
        // plank behind them at -7.5.
        for (int i = 0; i < 3; ++i) group.push_back(&AddEnemy(s, {-3.0f - 1.2f * i, 0}, 100));
        wood = &AddBox(s, "Plank", "Wood", {-7.5f, 0});
    }});
    Profile().skill3Damage = 12;
    Profile().skill3SlowDownPercentage = 0.25f;
    // Must outlast the flight from the first enemy to x = -9; otherwise that enemy would be back
    // at full speed when the group is checked.
    Profile().skill3SlowDownDuration = 3;
    // Current and starting speed are set alike, so the slowed value is known: 0.4 less a quarter
    // is 0.3.
    for (MeleeController* e : group) e->speed = e->startSpeed = 0.4f;
    const float t0 = Now();
    k_->PerformTornado();
    eng::GameObject* tornado = Last("Tornado");
    ASSERT_TRUE(RunUntil([&] { return tornado->transform().position().x < -9; }));
    EXPECT_TRUE(tornado->activeSelf()) << "it goes on through every target, wood too";
    for (MeleeController* e : group) {
        // 100 - 12, a single strike, although the tornado overlaps each enemy for many frames on
        // its way through.
        EXPECT_EQ(e->health, 88);
        EXPECT_TRUE(e->isSlowDowned);
        EXPECT_FLOAT_EQ(e->speed, 0.3f);
    }
    // One mark for each target, and the wood's comes last because it stands last in the path.
    EXPECT_EQ(Marks(), (Names{"Hit", "Hit", "Hit", "WoodDust"}));
    ASSERT_TRUE(RunUntil([&] { return !tornado->activeSelf(); }));
    EXPECT_NEAR(Now() - t0, TornadoController::kLifeSeconds, 1.5f / 60);
    EXPECT_EQ(tornado->transform().localScale(), (eng::Vec3{1, 1, 1}));
}

// ---- Final flame -------------------------------------------------------------------------------

TEST_F(SkillTest, TheFlameIsTheScenesFromTheStartWhileHidden) {
    Build();
    EXPECT_FALSE(flame_->gameObject().activeSelf());
    // The flame is not pooled: the skill switches on this one object, so Instance has to be set
    // even though the object is hidden.
    EXPECT_EQ(FinalSkillController::Instance, flame_);
}

TEST_F(SkillTest, TheFlameStrikesOnContactAndOnEveryStepAfterWithinTheEnemysHitWindow) {
    MeleeController* e = nullptr;
    // Health for far more strikes than the test allows, so the enemy cannot die halfway and end
    // the count.
    Build({[&](eng::Scene& s) { e = &AddEnemy(s, {-2, 0}, 1000); }});
    Profile().finalDamage = 7;
    k_->PerformFinalSkill();
    EXPECT_EQ(sound_->Count("burnSound"), 1);
    ASSERT_TRUE(RunUntil([&] { return e->health < 1000; }, 3));
    EXPECT_EQ(e->health, 993);
    EXPECT_EQ(flame_->damage, 7);
    // Blood is counted for each strike the flame makes, health for those the enemy accepts; the
    // two are compared separately from here on.
    const int blood0 = Count("Blood");
    EXPECT_EQ(blood0, 1);
    // One second: 50 physics steps, each a strike; the enemy accepts one per hit window.
    Seconds(1);
    EXPECT_NEAR(Count("Blood") - blood0, 50, 2);
    const float lost = 1000 - e->health;
    // A whole number of sevens shows that every accepted strike dealt the same damage. The range
    // below, 7 to 9 strikes, includes the one made on first contact.
    EXPECT_EQ(std::fmod(lost, 7.0f), 0);
    EXPECT_GE(lost / 7, 7);
    EXPECT_LE(lost / 7, 9);

    // The damage is taken again only when a new contact begins.
    Profile().finalDamage = 10;
    // The enemy stays inside the whole time, so no contact begins and the flame goes on with 7
    // although the profile now says 10.
    Seconds(0.5f);
    EXPECT_EQ(flame_->damage, 7);
    EXPECT_EQ(std::fmod(1000 - e->health, 7.0f), 0);

    k_->StopFinalSkill();
    // Time for the flame to go before the baselines are taken, so a last strike is not mistaken
    // for one made after the stop.
    Frames(2);
    const int blood1 = Count("Blood");
    const float health = e->health;
    Seconds(0.5f);
    EXPECT_EQ(Count("Blood"), blood1);
    EXPECT_EQ(e->health, health);
}

TEST_F(SkillTest, AFreshContactBurnsWithTheNewProfileDamage) {
    MeleeController *first = nullptr, *second = nullptr;
    Build({[&](eng::Scene& s) {
        first = &AddEnemy(s, {-2, 0}, 1000, "First");
        // Kept out of the flame until the profile has changed, so that its arrival is the new
        // contact.
        second = &AddEnemy(s, {-20, 0}, 1000, "Second");
    }});
    Profile().finalDamage = 7;
    k_->PerformFinalSkill();
    Seconds(0.2f);
    Profile().finalDamage = 10;
    MoveTo(*second, -2.5f);
    ASSERT_TRUE(RunUntil([&] { return second->health < 1000; }, 5));
    EXPECT_EQ(second->health, 990);
    // The damage is one value held by the flame, not one for each target, which is why the next
    // check expects it to change for the first enemy as well.
    EXPECT_EQ(flame_->damage, 10);
    // The enemy already inside now burns with it too.
    const float before = first->health;
    Seconds(0.3f);
    // Measured from `before`, because the earlier losses came in sevens and would spoil the
    // division by ten.
    EXPECT_EQ(std::fmod(before - first->health, 10.0f), 0);
    EXPECT_LT(first->health, before);
}

// ---- Boom explosion ----------------------------------------------------------------------------

TEST_F(SkillTest, TheBoomDealsTwiceTheSwordDamageMadeWhole) {
    // Doubled, then rounded to a whole number with halves going to the even one: 12.25 gives 24.5
    // and so 24, 12.75 gives 25.5 and so 26, and 6.2 gives 12.4 and so 12.
    struct Case {
        float damage;
        float boom;
    } cases[] = {{12, 24}, {12.25f, 24}, {12.75f, 26}, {6.2f, 12}};
    Build();
    for (const Case& c : cases) {
        Profile().damage = c.damage;
        eng::GameObject* boom = Spawn("BoomExplosion", {-30, 1, 0});
        ASSERT_TRUE(boom);
        EXPECT_EQ(boom->GetComponent<BoomExplosionController>()->GetDamage(), c.boom) << c.damage;
    }
}

TEST_F(SkillTest, TheBoomHurtsEveryEnemyInItsCircleUntilItsColliderGoes) {
    MeleeController *a = nullptr, *b = nullptr, *early = nullptr, *late = nullptr, *outside = nullptr;
    Build({[&](eng::Scene& s) {
        a = &AddEnemy(s, {-0.3f, 0}, 100, "A");
        b = &AddEnemy(s, {-1.8f, 0}, 100, "B");
        outside = &AddEnemy(s, {-3.5f, 0}, 100, "Outside");
        // These two wait far away and are moved in later, one while the blast can still hurt and
        // one after that.
        early = &AddEnemy(s, {-20, 0}, 100, "Early");
        late = &AddEnemy(s, {-25, 0}, 100, "Late");
    }});
    Profile().damage = 12;
    const float t0 = Now();
    k_->PerformBoomExplosion();
    eng::GameObject* boom = Last("BoomExplosion");
    ASSERT_TRUE(boom);
    EXPECT_NEAR(boom->transform().position().x, skillPosX_[3], 1e-5f);
    Frames(3);
    // Twice 12 is 24, leaving 76. After three frames inside the circle that is still one hit, as
    // the two marks below confirm.
    EXPECT_EQ(a->health, 76);
    EXPECT_EQ(b->health, 76);
    EXPECT_EQ(outside->health, 100);
    EXPECT_EQ(Marks(), (Names{"Hit", "Hit"}));

    Seconds(2.0f);
    MoveTo(*early, -1);
    Frames(3);
    // An enemy that comes in two seconds later takes the full damage: the blast has no fading
    // strength, just a collider that is on or off.
    EXPECT_EQ(early->health, 76);

    // A little past the limit, so that the frame which switches the collider off has certainly run
    // before the last enemy is moved in.
    ASSERT_TRUE(RunUntil([&] { return Now() > t0 + BoomExplosionController::kHurtSeconds + 0.05f; }));
    EXPECT_TRUE(boom->activeSelf()) << "still on screen";
    MoveTo(*late, -1);
    Frames(6);
    EXPECT_EQ(late->health, 100);
    ASSERT_TRUE(RunUntil([&] { return !boom->activeSelf(); }));
    EXPECT_NEAR(Now() - t0, BoomExplosionController::kLifeSeconds, 1.5f / 60);
}

TEST_F(SkillTest, ABoomHandedOutAgainHurtsAgain) {
    MeleeController* e = nullptr;
    Build({[&](eng::Scene& s) { e = &AddEnemy(s, {-1, 0}, 1000); }});
    Profile().damage = 5;
    // More blasts than the pool holds, so each object is used twice.
    for (int i = 0; i < 6; ++i) {
        k_->PerformBoomExplosion();
        Seconds(4.1f);
    }
    // A damage of 5 makes blasts of 10, and six of them leave 940. An object reused with its
    // collider still off from last time would skip its hit and leave more.
    EXPECT_EQ(e->health, 1000 - 6 * 10);
}

// ---- Skill buttons -----------------------------------------------------------------------------

// Puts the test's owned slots into the loaded profile before the panel starts.
class OwnedSkills : public eng::Component {
public:
    // One step after the profile in execution order, so Start finds the profile loaded and its
    // edit is not overwritten by the load.
    explicit OwnedSkills(std::vector<bool> owned) : owned_(std::move(owned)) {
        SetExecutionOrder(KnightInfosController::kExecutionOrder + 1);
    }
    void Start() override {
        // Replaces the whole array instead of writing into it, which lets a case supply fewer than
        // six slots, or none.
        KnightInfosController::Instance->isSkillUnlockeds = std::make_shared<std::vector<bool>>(owned_);
    }

private:
    std::vector<bool> owned_;
};

TEST(SkillsManagerTest, ShowsExactlyTheOwnedButtons) {
    struct Case {
        std::vector<bool> owned;
        std::vector<bool> shown;
    } cases[] = {
        {{true, false, true, false, true, false}, {true, false, true, false, true, false}},
        {{false, true, false, true, false, true}, {false, true, false, true, false, true}},
        {{true, true, true, true, true, true}, {true, true, true, true, true, true}},
        // A short array owns nothing past its end.
        {{true, true}, {true, true, false, false, false, false}},
        {{}, {false, false, false, false, false, false}},
    };
    // In slot order: entry i here, slots[i] below and shown[i] all speak of the same button, so
    // the three lists must be changed together.
    const char* names[] = {"btnSkill1", "btnBuff", "btnSkill2", "btnFly", "btnSkill3", "btnFinal"};
    // The process id keeps test programs that run at the same time out of each other's saves.
    const auto dir =
        std::filesystem::temp_directory_path() / ("cw-skills-buttons-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Has to come before the scenes are made, since the profile loads from this directory when it
    // starts.
    SaveLoadSystem::SetDataDirectory(dir.string());
    for (const Case& c : cases) {
        std::vector<eng::GameObject*> buttons;
        eng::TestScene t(
            [&](eng::Scene& s) {
                s.CreateObject("Constants").AddComponent<Constants>();
                s.CreateObject("Profile").AddComponent<KnightInfosController>();
                s.CreateObject("Owned").AddComponent<OwnedSkills>(c.owned);
                eng::GameObject& panel = s.CreateObject("Panel");
                auto& m = panel.AddComponent<SkillsManager>();
                // Addresses of the manager's fields, so that the loop can create each button and
                // hand it over by index.
                eng::GameObject** slots[] = {&m.btnSkill1, &m.btnBuff,   &m.btnSkill2,
                                             &m.btnFly,    &m.btnSkill3, &m.btnFinal};
                for (int i = 0; i < 6; ++i) {
                    // Half start hidden, half shown: the manager decides either way.
                    eng::GameObject& b = s.CreateObject(names[i], &panel);
                    // Even slots start shown and odd ones hidden. The first case wants just that,
                    // while the second wants the opposite and so makes the manager change all six.
                    b.SetActive(i % 2 == 0);
                    *slots[i] = &b;
                    buttons.push_back(&b);
                }
            },
            1, 4, "Level");
        // The first frame runs every Start in order: profile, owned slots, then the panel, whose
        // result is read right after.
        t.Frame();
        for (int i = 0; i < 6; ++i) EXPECT_EQ(buttons[i]->activeSelf(), c.shown[i]) << names[i];
    }
    std::error_code ec;
    // The error_code form reports a failed removal without throwing, so leftover files cannot fail
    // the test.
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
}  // namespace skill_test
