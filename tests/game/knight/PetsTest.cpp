// The pet taken along: which one is shown, the follower, the fighter and its blows.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/enemies/MeleeController.h"
#include "game/enemies/RammerController.h"
#include "game/enemies/ThrowerController.h"
#include "game/knight/FighterPetController.h"
#include "game/knight/FollowerPetController.h"
#include "game/knight/PetSwordController.h"
#include "game/knight/PetsController.h"
#include "game/level/ObjectPooler.h"
#include "game/scenes/ScenePieces.h"
#include "game/scenes/SceneValues.h"
#include "tests/game/knight/LooksTestScene.h"
#include "tests/game/level/PoolTestUtil.h"

namespace looks_test {
namespace {

// The order is the slot order: a key's place here must equal what GetPetIndex returns for it, and
// that index also picks its entry in isPetUnlockeds.
const char* const kPetKeys[] = {"HECKY", "MOUSE", "GECKO", "TURTY", "GORI", "GORIG"};

// ---- Which pet comes along ------------------------------------------------------------------

class PetsShownTest : public ProfileSceneTest {
public:
    // Builds a level whose profile names `key`. The edit runs once the profile has loaded and
    // before its readers start, so PetsController meets the pet already chosen. With `owned` false
    // the pet's slot is left as it loaded.
    void BuildPets(std::string key, bool owned = true) {
        BuildLevel([key, owned](KnightInfosController& p) {
            p.pet = key;
            const int slot = PetsController::GetPetIndex(key);
            // An unknown key such as "DRAGON" gives -1, which cast to size_t would become a huge
            // index, so the slot is written for known keys alone.
            if (owned && slot >= 0) (*p.isPetUnlockeds)[static_cast<std::size_t>(slot)] = true;
        });
        // Read again after every build, because Make destroys the previous scene and with it the
        // controller an older pointer refers to.
        pets_ = PetsController::Instance;
        ASSERT_NE(pets_, nullptr);
    }
    // The keys of the pets shown, in child order ("pet-gorig" is "GORIG").
    std::string Shown() const {
        // Keys are joined with a space, so two pets shown at once read "MOUSE GORI" and fail a
        // comparison with one key. That is how a plain string compare also proves that no second
        // pet is visible.
        std::string shown;
        for (eng::GameObject* child : pets_->gameObject().children())
            if (child->activeSelf()) shown += (shown.empty() ? "" : " ") + KeyOf(child->name());
        return shown;
    }
    static std::string KeyOf(std::string name) {
        // Without the prefix check a child of some other name would lose its first four letters
        // and could pass for something else.
        if (name.starts_with("pet-")) name.erase(0, 4);
        // The cast to unsigned char is needed because toupper is undefined for negative char
        // values.
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return name;
    }

