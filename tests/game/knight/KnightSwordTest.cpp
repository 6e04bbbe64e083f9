// The knight's sword and the strike that every knight-side attack shares.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Numbers.h"
#include "game/enemies/MeleeController.h"
#include "game/knight/Strike.h"
#include "tests/game/knight/KnightTestScene.h"

namespace knight_test {
namespace {

// ---- Targets ----------------------------------------------------------------------------------

struct RealEnemy {
    MeleeController* enemy = nullptr;
    eng::BoxCollider2D* hit = nullptr;
};

// A melee enemy standing still, with its "Enemy" hit box (1 x 2) on itself or on a child.
RealEnemy AddEnemy(eng::Scene& s, eng::Vec2 at, float health, bool hitOnChild = false) {
    // The box is a trigger and speed is 0, so the enemy neither blocks the knight nor walks away
    // from where the test puts it.
    eng::GameObject& body = s.CreateObject("Enemy");
    body.transform().SetPosition({at.x, at.y, 0});
    RealEnemy e;
    e.enemy = &body.AddComponent<MeleeController>();
    e.enemy->health = health;
    e.enemy->speed = 0;
    // With hitOnChild only the child carries the tag and the box, so a blow has to climb from the
    // box's object to its parent to find the MeleeController.
    eng::GameObject& holder = hitOnChild ? s.CreateObject("HitBox", &body) : body;
    holder.SetTag("Enemy");
    e.hit = &holder.AddComponent<eng::BoxCollider2D>(eng::Vec2{1, 2});
    e.hit->SetTrigger(true);
    return e;
}

// The box is 1 x 2 around the given centre: at {-3, 1} it spans x from -3.5 to -2.5 and y from 0
// to 2. The effect positions expected below come from these edges.
eng::BoxCollider2D& AddBox(eng::Scene& s, const char* name, const char* tag, eng::Vec2 at,
                           eng::GameObject* parent = nullptr) {
    eng::GameObject& g = s.CreateObject(name, parent);
    g.SetTag(tag);
    g.transform().SetPosition({at.x, at.y, 0});
    auto& c = g.AddComponent<eng::BoxCollider2D>(eng::Vec2{1, 2});
    c.SetTrigger(true);
    return c;
}

// Test kinds for the procedure itself: each writes what it receives into a shared log.
std::vector<std::string>* gLog = nullptr;
// Does nothing while gLog is null, so the fakes can be called outside a running StrikeTest.
void Note(const std::string& s) {
    if (gLog) gLog->push_back(s);
}

// Each letter makes a separate component type, so EnemyA and EnemyB count as two kinds in a list.
// The letter also starts each log line: takeDamage(8) on the 'A' kind writes "A take 8".
template <char Name>
class FakeEnemy : public eng::Component {
public:
    void takeDamage(float d) { Note(std::string(1, Name) + " take " + eng::FloatToText(d)); }
    void ReceivePoision(float a, float b) {
        Note(std::string(1, Name) + " poison " + eng::FloatToText(a) + " " + eng::FloatToText(b));
    }
    void ReceiveSlowDown(float a, float b) {
        Note(std::string(1, Name) + " slow " + eng::FloatToText(a) + " " + eng::FloatToText(b));
    }
    bool isDead = false;
};
using EnemyA = FakeEnemy<'A'>;
using EnemyB = FakeEnemy<'B'>;

// A kind that tells its death only through GetDead().
class QuietEnemy : public eng::Component {
public:
    // Only damage is logged here; the two extra calls exist because an enemy kind has to offer
    // them.
    void takeDamage(float d) { Note("Q take " + eng::FloatToText(d)); }
    void ReceivePoision(float, float) {}
    void ReceiveSlowDown(float, float) {}
    bool GetDead() const { return dead; }
    bool dead = false;
};

// Has neither isDead nor GetDead, so a blow on it can't report a death.
class FakeTower : public eng::Component {
public:
    void TakeDamage(float d) { Note("T take " + eng::FloatToText(d)); }
};

using TestTargets = Strike::KindList<Strike::EnemyKind<EnemyA>, Strike::EnemyKind<EnemyB>,
                                     Strike::EnemyKind<QuietEnemy>, Strike::TowerKind<FakeTower>>;

// Runs Strike::HitWith over the fake kinds instead of the game's own, so a test can check exactly
// which calls arrive and in what order. The knight's scene is still needed, since the effects come
// out of its pools.
class StrikeTest : public KnightTest {
protected:
    void SetUp() override {
        KnightTest::SetUp();
        gLog = &log_;
    }
    void TearDown() override {
        // Cleared before the scene is torn down: gLog points into this fixture and must not be
        // left dangling for the next test.
        gLog = nullptr;
        KnightTest::TearDown();
    }
    // The origin defaults to {0, 0, 0}, to the right of the targets at negative x, so the nearest
    // side of a box is its right edge.
    Strike::Result Hit(const eng::Collider2D& c, Strike::Blow blow, eng::Vec3 from = {0, 0, 0}) {
        return Strike::HitWith(TestTargets{}, c, from, blow);
    }
    // hitEffects is a span and only refers to the names, so the array passed in must outlive the
    // blow. kHit and kBlood are constants and do.
    static Strike::Blow Blow(float damage, std::span<const std::string_view> effects) {
        Strike::Blow b;
        b.damage = damage;
        b.hitEffects = effects;
        return b;
    }
    // Pool tags handed out, in order.
    std::vector<std::string> Handed() const {
        std::vector<std::string> t;
        // Digit objects are left out, so the lists compared in the tests hold effects only.
        for (auto& s : spawned_)
            if (!s.tag.starts_with("Number")) t.push_back(s.tag);
        return t;
    }
    std::vector<std::string> log_;
};

constexpr std::string_view kHit[] = {"Hit"};
constexpr std::string_view kBlood[] = {"Blood"};
using Names = std::vector<std::string>;

// ---- The sword ----------------------------------------------------------------------------------

TEST_F(KnightTest, TheSwordTakesTheProfileDamage) {
    Build();
    EXPECT_EQ(KnightSwordController::Instance, sword_);
    EXPECT_EQ(sword_->damage, Profile().damage);
    // Other tests rest on this 6: an enemy with 100 health is left with 94, and one with 6 dies at
    // the first blow.
    EXPECT_EQ(sword_->damage, 6);
}

TEST_F(KnightTest, EachComboStepRaisesTheSwordDamage) {
    Build();
    sword_->damage = 10;
    // With a base of 10 the first step adds nothing, the second gives 12, and each later step one
    // more, up to 16. Idle and the skill's own attack state give the plain base, so the raise
    // belongs to the combo states alone.
    struct Case {
        const char* state;
        float damage;
    } cases[] = {{"Sword-Attack1", 10}, {"Sword-Attack2", 12},    {"Sword-Attack3", 13},
                 {"Sword-Attack4", 14}, {"Sword-Attack5", 15},    {"Sword-Attack6", 16},
                 {"Idle", 10},          {"SwordSkill-Attack", 10}};
    for (const Case& c : cases) {
        // Play jumps straight to the state without its transitions, and no frame runs before
        // GetDamage is read, so the damage must follow the animator's current state at once.
        ASSERT_TRUE(k_->anim->Play(c.state)) << c.state;
        EXPECT_FLOAT_EQ(sword_->GetDamage(), c.damage) << c.state;
    }
}

TEST_F(KnightTest, ASecondStepBlowLandsWithTheRaisedDamage) {
    RealEnemy e;
    Build(KnightOptions()
              .Profile([](KnightInfosController& p) { p.comboAttack = 6; })
              .Extra([&](eng::Scene& s) {
                  e = AddEnemy(s, {-20, 1}, 100);
              }));
    Settle();
    sword_->damage = 10;
    // Two presses ask for two steps; the second state is reached only after the animator has gone
    // through the first.
    k_->OnButtonAttackPressed();
    k_->OnButtonAttackPressed();
    ASSERT_TRUE(RunUntil([&] { return k_->IsSwordAttack("Sword-Attack2"); }, 120));
    // The enemy steps into the blade while the second step plays.
    const eng::Vec3 blade = sword_->transform().position();
    // The enemy's box is 1 wide, so centring it 0.6 left of the blade puts its right edge 0.1 from
    // the blade's centre, well within the sword's trigger. From here the physics step must report
    // the contact by itself.
    e.enemy->transform().SetPosition({blade.x - 0.6f, blade.y, 0});
    ASSERT_TRUE(RunUntil([&] { return e.enemy->health < 100; }, 5));
    // Base 10 in the second step deals 12, so 100 becomes 88. One Hit_A and one Blood show that
    // the contact counted as a single blow.
    EXPECT_FLOAT_EQ(e.enemy->health, 88);
    ASSERT_EQ(Count("Hit_A"), 1);
    ASSERT_EQ(Count("Blood"), 1);
}

TEST_F(KnightTest, AfterALevelUpTheNextBlowUsesTheNewDamage) {
    Build(KnightOptions().Profile([](KnightInfosController& p) {
        p.level = 9;
        p.exp = 0;
    }));
    const float before = sword_->GetDamage();
    // Starting from 0 experience, adding levelExp is just enough for one level, from 9 to 10.
    k_->AddExp(k_->levelExp);
    ASSERT_EQ(Profile().level, 10);
    // The sword is compared with the profile rather than a fixed number, so retuning the levels
    // doesn't break the test; the next check still requires an increase.
    EXPECT_EQ(sword_->GetDamage(), Profile().damage);
    EXPECT_GT(sword_->GetDamage(), before);
}

// ---- What a sword blow does, by what it touches --------------------------------------------------

TEST_F(KnightTest, ASwordBlowOnALiveEnemyShowsHitAndBloodOnItsBoxNearestTheBlade) {
    // Runs once with the box on the controller's own object and once on a child, where the
    // controller must be found through the parent. Build starts a new scene each time, so e is
    // filled in again.
    for (bool onChild : {false, true}) {
        RealEnemy e;
        Build(KnightOptions().Extra([&](eng::Scene& s) { e = AddEnemy(s, {-3, 1}, 100, onChild); }));
        Seconds(0.3f);
        // Drops whatever was handed out during the wait, so that only this blow's effects remain.
        spawned_.clear();
        const eng::Vec3 blade = sword_->transform().position();
        // Calls the handler directly: the box is out of the blade's reach, and the test wants
        // exactly one blow at a known moment.
        sword_->OnTriggerEnter2D(*e.hit);
        EXPECT_FLOAT_EQ(e.enemy->health, 94) << onChild;
        std::vector<std::string> effects;
        for (auto& s : spawned_)
            if (s.tag == "Hit_A" || s.tag == "Blood") effects.push_back(s.tag);
        // The order counts too: Hit_A is handed out before Blood.
        EXPECT_EQ(effects, (Names{"Hit_A", "Blood"})) << onChild;
        // The blade is to the right of the box (the enemy may have shuffled a little).
        const eng::Bounds2D box = e.hit->bounds();
        ASSERT_LT(box.max.x, blade.x);
        // The nearest point of an upright box is found by clamping each coordinate. The blade is
        // to the right, as just asserted, so x is the right edge, while y is the blade's height
        // held between bottom and top.
        const eng::Vec2 p{box.max.x, std::clamp(blade.y, box.min.y, box.max.y)};
        for (const char* tag : {"Hit_A", "Blood"}) {
            EXPECT_NEAR(Last(tag)->position.x, p.x, 1e-5f) << tag;
            EXPECT_NEAR(Last(tag)->position.y, p.y + 0.2f, 1e-5f) << tag;
            EXPECT_EQ(Last(tag)->position.z, 0) << tag;
            EXPECT_EQ(Last(tag)->scaleX, 1) << tag;
        }
    }
}

TEST_F(KnightTest, TheKillingBlowAndBlowsOnABodyShowNoEffect) {
    RealEnemy e;
    // Health 6 equals the sword's damage, so the first blow kills exactly.
    Build(KnightOptions().Extra([&](eng::Scene& s) { e = AddEnemy(s, {-3, 1}, 6); }));
    Seconds(0.3f);
    sword_->OnTriggerEnter2D(*e.hit);
    ASSERT_TRUE(e.enemy->isDead);
    EXPECT_EQ(Count("Hit_A") + Count("Blood"), 0);
    Seconds(0.3f);
    // The second blow meets an enemy already dead. It must stay without effects, and must not fall
    // through to the dust meant for wood.
    sword_->OnTriggerEnter2D(*e.hit);
    EXPECT_EQ(Count("Hit_A") + Count("Blood"), 0);
    EXPECT_EQ(Count("WoodDust"), 0);
}

TEST_F(KnightTest, WoodAndEmptyEnemyBoxesShowTheirTagsEffectOtherTagsNothing) {
    eng::BoxCollider2D *wood = nullptr, *emptyEnemy = nullptr;
    std::vector<eng::BoxCollider2D*> others;
    Build(KnightOptions().Extra([&](eng::Scene& s) {
        wood = &AddBox(s, "Plank", "Wood", {-3, 1});
        emptyEnemy = &AddBox(s, "Shell", "Enemy", {-6, 1});
        for (const char* tag : {"Castle", "Coin", "Ground", "Player", "Untagged"})
            others.push_back(&AddBox(s, tag, tag, {-9, 1}));
    }));
    for (eng::BoxCollider2D* c : others) sword_->OnTriggerEnter2D(*c);
    EXPECT_TRUE(spawned_.empty());

    const eng::Vec3 blade = sword_->transform().position();
    sword_->OnTriggerEnter2D(*wood);
    // A size of exactly 1 also shows that no digits appear for wood.
    ASSERT_EQ(spawned_.size(), 1u);
    EXPECT_EQ(spawned_[0].tag, "WoodDust");
    // The plank's centre is at -3 and it is 1 wide, so its right edge is at -2.5. Its height runs
    // from 0 to 2, hence the clamp, and wood dust sits 0.035 above the nearest point where the hit
    // effects sit 0.2 above.
    EXPECT_NEAR(spawned_[0].position.x, -2.5f, 1e-5f);
    EXPECT_NEAR(spawned_[0].position.y, std::clamp(blade.y, 0.0f, 2.0f) + 0.035f, 1e-5f);

    // Nothing behind it to hurt, so it counts as alive.
    sword_->OnTriggerEnter2D(*emptyEnemy);
    EXPECT_EQ(Count("Hit_A"), 1);
    EXPECT_EQ(Count("Blood"), 1);
    // Centre -6 plus half the width of 1.
    EXPECT_EQ(Last("Blood")->position.x, -5.5f);
}

// ---- The procedure over its list of kinds ---------------------------------------------------------

TEST_F(StrikeTest, KindsAreTriedInListOrderEachUpTheWholeChain) {
    eng::BoxCollider2D* hit = nullptr;
    Build(KnightOptions().Extra([&](eng::Scene& s) {
        eng::GameObject& outer = s.CreateObject("Outer");
        outer.AddComponent<EnemyA>();
        hit = &AddBox(s, "Inner", "Enemy", {-3, 1}, &outer);
        hit->gameObject().AddComponent<EnemyB>();
    }));
    // EnemyB is on the box's own object and EnemyA only on its parent, yet A is struck. The first
    // kind in the list is sought all the way up before the second is tried, so list order beats
    // nearness, and B gets nothing.
    const Strike::Result r = Hit(*hit, Blow(8, kHit));
    EXPECT_EQ(log_, (Names{"A take 8"}));
    EXPECT_TRUE(r.struck);
    EXPECT_EQ(r.target, Strike::Target::Enemy);
    EXPECT_FALSE(r.isDead);
    EXPECT_EQ(Handed(), (Names{"Hit"}));
}

TEST_F(StrikeTest, AnEnemyOnATowerIsStruckItselfAndTheTowersWoodHurtsTheTower) {
    eng::BoxCollider2D *archer = nullptr, *wood = nullptr;
    Build(KnightOptions().Extra([&](eng::Scene& s) {
        eng::GameObject& tower = s.CreateObject("Tower");
        tower.AddComponent<FakeTower>();
        wood = &AddBox(s, "Wall", "Wood", {-3, 1}, &tower);
        archer = &AddBox(s, "Archer", "Enemy", {-3, 4}, &tower);
        archer->gameObject().AddComponent<EnemyB>();
    }));
    // The tower is the archer's parent and is in the list of kinds too, but the Enemy tag keeps
    // the blow on the archer.
    Hit(*archer, Blow(5, kHit));
    EXPECT_EQ(log_, (Names{"B take 5"}));

    log_.clear();
    spawned_.clear();
    Strike::Blow poison = Blow(9, kHit);
    poison.extra = Strike::EnemyExtra::Poison(1, 5);
    // Seen from {0, 1.5, 0} the nearest point of the wall is (-2.5, 1.5), and the dust's lift of
    // 0.035 makes 1.535.
    const Strike::Result r = Hit(*wood, poison, {0, 1.5f, 0});
    EXPECT_EQ(log_, (Names{"T take 9"})) << "once, and no poison for wood";
    EXPECT_EQ(r.target, Strike::Target::Tower);
    EXPECT_FALSE(r.isDead);
    ASSERT_EQ(Handed(), (Names{"WoodDust"}));
    EXPECT_NEAR(spawned_[0].position.x, -2.5f, 1e-5f);
    EXPECT_NEAR(spawned_[0].position.y, 1.535f, 1e-5f);
}

TEST_F(StrikeTest, ExtraCallsFollowTheDamageOnEnemiesOnly) {
    eng::BoxCollider2D* hit = nullptr;
    Build(KnightOptions().Extra([&](eng::Scene& s) {
        hit = &AddBox(s, "E", "Enemy", {-3, 1});
        hit->gameObject().AddComponent<EnemyA>();
    }));
    Strike::Blow ice = Blow(8, kHit);
    ice.extra = Strike::EnemyExtra::Poison(1, 5.5f);
    Hit(*hit, ice);
    Strike::Blow tornado = Blow(10, kHit);
    tornado.extra = Strike::EnemyExtra::SlowDown(0.15f, 4);
    Hit(*hit, tornado);
    // The damage comes first each time and the extra call after it, with both arguments passed on
    // unchanged.
    EXPECT_EQ(log_, (Names{"A take 8", "A poison 1 5.5", "A take 10", "A slow 0.15 4"}));
}

TEST_F(StrikeTest, TheDeathOfTheTargetDecidesTheEffectUnlessTheBlowIgnoresIt) {
    EnemyA* a = nullptr;
    QuietEnemy* q = nullptr;
    eng::BoxCollider2D *hitA = nullptr, *hitQ = nullptr;
    Build(KnightOptions().Extra([&](eng::Scene& s) {
        hitA = &AddBox(s, "A", "Enemy", {-3, 1});
        a = &hitA->gameObject().AddComponent<EnemyA>();
        hitQ = &AddBox(s, "Q", "Enemy", {-6, 1});
        q = &hitQ->gameObject().AddComponent<QuietEnemy>();
    }));
    // The fakes never change these flags themselves, so the test sets them. One kind answers
    // through its isDead field and the other through GetDead(), and both must be understood.
    a->isDead = true;
    q->dead = true;
    EXPECT_TRUE(Hit(*hitA, Blow(1, kBlood)).isDead);
    EXPECT_TRUE(Hit(*hitQ, Blow(1, kBlood)).isDead);
    EXPECT_TRUE(spawned_.empty());
    EXPECT_EQ(log_, (Names{"A take 1", "Q take 1"})) << "a body still takes the blow";

    // The pet's sword marks every enemy it touches.
    Strike::Blow pet = Blow(1, kBlood);
    pet.effectIgnoresDeath = true;
    Hit(*hitA, pet);
    EXPECT_EQ(Handed(), (Names{"Blood"}));

    q->dead = false;
    EXPECT_FALSE(Hit(*hitQ, Blow(1, kBlood)).isDead);
    // One Blood from the pet's blow and one from this blow on the living Q.
    EXPECT_EQ(Count("Blood"), 2);
}

TEST_F(StrikeTest, UnstrikableTagsAreLeftAlone) {
    eng::BoxCollider2D* castle = nullptr;
    Build(KnightOptions().Extra([&](eng::Scene& s) {
        castle = &AddBox(s, "Castle", "Castle", {-3, 1});
        // An enemy component sits on the box, so only the Castle tag can be what keeps the blow
        // away.
        castle->gameObject().AddComponent<EnemyA>();
    }));
    const Strike::Result r = Hit(*castle, Blow(5, kHit));
    EXPECT_FALSE(r.struck);
    EXPECT_EQ(r.target, Strike::Target::None);
    EXPECT_TRUE(log_.empty());
    EXPECT_TRUE(spawned_.empty());
}

}  // namespace
}  // namespace knight_test
