// Blows on the knight, his death and revival, experience and level-ups, moods and pickups.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Numbers.h"
#include "engine/core/Random.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/CoinController.h"
#include "tests/game/knight/KnightTestScene.h"

namespace knight_test {
namespace {

// A pickup lying on the field: a trigger on an object with the pickup's tag.
eng::BoxCollider2D& AddPickup(eng::Scene& s, const char* name, const char* tag, eng::Vec2 at) {
    eng::GameObject& g = s.CreateObject(name);
    g.SetTag(tag);
    g.transform().SetPosition({at.x, at.y, 0});
    auto& c = g.AddComponent<eng::BoxCollider2D>(eng::Vec2{0.4f, 0.4f});
    c.SetTrigger(true);
    // The collider is returned so that a test can hand it straight to OnTriggerEnter2D. The
    // pickups are laid far from the knight, where he does not touch them by himself.
    return c;
}

// ---- Blows ----------------------------------------------------------------------------------

TEST_F(KnightTest, BlowsLoseTheDefenceShareRoundedDownAndShowTheirDigits) {
    // The loss is the damage times one minus the defence, rounded down: 33.4 x 0.75 = 25.05 gives
    // 25, and 12 x 0.5 gives 6.
    struct Case {
        float damage, defense;
        float lost;
        const char* digits;
    } cases[] = {
        {10, 0.25f, 7, "7"},                          // 7.5 floored
        {33.4f, 0.25f, 25, "25"},                     // 25.05
        {10, 0, 10, "10"},        {0.9f, 0, 0, "0"},  // nothing lost, but still the digit and the hit sound
        {12, 0.5f, 6, "6"},
    };
    for (const Case& c : cases) {
        Build(KnightOptions().Stage());
        k_->defense = c.defense;
        const float before = k_->health;
        const eng::Vec3 at = k_->transform().position();
        k_->TakeDamage(c.damage);
        EXPECT_EQ(k_->health, before - c.lost) << c.damage;
        EXPECT_EQ(Digits(), c.digits) << c.damage;
        EXPECT_EQ(sound_->Count("knightHitSound"), 1) << c.damage;
        // Bar and text must follow the same blow; a loss of 0 leaves both full.
        EXPECT_FLOAT_EQ(k_->healthBar->fillAmount(), k_->health / k_->startHealth);
        EXPECT_EQ(k_->txtHealth->text(), eng::FloatToText(k_->health) + "/70");
        // Digits run left to right from the knight's x, 0.3 apart, 1.8 above him.
        int i = 0;
        for (const Spawned& s : spawned_) {
            // Other effects may be spawned by the same blow, so i counts the digits and not the
            // entries in the list.
            if (!s.tag.starts_with("Number")) continue;
            EXPECT_NEAR(s.position.x, at.x + 0.3f * i, 1e-5f) << c.damage << " digit " << i;
            EXPECT_NEAR(s.position.y, at.y + 1.8f, 1e-5f);
            ++i;
        }
        EXPECT_FALSE(k_->isDead);
    }
}

TEST_F(KnightTest, ProtectionDropsBlowsWithoutATraceUntilItEnds) {
    Build(KnightOptions().Stage());
    Frames(5);

    // Without a revival the protection has no end (the castle has fallen).
    k_->ActivateProtection(false);
    // Well past the five seconds after which the timed protection ends, so an end set by mistake
    // would show here.
    Seconds(8);
    k_->TakeDamage(50);
    EXPECT_EQ(k_->health, 70);
    EXPECT_EQ(Digits(), "");
    EXPECT_EQ(sound_->Count("knightHitSound"), 0);

    // The endless protection is taken off first, so that what follows measures the timed one
    // alone.
    k_->DeactivateProtection();
    k_->ActivateProtection(true);
    // 4.9 s and then 0.2 s more put one blow just before the five-second end and the next just
    // after it.
    Seconds(4.9f);
    k_->TakeDamage(50);
    EXPECT_EQ(k_->health, 70);
    Seconds(0.2f);
    EXPECT_TRUE(k_->canBeHurted);
    k_->TakeDamage(50);
    EXPECT_EQ(k_->health, 20);
    EXPECT_EQ(Digits(), "50");
}

TEST_F(KnightTest, TheBlowThatEmptiesHealthKillsAndEndsTheLevelOnce) {
    struct Case {
        float health, damage;
    } cases[] = {{7, 10}, {5, 1000}};  // exactly to 0 (10 - 2.5 floors to 7), and far below
    for (const Case& c : cases) {
        Build(KnightOptions().Stage());
        k_->defense = 0.25f;
        // He runs to the right first, so the checks below can tell that death turns him back to
        // the left with a positive scale.
        k_->OnButtonMoveRightPressed();
        Frames(10);
        k_->OnButtonMoveRightUnPressed();
        // Attack values and body parts are switched on by hand, so that each one found off
        // afterwards was cleared by the death.
        k_->anim->SetInteger("comboCount", 3);
        k_->anim->SetBool("isAttacking", true);
        for (eng::GameObject* part : {k_->backArm, k_->swordTrail, k_->vortex, k_->fireShield, k_->FireFlame})
            part->SetActive(true);
        k_->health = c.health;

        k_->TakeDamage(c.damage);
        EXPECT_TRUE(k_->isDead) << c.damage;
        // Health stops at 0 even when the blow is far larger than what was left, as with 1000
        // against 5.
        EXPECT_EQ(k_->health, 0) << c.damage;
        EXPECT_FALSE(k_->isFacingRight);
        EXPECT_EQ(k_->transform().localScale(), (eng::Vec3{0.55f, 0.55f, 1}));
        EXPECT_TRUE(k_->anim->GetBool("isDead"));
        EXPECT_FALSE(k_->anim->GetBool("isAttacking"));
        EXPECT_EQ(k_->anim->GetInteger("comboCount"), 0);
        for (eng::GameObject* part :
             {k_->wings, k_->backArm, k_->swordTrail, k_->vortex, k_->fireShield, k_->FireFlame})
            EXPECT_FALSE(part->activeSelf()) << part->name();
        EXPECT_FALSE(k_->canvas->enabled());
        EXPECT_TRUE(LevelManager::Instance->GetKnightDead());
        EXPECT_EQ(sound_->Count("knightDeadSound"), 1);
        // The killing blow sounds the death and not the ordinary hit.
        EXPECT_EQ(sound_->Count("knightHitSound"), 0);

        // Blows on the body change nothing and report nothing.
        const std::string digits = Digits();
        Seconds(0.5f);
        k_->TakeDamage(10);
        EXPECT_EQ(Digits(), digits);
        EXPECT_TRUE(tears_->activeSelf()) << "the princess weeps";

        // With the half second above this is 2.9 s after the death, and the next wait makes it 3.1
        // s: the lose panel opens in between.
        Seconds(2.4f);
        EXPECT_FALSE(losePanel_->activeSelf());
        Seconds(0.2f);
        EXPECT_TRUE(losePanel_->activeSelf());
        // Five more seconds with the panel open show that the defeat sound is not played again.
        Seconds(5);
        EXPECT_EQ(sound_->Count("defeatSound"), 1);
        EXPECT_EQ(sound_->Count("knightDeadSound"), 1);
        // A dead knight neither recovers nor moves.
        EXPECT_EQ(k_->health, 0);
    }
}

// ---- Revival ----------------------------------------------------------------------------------

TEST_F(KnightTest, RevivalBringsBackSixtyPercentAndFiveSecondsOfProtection) {
    struct Case {
        // Sixty percent of the maximum, not of the health he died with: 85 x 0.6 = 51 and 65 x 0.6
        // = 39.
        float startHealth, revived;
    } cases[] = {{85, 51}, {75, 45}, {70, 42}, {65, 39}};
    for (const Case& c : cases) {
        Build(KnightOptions().Stage());
        Settle();
        k_->startHealth = c.startHealth;
        k_->health = 3;
        // An energy below the maximum, so a revival that refilled it would be noticed.
        k_->energy = 4;
        k_->TakeDamage(100);
        ASSERT_TRUE(k_->isDead);
        Seconds(1);

        // What the level does after the rewarded video.
        k_->ResetValues();
        k_->ActivateProtection(true);
        EXPECT_EQ(k_->health, c.revived) << c.startHealth;
        EXPECT_FALSE(k_->isDead);
        EXPECT_TRUE(k_->isGrounded && k_->canMove && k_->isUsingWings);
        EXPECT_FALSE(k_->isAttacking || k_->isUsingSkill || k_->isUsingBuff || k_->isRunning);
        EXPECT_EQ(k_->comboCount, 0);
        EXPECT_TRUE(k_->wings->activeSelf());
        EXPECT_FALSE(k_->backArm->activeSelf());
        // The trail was switched off at his death, so it has to be switched on again along with
        // the wings.
        EXPECT_TRUE(k_->swordTrail->activeSelf()) << "the trail is back";
        EXPECT_TRUE(k_->canvas->enabled());
        EXPECT_EQ(k_->energy, 4) << "energy is not restored";
        EXPECT_EQ(k_->transform().localScale().x, 0.55f) << "still facing left";
        for (const char* p :
             {"isRunning", "isJumping", "isAttacking", "isDead", "isUsingSkill", "isUsingBuff"})
            EXPECT_FALSE(k_->anim->GetBool(p)) << p;
        EXPECT_FLOAT_EQ(k_->healthBar->fillAmount(), c.revived / c.startHealth);
        EXPECT_FALSE(tears_->activeSelf()) << "the princess is reset";

        // Read just before the blow, with no frame in between, so recovery cannot blur the
        // comparison.
        const float health = k_->health;
        k_->TakeDamage(10);
        EXPECT_EQ(k_->health, health) << "protected";
        Seconds(5.1f);
        EXPECT_TRUE(k_->canBeHurted);
        // Read anew, since he may have recovered during the five seconds; the loss of 10 is
        // counted from this value.
        const float now = k_->health;
        k_->TakeDamage(10);
        EXPECT_EQ(k_->health, now - 10);
    }
}

TEST_F(KnightTest, ARevivedKnightPlaysAgain) {
    Build();
    Settle();
    k_->TakeDamage(1000);
    // Revived at once, without a frame lying dead, to check that movement, recovery and attack all
    // start again.
    k_->ResetValues();
    k_->ActivateProtection(true);
    const float x = X();
    k_->OnButtonMoveRightPressed();
    Seconds(0.5f);
    EXPECT_GT(X(), x);
    k_->OnButtonMoveRightUnPressed();
    const float health = k_->health;
    // He comes back with less than full health, so three seconds of rest leave room for recovery
    // to show.
    Seconds(3);
    EXPECT_GT(k_->health, health) << "recovery runs again";
    k_->OnButtonAttackPressed();
    EXPECT_TRUE(k_->isAttacking);
}

// ---- Experience -------------------------------------------------------------------------------

TEST_F(KnightTest, ExperienceGainsAreRoundedWithTheBonus) {
    // The gain is the experience times one plus the bonus, with halves going to the even
    // neighbour: 5 x 1.5 = 7.5 becomes 8, 3 x 1.5 = 4.5 becomes 4, 2.5 becomes 2 and 3.5 becomes
    // 4.
    struct Case {
        float enemyExp, bonus, gain;
    } cases[] = {{10, 0, 10}, {5, 0.5f, 8}, {5, 0.3f, 6}, {3, 0.5f, 4}, {2.5f, 0, 2}, {3.5f, 0, 4}};
    for (const Case& c : cases) {
        Build(KnightOptions().Profile([](KnightInfosController& p) { p.exp = 0; }));
        k_->expBonus = c.bonus;
        k_->AddExp(c.enemyExp);
        EXPECT_EQ(k_->exp, c.gain) << c.enemyExp << " x " << c.bonus;
        // The profile must hold the same figure as the knight, or the gain would be lost with the
        // scene.
        EXPECT_EQ(Profile().exp, c.gain);
        EXPECT_FLOAT_EQ(k_->expBar->fillAmount(), c.gain / 50);
    }
}

TEST_F(KnightTest, ALevelUpRaisesTheMaximaButNotTheCurrentValues) {
    Build(KnightOptions().Profile([](KnightInfosController& p) {
        // With 45 of the 50 needed, a gain of 10 makes 55: the level takes 50 and 5 are left over.
        p.level = 1;
        p.exp = 45;
    }));
    ASSERT_EQ(k_->levelExp, 50);
    ASSERT_EQ(k_->startHealth, 70);
    ASSERT_EQ(k_->startEnergy, 10);
    const float swordBefore = sword_->damage;
    // Below the maximum of 70, so that a level-up that refilled his health would be seen.
    k_->health = 60;
    // Health was set directly, so the bar is brought to 60 / 70 by hand before its fill is
    // remembered.
    k_->RefreshHealthDisplay();
    const float healthFill = k_->healthBar->fillAmount();

    k_->AddExp(10);
    EXPECT_EQ(Profile().level, 2);
    EXPECT_EQ(k_->exp, 5);
    EXPECT_EQ(Profile().exp, 5);
    EXPECT_EQ(k_->levelExp, 68);
    EXPECT_EQ(k_->startHealth, 73);
    EXPECT_EQ(k_->startEnergy, 11);
    EXPECT_EQ(k_->health, 60);
    EXPECT_EQ(k_->energy, 10);
    // The sword keeps its own copy of the damage, which has to be renewed when the profile's value
    // rises.
    EXPECT_EQ(sword_->damage, Profile().damage);
    EXPECT_GT(sword_->damage, swordBefore);
    EXPECT_EQ(k_->txtLevel->text(), "2");
    EXPECT_EQ(k_->txtHealth->text(), "60/73");
    EXPECT_EQ(k_->txtEnergy->text(), "10/11");
    // Health stays at 60 while the maximum goes from 70 to 73, so the bar must shrink a little.
    EXPECT_LT(k_->healthBar->fillAmount(), healthFill) << "the bar follows its text";
    EXPECT_FLOAT_EQ(k_->healthBar->fillAmount(), 60.0f / 73);
    EXPECT_FLOAT_EQ(k_->energyBar->fillAmount(), 10.0f / 11);
    EXPECT_FLOAT_EQ(k_->expBar->fillAmount(), 5.0f / 68);
}

TEST_F(KnightTest, OneLevelPerGainTheSurplusWaits) {
    Build(KnightOptions().Profile([](KnightInfosController& p) {
        p.level = 1;
        p.exp = 0;
    }));
    // 130 - 50 leaves 80, already more than the 68 the next level asks for, yet one call raises
    // one level.
    k_->AddExp(130);  // past 50 and 50 + 68
    EXPECT_EQ(Profile().level, 2);
    EXPECT_EQ(k_->exp, 80);
    EXPECT_EQ(k_->expBar->fillAmount(), 1) << "80 / 68, as full as the bar goes";
    // Any further gain lets the waiting surplus count: 80 + 1 = 81, less 68, leaves 13.
    k_->AddExp(1);
    EXPECT_EQ(Profile().level, 3);
    EXPECT_EQ(k_->exp, 13);
    EXPECT_EQ(Profile().exp, 13);
}

TEST_F(KnightTest, LevelFiftyIsTheLastAndGainsNothing) {
    Build(KnightOptions().Profile([](KnightInfosController& p) {
        p.level = 49;
        p.exp = 0;
    }));
    const float need = k_->levelExp;
    // One point short of the last level-up, to show that 49 is not left early.
    k_->AddExp(need - 1);
    EXPECT_EQ(Profile().level, 49);
    EXPECT_FLOAT_EQ(k_->expBar->fillAmount(), (need - 1) / need);
    // need - 1 + 3 is need + 2, so 2 points remain after the level has taken its share.
    k_->AddExp(3);
    EXPECT_EQ(Profile().level, 50);
    EXPECT_EQ(k_->exp, 2);
    // At level 50 there is nothing left to fill, so the bar is empty although 2 points remain.
    EXPECT_EQ(k_->expBar->fillAmount(), 0);
    EXPECT_EQ(k_->txtLevel->text(), "50");

    // An odd fill set by hand: any redraw of the bar by the next gain would replace it.
    k_->expBar->SetFillAmount(0.5f);
    k_->AddExp(1000);
    EXPECT_EQ(Profile().level, 50);
    EXPECT_EQ(k_->exp, 2);
    EXPECT_EQ(Profile().exp, 2);
    EXPECT_EQ(k_->expBar->fillAmount(), 0.5f) << "untouched at the last level";
}

// ---- Moods ------------------------------------------------------------------------------------

TEST_F(KnightTest, TheMoodFollowsTheHealthLeft) {
    Build();
    struct Case {
        // The full set of moods that may come up at this share of health. Both the moods seen and
        // the moods missing are checked, so an extra one fails as well.
        float share;
        std::set<std::string> moods;
    } cases[] = {
        {1.0f, {"Laugh", "Smile"}},
        {0.7f, {"Laugh", "Smile"}},
        {0.5f, {""}},
        {0.33f, {""}},
        {0.32f, {"Anxious"}},
        {0.25f, {"Anxious"}},
        {0.2f, {"Anxious"}},
        {0.1f, {"Worry"}},
        {0, {"Worry"}},
    };
    // A maximum of 100 makes the share read as a percentage: 33 and 32 lie on either side of the
    // step into the anxious mood.
    k_->startHealth = 100;
    for (const Case& c : cases) {
        k_->health = 100 * c.share;
        std::set<std::string> seen;
        // The choice may vary from call to call, so it is repeated 40 times to collect each mood
        // that can come up.
        for (int i = 0; i < 40; ++i) seen.insert(std::string(k_->ChooseEmotion()));
        EXPECT_EQ(seen, c.moods) << c.share;
    }
    k_->ExpressEmotion();
}

// ---- Pickups ----------------------------------------------------------------------------------

TEST_F(KnightTest, ALandedCoinIsCollectedWhenTheKnightRunsIntoIt) {
    // These are filled in while Build sets up the scene, so they can be used once it has returned.
    CoinController* coin = nullptr;
    eng::GameObject* coinObject = nullptr;
    eng::CircleCollider2D* trigger = nullptr;
    Build(KnightOptions().Stage().Extra([&](eng::Scene& s) {
        eng::GameObject& g = s.CreateObject("Coin");
        g.SetTag("Coin");
        g.transform().SetPosition({3, 1.5f, 0});
        g.AddComponent<eng::Rigidbody2D>().SetFreezeRotation(true);
        // The smaller solid circle lets the coin land and rest on the ground; the larger trigger
        // around it is what the knight touches.
        g.AddComponent<eng::CircleCollider2D>(0.15f);
        trigger = &g.AddComponent<eng::CircleCollider2D>(0.2f);
        trigger->SetTrigger(true);
        coin = &g.AddComponent<CoinController>();
        coin->value = 5;
        coin->shadow = &s.CreateObject("CoinShadow", &g);
        coinObject = &g;
    }));
    const int coins = Profile().totalCoins;

    // Touched in the air: it stays.
    k_->OnTriggerEnter2D(*trigger);
    EXPECT_EQ(Profile().totalCoins, coins);
    EXPECT_TRUE(coinObject->activeSelf());

    ASSERT_TRUE(RunUntil([&] { return coin->GetIsGrounded(); }, 240));
    k_->OnButtonMoveRightPressed();
    // This time the contact comes from the physics, as he runs to the coin lying at x = 3.
    ASSERT_TRUE(RunUntil([&] { return !coinObject->activeSelf(); }, 240));
    EXPECT_EQ(Profile().totalCoins, coins + 5);
    EXPECT_EQ(sound_->Count("coinSound"), 1);
}

TEST_F(KnightTest, CoinBagsAndHeartsShareATwoSecondLock) {
    eng::BoxCollider2D *bag1 = nullptr, *bag2 = nullptr, *heart = nullptr;
    Build(KnightOptions().Stage().Difficulty(1.5f).Extra([&](eng::Scene& s) {
        // Laid far to the left, so the contacts come from the calls below, at the moments the test
        // chooses.
        bag1 = &AddPickup(s, "Bag1", "Coins", {-20, 5});
        bag2 = &AddPickup(s, "Bag2", "Coins", {-21, 5});
        heart = &AddPickup(s, "Heart1", "Health", {-22, 5});
    }));
    const int coins = Profile().totalCoins;
    const eng::Vec3 at = k_->transform().position();

    k_->OnTriggerEnter2D(*bag1);
    EXPECT_EQ(Profile().totalCoins, coins + 105);  // 1.5 x 100 x 0.7
    EXPECT_FALSE(bag1->gameObject().activeSelf());
    ASSERT_EQ(Count("Star"), 1);
    EXPECT_NEAR(Last("Star")->position.x, at.x, 1e-5f);
    EXPECT_NEAR(Last("Star")->position.y, at.y, 1e-5f);
    EXPECT_EQ(sound_->Count("coinSound"), 1);

    // Within the lock neither a bag nor a heart is taken; both stay.
    Seconds(1.5f);
    // Low enough that a heart taken during the lock would raise it.
    k_->health = 30;
    k_->OnTriggerEnter2D(*bag2);
    k_->OnTriggerEnter2D(*heart);
    EXPECT_EQ(Profile().totalCoins, coins + 105);
    EXPECT_EQ(k_->health, 30);
    EXPECT_TRUE(bag2->gameObject().activeSelf());
    EXPECT_TRUE(heart->gameObject().activeSelf());
    EXPECT_EQ(Count("Heart"), 0);

    // A later contact after the lock takes it.
    Seconds(0.6f);
    k_->OnTriggerEnter2D(*bag2);
    // The second bag is worth 105 again, which makes 210; the one refused earlier was not counted.
    EXPECT_EQ(Profile().totalCoins, coins + 210);
    EXPECT_EQ(sound_->Count("coinSound"), 2);
    EXPECT_EQ(sound_->Count("boostSound"), 0);
}

TEST_F(KnightTest, AHeartRestoresThirtyPercentRoundedAndCapped) {
    struct Case {
        // The share is taken from the maximum and not from the current health: 70 x 0.3 = 21, and
        // 10 + 21 = 31. In the second case 60 + 20 would pass 65, so it stops there.
        float startHealth, health, after;
    } cases[] = {{65, 30, 50}, {65, 60, 65}, {70, 10, 31}, {85, 0, 26}};  // 19.5 -> 20, 25.5 -> 26
    for (const Case& c : cases) {
        eng::BoxCollider2D* heart = nullptr;
        Build(KnightOptions().Stage().Extra([&](eng::Scene& s) {
            heart = &AddPickup(s, "Heart1", "Health", {-20, 5});
        }));
        k_->startHealth = c.startHealth;
        k_->health = c.health;
        k_->OnTriggerEnter2D(*heart);
        EXPECT_EQ(k_->health, c.after) << c.startHealth << " " << c.health;
        EXPECT_FLOAT_EQ(k_->healthBar->fillAmount(), c.after / c.startHealth);
        EXPECT_FALSE(heart->gameObject().activeSelf());
        EXPECT_EQ(Count("Heart"), 1);
        EXPECT_EQ(sound_->Count("boostSound"), 1);
        EXPECT_EQ(sound_->Count("coinSound"), 0);
    }
}

TEST_F(KnightTest, PickupsAreTakenByADeadKnightAndOtherTagsAreIgnored) {
    eng::BoxCollider2D *bag = nullptr, *castle = nullptr, *enemy = nullptr;
    Build(KnightOptions().Stage().Extra([&](eng::Scene& s) {
        bag = &AddPickup(s, "Bag", "Coins", {-20, 5});
        castle = &AddPickup(s, "Castle", "Castle", {-22, 5});
        enemy = &AddPickup(s, "Enemy", "Enemy", {-24, 5});
    }));
    const int coins = Profile().totalCoins;
    k_->OnTriggerEnter2D(*castle);
    k_->OnTriggerEnter2D(*enemy);
    EXPECT_TRUE(castle->gameObject().activeSelf() && enemy->gameObject().activeSelf());
    // Objects with other tags must not start the lock either, or they would keep the next bag from
    // being taken.
    EXPECT_FALSE(k_->isSupplyCollected);

    k_->TakeDamage(1000);
    k_->OnTriggerEnter2D(*bag);
    // A bag is worth 100 x 0.7 = 70 at a difficulty of 1, and death does not stop him from
    // receiving it.
    EXPECT_EQ(Profile().totalCoins, coins + 70);
    EXPECT_FALSE(bag->gameObject().activeSelf());
}

TEST_F(KnightTest, CoinsStopAtTheProfileLimit) {
    eng::BoxCollider2D* bag = nullptr;
    Build(KnightOptions()
              .Profile([](KnightInfosController& p) { p.totalCoins = 499990; })
              .Extra([&](eng::Scene& s) {
                  bag = &AddPickup(s, "Bag", "Coins", {-20, 5});
              }));
    k_->OnTriggerEnter2D(*bag);
    // 499990 + 70 would be 500060; the total stops at 500000 and the rest is dropped.
    EXPECT_EQ(Profile().totalCoins, 500000);
}

}  // namespace
}  // namespace knight_test