    PetsController* pets_ = nullptr;
};

TEST_F(PetsShownTest, EachKeyHasItsChildAndAnyOtherNone) {
    // Checks the whole round of indexes from 0 to 5, so swapping two keys in the controller fails
    // here even if both still have a child.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(PetsController::GetPetIndex(kPetKeys[i]), i) << kPetKeys[i];
    // The match is exact: lower case, a trailing space and one letter too many all miss. "GORIGG"
    // matters because two real keys, "GORI" and "GORIG", are prefixes of it.
    for (const char* other : {"N.A", "", "gori", "GORI ", "CAT", "GORIGG"})
        EXPECT_EQ(PetsController::GetPetIndex(other), -1) << '"' << other << '"';
}

TEST_F(PetsShownTest, TheProfilesPetIsShownBeforeTheFirstFrame) {
    for (const char* key : kPetKeys) {
        // BuildLevel has run one frame when it returns, and no refresh is called here, so the
        // controller must have read the profile by itself.
        BuildPets(key);
        EXPECT_EQ(Shown(), key);
        EXPECT_EQ(pets_->pet, key);
    }
    // "N.A" is what the profile holds when no pet is taken along; "DRAGON" stands for a key that
    // has no slot. Both must end with all children hidden.
    for (const char* none : {"N.A", "DRAGON"}) {
        BuildPets(none);
        EXPECT_EQ(Shown(), "") << none;
    }
}

// The shop only takes along pets that are owned; the profile gives a pet that is not owned no
// bonus, but the pet named is the one that walks beside the knight.
TEST_F(PetsShownTest, ThePetNamedIsShownWhetherOrNotTheSlotIsSet) {
    // Passing false skips the unlock edit, so the name in the profile is the one thing the test
    // supplies.
    BuildPets("TURTY", false);
    EXPECT_EQ(Shown(), "TURTY");
}

TEST_F(PetsShownTest, AShopChangeSwapsThePetAndUnequippingRemovesIt) {
    BuildPets("MOUSE");
    // Changing the profile is half of the swap; UpdatePet then reads the name again, hides the old
    // child and shows the new one.
    Profile().pet = "GORI";
    pets_->UpdatePet();
    EXPECT_EQ(Shown(), "GORI");
    EXPECT_EQ(pets_->pet, "GORI");
    // From "GORI" to "GORIG" is the pair a prefix match would confuse, leaving the wrong one or
    // both on screen.
    Profile().pet = "GORIG";
    pets_->UpdatePet();
    EXPECT_EQ(Shown(), "GORIG");
    Profile().pet = "N.A";
    pets_->UpdatePet();
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(pets_->pet, "N.A");
    // A pet shown some other way is hidden by the next refresh too.
    pets_->gameObject().GetChild(0).SetActive(true);
    // The profile still says "N.A" here, so a refresh that skipped work when the name is
    // unchanged, or hid just the last pet it had shown, would leave child 0 visible.
    pets_->UpdatePet();
    EXPECT_EQ(Shown(), "");
}

// ---- Follower and fighter -------------------------------------------------------------------

// The level's knight and the pet the profile takes along, with the pools of the hit effects
// and still enemies (their damage interface only) where the test puts them on the ground.
class PetFieldTest : public ProfileSceneTest {
public:
    // Both pointers belong to the scene and hold until it is rebuilt, closed or the object is
    // destroyed.
    struct Enemy {
        eng::GameObject* object = nullptr;
        MeleeController* controller = nullptr;
    };

    // An enemy's hit collider, tagged "Enemy", on an enemy that stands still (its controller is
    // switched off: only its damage interface is used).
    static Enemy AddEnemy(eng::Scene& s, const char* name, float x, bool dead = false) {
        // Meant to be called while the scene is being filled, so that the controller is already
        // switched off and the dead flag already set when the first frame runs.
        eng::GameObject& g = s.CreateObject(name);
        g.SetTag("Enemy");
        g.transform().SetPosition({x, SceneValues::kGroundY, 0});
        // The box is 1 wide and centred, so an enemy at x = 0.2 covers -0.3 to 0.7. It is a
        // trigger, so it reports contact without pushing the pet away.
        g.AddComponent<eng::BoxCollider2D>(eng::Vec2{1, 2}).SetTrigger(true);
        auto& c = g.AddComponent<MeleeController>();
        c.SetEnabled(false);
        // Enough health to take many blows, so in these tests an enemy is dead because a test set
        // isDead, not because the pet wore it down.
        c.health = 1000;
        c.isDead = dead;
        return {&g, &c};
    }

    // "MOUSE" is used because its rig carries a FollowerPetController; the check fails at once if
    // the rig loses it.
    void BuildFollower(float petX, float knightX) {
        BuildPet("MOUSE", petX, knightX, {});
        follower_ = pet_->GetComponent<FollowerPetController>();
        ASSERT_NE(follower_, nullptr);
    }

    // The fighter at x = -1, the knight at `knightX`, and whatever `extra` adds.
    void BuildFighter(float knightX, std::function<void(eng::Scene&)> extra) {
        // "GORI" is the fighting pet. The sword is looked up on the "armFront" part, not on the
        // pet itself, since the blow's contact comes from the swinging arm.
        BuildPet("GORI", -1, knightX, std::move(extra));
        fighter_ = pet_->GetComponent<FighterPetController>();
        ASSERT_NE(fighter_, nullptr);
        ASSERT_NE(fighter_->anim, nullptr);
        ASSERT_NE(ScenePieces::Part(*pet_, "armFront")->GetComponent<PetSwordController>(), nullptr);
    }

    // The knight stays where he is put; his height is his own.
    void MoveKnight(float x) {
        // Reads the whole position and replaces x alone. MoveTo below, in contrast, writes the
        // ground height, which suits the enemies because AddEnemy put them there.
        eng::Vec3 at = knight_->transform().position();
        at.x = x;
        knight_->transform().SetPosition(at);
    }
    void MoveTo(eng::GameObject& enemy, float x) {
        enemy.transform().SetPosition({x, SceneValues::kGroundY, 0});
    }

    float PetX() const { return pet_->transform().position().x; }
    float ScaleX() const { return pet_->transform().localScale().x; }
    eng::Animator& Anim() const { return *pet_->GetComponent<eng::Animator>(); }
    int Count(const std::string& tag) const {
        int n = 0;
        // Adds the comparison result, 0 or 1, for every recorded hand-out, so the count covers
        // everything since spawned_ was last empty, not just objects still active.
        for (auto& s : spawned_) n += s.name == tag;
        return n;
    }

    eng::GameObject* knight_ = nullptr;
    eng::GameObject* pet_ = nullptr;
    FollowerPetController* follower_ = nullptr;
    FighterPetController* fighter_ = nullptr;
    // Filled by the pooler hook that BuildPet installs, or by the probes of a hand-built scene.
    // TearDown ends the scene before this vector goes, so no hook writes to it afterwards.
    std::vector<pooltest::SpawnSeen> spawned_;
    // The pet's height and horizontal scale as the level placed it, saved before the first frame
    // because turning flips the sign of the scale. The rig faces left at this sign, so facing
    // right is -petScale_.
    float petY_ = 0, petScale_ = 0;

private:
    // Builds the level with pet `key` and places pet and knight before any frame runs. The second
    // lambda can capture the parameters by reference because BuildLevel has finished calling it by
    // the time it returns.
    void BuildPet(const char* key, float petX, float knightX, std::function<void(eng::Scene&)> extra) {
        BuildLevel(
            [key](KnightInfosController& p) {
                p.pet = key;
                (*p.isPetUnlockeds)[static_cast<std::size_t>(PetsController::GetPetIndex(key))] = true;
            },
            [&, this](eng::Scene& s) {
                // Runs before the walk over the objects, so a pooler that `extra` adds gets the
                // recording hook too.
                if (extra) extra(s);
                // Before the first frame: the pet's and the knight's places.
                std::string rig = "pet-";
                // The reverse of KeyOf: "GORI" becomes "pet-gori". The comparison below is with
                // the full name, so "pet-gorig" is not taken for it.
                for (const char* c = key; *c; ++c)
                    rig += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
                for (const auto& object : s.objects()) {
                    if (object->name() == "Knight") knight_ = object.get();
                    if (object->name() == rig) pet_ = object.get();
                }
                // Height and depth stay as the level set them; petY_ keeps that height so a test
                // can show that walking does not change it.
                eng::Vec3 at = pet_->transform().position();
                at.x = petX;
                pet_->transform().SetPosition(at);
                petY_ = at.y;
                petScale_ = pet_->transform().localScale().x;
                // Has to follow the search above, which is what sets knight_.
                MoveKnight(knightX);
                // Each pooler found is hooked, so a hit effect is recorded whichever pool hands it
                // out.
                for (const auto& object : s.objects())
                    if (auto* pooler = object->GetComponent<ObjectPooler>())
                        pooler->onHandOut = [this](std::string_view tag, eng::GameObject& o, float scaleX) {
                            spawned_.push_back({std::string(tag), o.transform().position(), 0, scaleX, true});
                        };
            });
        // The first frame is over by now, so PetsController has made its choice; a hidden pet
        // would make the movement checks below meaningless.
        ASSERT_TRUE(pet_->activeSelf());
    }
};

TEST_F(PetFieldTest, AFollowerRunsAfterTheKnightAndStopsWithinItsDistance) {
    BuildFollower(0, 6);
    // Read from the component, so the expectations follow the pet's tuning instead of repeating
    // its numbers.
    const float speed = follower_->speed, reach = follower_->distance;
    Frames(1);
    EXPECT_TRUE(Anim().GetBool("isRunning"));
    EXPECT_FLOAT_EQ(ScaleX(), -petScale_);  // facing right, same size
    const float x0 = PetX();
    Seconds(0.5f);
    // Half a second of travel, with one frame's step of slack because the run may take in a frame
    // more or less.
    EXPECT_NEAR(PetX() - x0, speed * 0.5f, speed / 60 + 1e-4f);
    EXPECT_FLOAT_EQ(pet_->transform().position().y, petY_);
    ASSERT_TRUE(RunUntil([&] { return !Anim().GetBool("isRunning"); }, 60 * 5));
    EXPECT_LE(std::abs(PetX() - 6), reach);
    // The pet stops on the first frame that brings the gap within reach. The frame before it was
    // still outside, so the gap cannot be smaller than reach minus one step of speed / 60.
    EXPECT_GT(std::abs(PetX() - 6), reach - speed / 60 - 1e-4f);
    const float stopped = PetX();
    // A further second without a change shows that the pet does not creep or swing back and forth
    // at the edge of its reach.
    Seconds(1);
    EXPECT_FLOAT_EQ(PetX(), stopped);
    EXPECT_EQ(Anim().currentStateName(), "Idle");

    // The knight runs past to the left: the pet turns and follows.
    MoveKnight(-4);
    Frames(2);
    EXPECT_FLOAT_EQ(ScaleX(), petScale_);
    EXPECT_LT(PetX(), stopped);
}

TEST_F(PetFieldTest, AFollowerWithinItsDistanceStandsStill) {
    // The gap of 1.2 must stay inside the follower's distance; tuned below that, the pet would set
    // off and this case would no longer be the standing one.
    BuildFollower(0, 1.2f);
    const eng::Vec3 scale = pet_->transform().localScale();
    Seconds(2);
    EXPECT_FLOAT_EQ(PetX(), 0);
    EXPECT_FALSE(Anim().GetBool("isRunning"));
    EXPECT_EQ(Anim().currentStateName(), "Idle");
    // Compared exactly: a pet that has no reason to move must not be turned either, so the scale
    // is the very value it started with.
    EXPECT_EQ(pet_->transform().localScale().x, scale.x);
}

TEST_F(PetFieldTest, AFighterWithoutAnEnemyFollowsTheKnight) {
    BuildFighter(8, {});
    Seconds(1);
    // Without a target the pet walks at `speed`, not `chaseSpeed`. The knight stands 9 units off
    // so that this second is spent walking and not waiting beside him.
    EXPECT_NEAR(PetX(), -1 + fighter_->speed, fighter_->speed / 60 + 1e-4f);
    EXPECT_FALSE(fighter_->isDetectEnemy);
    EXPECT_LT(ScaleX(), 0);
}

TEST_F(PetFieldTest, AFighterChasesTheFirstLiveEnemyAndIgnoresNearerOnes) {
    Enemy first, nearer;
    BuildFighter(-1, [&](eng::Scene& s) {
        // The knight shares the pet's x of -1, so any movement here comes from the chase and not
        // from following him.
        first = AddEnemy(s, "First", 0.8f);
        nearer = AddEnemy(s, "Nearer", -3.5f);
        // Inactive at first, so that "First" is the one the pet meets; it is switched on once the
        // target is taken.
        nearer.object->SetActive(false);
    });
    Frames(2);
    ASSERT_TRUE(fighter_->isDetectEnemy);
    EXPECT_EQ(fighter_->enemy, first.object);
    // A nearer one walks in on the other side.
    nearer.object->SetActive(true);
    // About half a unit from where the pet began, against 1.8 for the first enemy, so choosing by
    // distance would switch targets here.
    MoveTo(*nearer.object, -1.5f);
    Frames(3);
    EXPECT_EQ(fighter_->enemy, first.object);
    EXPECT_TRUE(Anim().GetBool("isRunning"));
    EXPECT_FALSE(Anim().GetBool("canAttack"));
    EXPECT_LT(ScaleX(), 0);  // running right, at its chase speed
    const float x0 = PetX();
    // A short stretch, so the speed is measured before the pet comes within attackDistance and
    // stops.
    Seconds(0.1f);
    EXPECT_NEAR(PetX() - x0, fighter_->chaseSpeed * 0.1f, fighter_->chaseSpeed / 60 + 1e-4f);
    ASSERT_TRUE(RunUntil([&] { return fighter_->isAttacking; }, 60 * 3));
    EXPECT_LE(std::abs(PetX() - 0.8f), fighter_->attackDistance);
    EXPECT_TRUE(Anim().GetBool("canAttack"));
    EXPECT_FALSE(Anim().GetBool("isRunning"));
    EXPECT_EQ(fighter_->enemy, first.object);
}

TEST_F(PetFieldTest, AFighterStrikesAgainAndAgainEachBlowEndingWithItsAnimation) {
    Enemy foe;
    BuildFighter(-1, [&](eng::Scene& s) { foe = AddEnemy(s, "Foe", 0.2f); });
    ASSERT_TRUE(RunUntil([&] { return fighter_->isAttacking; }, 60 * 3));
    const float standX = PetX();
    EXPECT_LT(ScaleX(), 0);  // the enemy is to its right
    // Starts at 1 because the wait above ended on the first blow, whose beginning the loop can no
    // longer see.
    int attacks = 1, endsChecked = 0;
    for (int frame = 0; frame < 60 * 3; ++frame) {
        const bool was = fighter_->isAttacking;
        // State and transition are read before the frame runs, since they are what the pet had
        // when it decided to end the blow; afterwards the animator may have moved on.
        const auto info = Anim().GetCurrentAnimatorStateInfo(0);
        const std::string state(info.name());
        const bool inTransition = Anim().IsInTransition(0);
        Frames(1);
        if (was && !fighter_->isAttacking) {
            // Ended only once "Attack" had played to its end and was not blending away.
            EXPECT_EQ(state, "Attack");
            // A normalized time of 1 is the end of the first pass through the clip, so a value
            // above it means the whole swing was played.
            EXPECT_GT(info.normalizedTime, 1);
            EXPECT_FALSE(inTransition);
            EXPECT_FALSE(Anim().GetBool("isAttacking"));
            ++endsChecked;
        }
        // Counts beginnings: not attacking before the frame, attacking after it. The block above
        // catches the opposite change.
        attacks += !was && fighter_->isAttacking;
        EXPECT_FLOAT_EQ(PetX(), standX);
    }
    // Three endings and four beginnings, the first one included, show that another blow follows
    // each ending without the enemy having to leave and return.
    EXPECT_GE(endsChecked, 3);
    EXPECT_GE(attacks, 4);
    // The blows landed: each "Attack" swings the fist through the enemy.
    EXPECT_LT(foe.controller->health, 1000);
    EXPECT_GE(Count("Blood"), 3);
}

TEST_F(PetFieldTest, AnEnemyThatStepsAwayMidBlowIsChasedOnlyOnceTheBlowHasEnded) {
    Enemy foe;
    BuildFighter(-1, [&](eng::Scene& s) { foe = AddEnemy(s, "Foe", 0.2f); });
    ASSERT_TRUE(RunUntil([&] { return fighter_->isAttacking; }, 60 * 3));
    // A few frames into the swing, so the enemy leaves while the blow is still going on.
    Frames(3);
    const float standX = PetX();
    MoveTo(*foe.object, 2.5f);
    Frames(2);
    // The animator's flags change as soon as the enemy is out of reach, but isAttacking holds the
    // pet in place until the swing is over. The loop below checks that on every frame.
    EXPECT_TRUE(Anim().GetBool("isRunning"));
    EXPECT_FALSE(Anim().GetBool("canAttack"));
    while (fighter_->isAttacking) {
        EXPECT_FLOAT_EQ(PetX(), standX);
        Frames(1);
    }
    Seconds(0.2f);
    // More than 0.4 units in 0.2 s shows the chase has really resumed, not just that the pet has
    // been let go.
    EXPECT_GT(PetX(), standX + 0.4f);
}

TEST_F(PetFieldTest, AnEnemyThatFallsInReachIsLeftAndThePetGoesBackToTheKnight) {
    Enemy foe;
    BuildFighter(-1, [&](eng::Scene& s) { foe = AddEnemy(s, "Foe", 0.4f); });
    ASSERT_TRUE(RunUntil([&] { return fighter_->isAttacking; }, 60 * 3));
    // Set by hand, and the collider stays where it is, so the body goes on overlapping the pet.
    // Letting go must therefore come from the dead flag and not from the contact ending.
    foe.controller->isDead = true;
    ASSERT_TRUE(RunUntil([&] { return !fighter_->isDetectEnemy; }, 60 * 2));
    EXPECT_EQ(fighter_->enemy, nullptr);
    // Lying in the trigger, the body is not taken up again; the pet walks back.
    MoveKnight(-10);
    // Both conditions are needed: isRunning can turn true while a blow is still finishing, and
    // distance measured from then would include time standing still.
    ASSERT_TRUE(RunUntil([&] { return Anim().GetBool("isRunning") && !fighter_->isAttacking; }, 60 * 2));
    const float x0 = PetX();
    Seconds(0.5f);
    EXPECT_LT(PetX(), x0 - 1);
    EXPECT_FALSE(fighter_->isDetectEnemy);
    EXPECT_GT(ScaleX(), 0);
}

TEST_F(PetFieldTest, AnEnemyThatFallsFarAwayIsChasedUntilReachedThenLeft) {
    Enemy foe;
    BuildFighter(-1, [&](eng::Scene& s) { foe = AddEnemy(s, "Foe", 1.0f); });
    Frames(2);
    ASSERT_EQ(fighter_->enemy, foe.object);
    foe.controller->isDead = true;
    bool attacked = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Gathers the flag over the whole chase; a look at the end alone would miss a blow
            // that began and finished on the way.
            attacked = attacked || fighter_->isAttacking;
            return !fighter_->isDetectEnemy;
        },
        60 * 3));
    EXPECT_FALSE(attacked);
    // Death alone does not drop the target at a distance. It is let go once the pet is near enough
    // to strike, and no strike follows.
    EXPECT_LE(std::abs(PetX() - 1.0f), fighter_->attackDistance);
}

TEST_F(PetFieldTest, ABodyOrAnotherTagIsNeverTargeted) {
    BuildFighter(-1, [&](eng::Scene& s) {
        // Dead before the first frame, so there is no moment at which it could have been taken as
        // a live target.
        AddEnemy(s, "Body", 0.5f, true);
        eng::GameObject& coin = s.CreateObject("Coin");
        coin.SetTag("Coin");
        coin.AddComponent<eng::BoxCollider2D>(eng::Vec2{0.4f, 0.4f}).SetTrigger(true);
    });
    Seconds(1);
    EXPECT_FALSE(fighter_->isDetectEnemy);
    EXPECT_EQ(fighter_->enemy, nullptr);
    EXPECT_FALSE(fighter_->isAttacking);
}

TEST_F(PetFieldTest, ATargetThatIsDestroyedIsLetGo) {
    Enemy foe;
    BuildFighter(-1, [&](eng::Scene& s) { foe = AddEnemy(s, "Foe", 1.0f); });
    Frames(2);
    ASSERT_EQ(fighter_->enemy, foe.object);
    scene().Destroy(*foe.object);
    // From here foe.object points to a destroyed object, so the checks look just at what the
    // fighter holds and do not read through it.
    Frames(2);
    EXPECT_FALSE(fighter_->isDetectEnemy);
    EXPECT_EQ(fighter_->enemy, nullptr);
}

TEST_F(PetFieldTest, DeathIsReadFromTheFirstEnemyUpTheChain) {
    Enemy alive, dead;
    eng::GameObject *plain = nullptr, *part = nullptr, *rider = nullptr, *mounted = nullptr;
    // The pet is 38 units from the nearest enemy, so nothing it does can affect the flags being
    // read.
    BuildFighter(-8, [&](eng::Scene& s) {
        alive = AddEnemy(s, "Alive", 30);
        dead = AddEnemy(s, "Dead", 40, true);
        // Has no controller of its own; its answer has to come from the parent, which is dead.
        part = &s.CreateObject("hitBox", dead.object);
        plain = &s.CreateObject("Plain");
        // A fallen variant.
        rider = &s.CreateObject("Rider");
        auto& r = rider->AddComponent<RammerController>();
        r.SetEnabled(false);
        r.isDead = true;
        // A live melee enemy up the chain is found before a fallen variant on the object itself.
        mounted = &s.CreateObject("Mounted", alive.object);
        // Here the object's own controller says dead and its parent's says alive. The expected
        // false means the whole chain is searched for a MeleeController before the variants are
        // considered.
        auto& m = mounted->AddComponent<ThrowerController>();
        m.SetEnabled(false);
        m.isDead = true;
    });
    EXPECT_FALSE(FighterPetController::IsEnemyDead(*alive.object));
    EXPECT_TRUE(FighterPetController::IsEnemyDead(*dead.object));
    EXPECT_TRUE(FighterPetController::IsEnemyDead(*part));
    // With no enemy controller anywhere up the chain the answer is "not dead", so false does not
    // by itself mean a live enemy.
    EXPECT_FALSE(FighterPetController::IsEnemyDead(*plain));
    EXPECT_TRUE(FighterPetController::IsEnemyDead(*rider));
    EXPECT_FALSE(FighterPetController::IsEnemyDead(*mounted));
}

// ---- The pet's blow -------------------------------------------------------------------------

TEST_F(PetFieldTest, EveryEnemyTheBlowTouchesBleedsAndWoodSplinters) {
    // `enemy` says whether the struck thing gets a MeleeController, apart from its tag: the tag
    // decides the effect, the controller decides whether health is lost. `lift` is the expected
    // height of the mark.
    struct Case {
        const char* tag;
        bool enemy, dead;
        const char* effect;  // nullptr: none
        float lift;
    } cases[] = {
        {"Enemy", true, false, "Blood", 0.2f},
        {"Enemy", true, true, "Blood", 0.2f},  // already down: still blood
        {"Enemy", false, false, "Blood", 0.2f},
        {"Wood", false, false, "WoodDust", 0.035f},
        {"Castle", false, false, nullptr, 0},
        {"Player", false, false, nullptr, 0},
    };
    for (const Case& c : cases) {
        // The recordings belong to the fixture and outlive each scene, so without this the next
        // case would count the last one's effects.
        spawned_.clear();
        MeleeController* target = nullptr;
        // By hand: a fist and one struck thing alone, so the mark's point is known exactly.
        Build({}, [&](eng::Scene& s) {
            pooltest::AddPooler(s, {{"Blood", pooltest::ProbeTemplate("Blood", &spawned_), 4},
                                    {"WoodDust", pooltest::ProbeTemplate("WoodDust", &spawned_), 4}});
            eng::GameObject& fist = s.CreateObject("Fist");
            // Swung a moment into the level, past the enemies' first hit window.
            fist.AddComponent<eng::BoxCollider2D>(eng::Vec2{0.6f, 0.6f}).SetTrigger(true);
            fist.GetComponent<eng::BoxCollider2D>()->SetEnabled(false);
            fist.AddComponent<PetSwordController>().damage = 9;
            eng::GameObject& thing = s.CreateObject("Thing");
            thing.SetTag(c.tag);
            // The box spans 0.2 to 0.8 in x and -0.2 to 0.4 in y. Seen from the fist at the origin
            // its nearest point is (0.2, 0), so the y of the mark is purely the lift: 0.2 for
            // blood, 0.035 for wood.
            thing.transform().SetPosition({0.5f, 0.1f, 0});
            thing.AddComponent<eng::BoxCollider2D>(eng::Vec2{0.6f, 0.6f});
            if (c.enemy) {
                target = &thing.AddComponent<MeleeController>();
                target->SetEnabled(false);
                target->health = 50;
                target->isDead = c.dead;
            }
        });
        Seconds(0.3f);
        scene().FindObject("Fist")->GetComponent<eng::BoxCollider2D>()->SetEnabled(true);
        Frames(3);
        if (c.effect) {
            // Three frames of contact but a single mark: the blow counts when the contact begins,
            // not for as long as it lasts.
            ASSERT_EQ(spawned_.size(), 1u) << c.tag << c.dead;
            EXPECT_EQ(spawned_[0].name, c.effect);
            // The point of the struck box nearest to the fist.
            EXPECT_NEAR(spawned_[0].position.x, 0.2f, 1e-5f);
            EXPECT_NEAR(spawned_[0].position.y, c.lift, 1e-5f);
        } else {
            EXPECT_TRUE(spawned_.empty()) << c.tag;
        }
        if (target) {
            // A live enemy loses the fist's 9, from 50 to 41. A dead one keeps its 50 although it
            // bled.
            EXPECT_FLOAT_EQ(target->health, c.dead ? 50 : 41) << c.dead;
        }
    }
}

}  // namespace
}  // namespace looks_test
