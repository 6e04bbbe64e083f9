// The game's scenes build from content headless, run, and hold what the code asks of them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TestScene.h"
#include "engine/platform/NamedScenes.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputQueue.h"
#include "engine/ui/ScriptedInput.h"
#include "engine/ui/Text.h"
#include "game/enemies/MeleeController.h"
#include "game/knight/CameraFollow.h"
#include "game/knight/KnightController.h"
#include "game/level/CastleController.h"
#include "game/level/EnemiesManager.h"
#include "game/level/LevelData.h"
#include "game/level/LevelManager.h"
#include "game/level/ObjectPooler.h"
#include "game/level/WageManager.h"
#include "game/menus/LevelSceneLoader.h"
#include "game/menus/MenuManager.h"
#include "game/menus/StarsController.h"
#include "game/menus/UILevelsManager.h"
#include "game/profile/Constants.h"
#include "game/profile/KnightInfosController.h"
#include "game/profile/SaveLoadSystem.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/KingdomScene.h"
#include "game/scenes/LevelScene.h"
#include "game/scenes/SceneValues.h"

namespace {

namespace V = SceneValues;

// Each test builds its scene in an eng::TestScene, steps it by frames, and then reads the game's
// singletons and components. The fixture keeps the profile's files in a directory of this
// process's own, so no save made elsewhere decides what is open or how the knight starts.
class GameScenesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test processes running at the same time apart. Tests in
        // one process share the path, but as TearDown empties it each starts as a new player
        // unless it writes a save itself.
        dir_ = std::filesystem::temp_directory_path() / ("cw-scenes-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        SaveLoadSystem::SetDataDirectory(dir_.string());
    }
    void TearDown() override {
        // The error_code form of remove_all reports failure without throwing, so a directory that
        // cannot be removed does not fail a test that has passed.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // What the log got beyond the profile's note that there is no save yet and the audio
    // backend's notes about this machine.
    static std::string Complaints(const eng::LogCapture& log) {
        // Each kept line is put after a newline, so an empty result means there was nothing to
        // complain of. rfind with position 0 matches only at the start: "audio: no device" is
        // dropped, "no audio: device" is kept.
        std::string all;
        for (const std::string& l : log.lines())
            if (!l.empty() && l != "File not found." && l.rfind("audio: ", 0) != 0) all += "\n  " + l;
        return all;
    }
    std::filesystem::path dir_;
};

// Every tag some component asks the pool for. The enemies' thrown weapons are named by
// their `weapon` field; these are the names the level's throwers carry.
constexpr const char* kRequestedTags[] = {
    "Number0",       "Number1",     "Number2", "Number3", "Number4",       "Number5",    "Number6",
    "Number7",       "Number8",     "Number9", "Skull",   "SilverCoin",    "GoldenCoin", "Diamond",
    "Blood",         "WoodDust",    "Hit",     "Hit_A",   "LightningBall", "IceSpell",   "Tornado",
    "BoomExplosion", "Bats",        "Smoke",   "Star",    "Heart",         "CannonBall", "BallExplosion",
    "IceDust",       "KnightBlood", "Arrow",   "Axe",     "Bomb",
};

TEST_F(GameScenesTest, EveryLevelBuildsWithoutComplaintAndPlaysTwoSeconds) {
    for (int level = 1; level <= V::kLevelCount; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        // The log is captured before the scene is built and read after the inner block has
        // destroyed it, so messages from building, playing and teardown all count. A new capture
        // per level ties a complaint to the level in the trace.
        eng::LogCapture log;
        std::string error;
        {
            eng::TestScene t([&](eng::Scene& s) { LevelScene::Build(s, level, &error); }, 1, level + 1,
                             "Level");
            t.RunSeconds(2);
            // The pointers are asserted because the lines below dereference them; the plain values
            // are only expected, so one wrong value does not hide the others.
            ASSERT_TRUE(KnightController::Instance);
            LevelManager* lm = t.FindComponent<LevelManager>();
            ASSERT_TRUE(lm);
            EXPECT_EQ(lm->level, level);
            EnemiesManager* em = t.FindComponent<EnemiesManager>();
            ASSERT_TRUE(em);
            // Waves are the children of the manager's object, one for each entry of wages. A child
            // of another kind under that object would upset both counts.
            EXPECT_EQ(em->wages.size(), em->gameObject().childCount());
            EXPECT_EQ(em->GetTotalWages(), static_cast<int>(em->gameObject().childCount()));
            EXPECT_FLOAT_EQ(CastleController::Instance->GetStartHealth(),
                            CastleController::StartHealthForLevel(level));
        }
        EXPECT_EQ(error, "");
        EXPECT_TRUE(Complaints(log).empty()) << Complaints(log);
    }
}

TEST_F(GameScenesTest, WavesMatchTheLevelFileAndCountTheirDeaths) {
    for (int level : {1, 8, 20, 37, 75}) {
        SCOPED_TRACE("level " + std::to_string(level));
        LoadedLevel loaded = LevelData::LoadLevel(level);
        // GTEST_SKIP returns from the test body, so a level file that cannot be loaded ends the
        // whole test with the loader's message, not just this pass of the loop.
        if (!loaded.level) GTEST_SKIP() << loaded.error;
        // The scene is built from the same loaded data it is compared with below. The builder
        // holds loaded by reference, so loaded is declared first and outlives the scene.
        eng::TestScene t([&](eng::Scene& s) { LevelScene::Build(s, *loaded.level); }, 1, level + 1, "Level");
        EnemiesManager& em = t.Get<EnemiesManager>();
        // This must hold before the loop, which uses one index for both the file's waves and the
        // manager's children, and so also relies on the two being in the same order.
        ASSERT_EQ(em.wages.size(), loaded.level->wages.size());
        EXPECT_EQ(em.supplyWages, loaded.level->supplyWages);
        EXPECT_FLOAT_EQ(t.Get<LevelManager>().levelDifficulty, loaded.level->levelDifficulty);
        for (std::size_t w = 0; w < em.wages.size(); ++w) {
            eng::GameObject& wave = em.gameObject().GetChild(w);
            EXPECT_FALSE(wave.activeSelf()) << "a wave waits for its turn";
            EXPECT_TRUE(wave.GetComponent<WageManager>());
            // The wave's own count: one per enemy, two for a tower (its two archers).
            int counted = 0;
            for (eng::GameObject* e : wave.children()) {
                // A tower is known by "SiegeTower" anywhere in its name, and it carries the tag
                // "Wood" where other enemies carry "Enemy". A wave of three enemies and one tower
                // counts 3 + 2 = 5, which must agree with CountedEnemies for the same wave.
                const bool tower = e->name().find("SiegeTower") != std::string::npos;
                counted += tower ? 2 : 1;
                EXPECT_TRUE(e->CompareTag(tower ? "Wood" : "Enemy")) << e->name();
            }
            EXPECT_EQ(counted, LevelData::CountedEnemies(loaded.level->wages[w]));
        }
    }
}

TEST_F(GameScenesTest, TheFirstWaveArrivesAndItsBannerShows) {
    eng::TestScene t([](eng::Scene& s) { LevelScene::Build(s, 1); }, 1, 2, "Level");
    EnemiesManager& em = t.Get<EnemiesManager>();
    ASSERT_FALSE(em.wages.empty());
    // The two checks bracket the arrival: the wave is still hidden at 2.5 s and up by 3.0 s. The
    // start panel is then looked at half a second later, at 3.5 s. Changing the wave's delay or
    // the panel's means moving these times too.
    t.RunSeconds(2.5f);
    EXPECT_FALSE(em.gameObject().GetChild(0).activeSelf());
    t.RunSeconds(0.5f);
    EXPECT_TRUE(em.gameObject().GetChild(0).activeSelf());
    ASSERT_TRUE(em.txtWage);
    EXPECT_TRUE(em.txtWage->gameObject().activeInHierarchy());
    // The start panel goes after its three seconds.
    t.RunSeconds(0.5f);
    EXPECT_FALSE(t.Get<LevelManager>().startBackground->activeSelf());
}

TEST_F(GameScenesTest, LevelsPlayOnWithWavesUnderWayWithoutComplaint) {
    // One level of each stage and the last: waves march in, reach the walls and strike.
    for (int level : {1, 16, 33, 48, 62, 75}) {
        SCOPED_TRACE("level " + std::to_string(level));
        eng::LogCapture log;
        {
            eng::TestScene t([&](eng::Scene& s) { LevelScene::Build(s, level); }, 1, level + 1, "Level");
            // The knight stands by the walls doing nothing: whichever the enemies reach first
            // loses health (a fallen knight shields the castle for good).
            auto hurt = [] {
                // Damage to either one ends the wait. Health is compared with the start value, not
                // with a fixed number, as castle health depends on the level.
                return CastleController::Instance->GetHealth() <
                           CastleController::Instance->GetStartHealth() ||
                       KnightController::Instance->health < KnightController::Instance->startHealth;
            };
            // The limit is in frames, at 60 to the second: 60 * 40 is 2400 frames. Since this is
            // only an expectation, the scene plays on for five more seconds even if nobody struck,
            // and its log is still checked.
            EXPECT_TRUE(t.RunUntil(hurt, 60 * 40)) << "no enemy struck in 40 s";
            t.RunSeconds(5);
        }
        EXPECT_TRUE(Complaints(log).empty()) << Complaints(log);
    }
}

TEST_F(GameScenesTest, TheKnightsSwordFellsAnEnemyOnTheField) {
    eng::TestScene t([](eng::Scene& s) { LevelScene::Build(s, 1); }, 1, 2, "Level");
    t.Frame();
    KnightController& k = *KnightController::Instance;
    // Out past the castle's right wall, to meet the enemies coming from the right.
    k.OnButtonMoveRightPressed();
    ASSERT_TRUE(t.RunUntil([&] { return k.transform().position().x > 4.5f; }, 60 * 10));
    k.OnButtonMoveRightUnPressed();
    // The list is taken once and also holds enemies that are not active yet, so every use of it
    // has to look at activeInHierarchy or isDead itself.
    std::vector<MeleeController*> enemies;
    t.scene().FindComponents(enemies);
    ASSERT_FALSE(enemies.empty());
    auto nearest = [&] {
        // Only the distance along x counts. With no living enemy on the field the result stays
        // 1e9, so the wait below simply goes on.
        float best = 1e9f;
        for (MeleeController* e : enemies)
            if (e->gameObject().activeInHierarchy() && !e->isDead)
                best = std::min(best, std::abs(e->transform().position().x - k.transform().position().x));
        return best;
    };
    ASSERT_TRUE(t.RunUntil([&] { return nearest() < 1.5f; }, 60 * 20)) << "no enemy came near";
    // Swing away, facing right, for a while.
    k.OnButtonMoveRightPressed();
    // The press lasts one frame, enough to turn him to the right without walking him on into the
    // enemy.
    t.Frame();
    k.OnButtonMoveRightUnPressed();
    bool felled = t.RunUntil(
        [&] {
            // The attack is pressed again at each check, so he keeps swinging until some enemy is
            // dead or the 15 seconds run out.
            k.OnButtonAttackPressed();
            for (MeleeController* e : enemies)
                if (e->isDead) return true;
            return false;
        },
        60 * 15);
    EXPECT_TRUE(felled) << "the sword never brought an enemy down";
    // A fallen enemy leaves a skull and its coins from the pools.
    if (felled) {
        // The skull is looked for only after a kill, so a lost fight is reported once. One active
        // object in the pool is enough, whichever it is.
        const ObjectPooler& pooler = t.Get<ObjectPooler>();
        bool shown = false;
        for (eng::GameObject* o : pooler.FindPool("Skull")->objects) shown |= o->activeSelf();
        EXPECT_TRUE(shown);
    }
}

TEST_F(GameScenesTest, TheHudButtonsDriveTheKnightAndThePause) {
    // The input queue is shared by the whole process. It is cleared here and again at the end, so
    // that no press passes from one test into another.
    eng::InputQueue::Get().Clear();
    eng::TestScene t([](eng::Scene& s) { LevelScene::Build(s, 1); }, 1, 2, "Level");
    t.RunSeconds(0.5f);
    KnightController& k = *KnightController::Instance;
    const float x0 = k.transform().position().x;
    // Press holds the button until Release. Half a second of walking has to carry him more than
    // 0.5 units, so a mere twitch does not pass.
    eng::ScriptedInput::Press("MoveRight");
    t.RunFrames(30);
    EXPECT_GT(k.transform().position().x, x0 + 0.5f);
    EXPECT_TRUE(k.isFacingRight);
    eng::ScriptedInput::Release("MoveRight");
    // The release gets two frames to take effect before x1 is read; after that, ten frames must
    // not move him at all.
    t.RunFrames(2);
    const float x1 = k.transform().position().x;
    t.RunFrames(10);
    EXPECT_FLOAT_EQ(k.transform().position().x, x1) << "letting go stops him";

    eng::ScriptedInput::Tap("Jump");
    t.RunFrames(2);
    EXPECT_TRUE(k.isJumping);
    t.RunSeconds(3);
    EXPECT_TRUE(k.isGrounded) << "he glides down and lands";

    eng::ScriptedInput::Tap("Attack");
    t.RunFrames(2);
    EXPECT_TRUE(k.isAttacking);
    t.RunSeconds(2);

    LevelManager& lm = t.Get<LevelManager>();
    eng::ScriptedInput::Tap("Pause");
    // Pausing sets the time scale to 0, yet frames still run and the interface still takes input;
    // the tap on the resume button depends on that. Both the scale and the panel are checked,
    // since either could change without the other.
    t.RunFrames(3);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0);
    EXPECT_TRUE(lm.pauseBackground->activeSelf());
    auto* resume = t.Get("btnResume").GetComponent<eng::Button>();
    ASSERT_TRUE(resume);
    eng::ScriptedInput::TapWidget(*resume);
    t.RunFrames(3);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);
    EXPECT_FALSE(lm.pauseBackground->activeSelf());
    eng::InputQueue::Get().Clear();
}

TEST_F(GameScenesTest, TheFirstLevelIsWonWithTheSwordAlone) {
    eng::TestScene t([](eng::Scene& s) { LevelScene::Build(s, 1); }, 1, 2, "Level");
    t.Frame();
    KnightController& k = *KnightController::Instance;
    LevelManager& lm = t.Get<LevelManager>();
    std::vector<MeleeController*> enemies;
    t.scene().FindComponents(enemies);
    // A plain fighter at the buttons: walk to the nearest standing enemy, face it, swing when close.
    auto step = [&] {
        // The nearest target is chosen afresh at every step, so he turns to another enemy as soon
        // as one falls or a closer one comes. At equal distances the first in the list wins.
        MeleeController* target = nullptr;
        float best = 1e9f;
        const float kx = k.transform().position().x;
        for (MeleeController* e : enemies)
            if (e->gameObject().activeInHierarchy() && !e->isDead) {
                const float d = std::abs(e->transform().position().x - kx);
                if (d < best) best = d, target = e;
            }
        // Both directions are let go first, so the last step's press cannot stay down when the
        // target changes sides or there is none left.
        k.OnButtonMoveLeftUnPressed();
        k.OnButtonMoveRightUnPressed();
        if (!target) return;
        const bool right = target->transform().position().x > kx;
        // He moves when the target is too far or behind him. With an enemy 3 units to the right he
        // only walks; with one 0.8 to the left while he faces right, he presses left to turn and
        // attacks in the same step; with one 0.5 ahead he only swings.
        if (best > 1.0f || right != k.isFacingRight) {
            if (right)
                k.OnButtonMoveRightPressed();
            else
                k.OnButtonMoveLeftPressed();
        }
        if (best <= 1.0f) k.OnButtonAttackPressed();
    };
    // Any of the three outcomes stops the run, so a lost level is reported as a loss by the second
    // assertion and not as a timeout by the first.
    const bool over = t.RunUntil(
        [&] {
            step();
            return lm.GetIsWon() || lm.GetCastleDead() || lm.GetKnightDead();
        },
        60 * 240);
    ASSERT_TRUE(over) << "still fighting after four minutes";
    ASSERT_TRUE(lm.GetIsWon()) << "castle dead " << lm.GetCastleDead() << ", knight dead "
                               << lm.GetKnightDead();
    // The list was gathered at the start from all waves, so this also proves that the win did not
    // come while a later wave was still waiting.
    for (MeleeController* e : enemies) EXPECT_TRUE(e->isDead) << e->gameObject().name();
    // Six seconds later the win panel: the next level opens and the rating is kept.
    t.RunSeconds(6.5f);
    EXPECT_TRUE(lm.imgWin->activeSelf());
    EXPECT_FALSE(lm.uiBackground->activeSelf()) << "the controls make way for the panel";
    EXPECT_EQ(KnightInfosController::Instance->mapLevel, 2);
    // levelStars is indexed from zero, level 1 at entry 0, and must hold an entry before that one
    // can be read.
    ASSERT_FALSE(KnightInfosController::Instance->levelStars->empty());
    EXPECT_EQ((*KnightInfosController::Instance->levelStars)[0], lm.GetLevelStars());
    // A moment later the panel's stars show that rating.
    t.RunSeconds(LevelManager::kStarsDelay);
    // The stars' animator gets its number only kStarsDelay after the panel, so reading it together
    // with the panel would be too early.
    ASSERT_NE(StarsController::Instance, nullptr);
    EXPECT_EQ(StarsController::Instance->animator->GetInteger("totalStars"), lm.GetLevelStars());
}

TEST_F(GameScenesTest, EveryPoolTagTheCodeAsksForHasAPool) {
    eng::TestScene t([](eng::Scene& s) { LevelScene::Build(s, 3); }, 1, 4, "Level");
    t.Frame();
    ObjectPooler& pooler = t.Get<ObjectPooler>();
    ASSERT_TRUE(pooler.built());
    // This loop has to run before anything is spawned: it expects every pooled object to be
    // hidden, and the digit taken out below becomes active.
    for (const char* tag : kRequestedTags) {
        const ObjectPooler::PoolQueue* q = pooler.FindPool(tag);
        ASSERT_TRUE(q) << tag;
        EXPECT_GT(q->size(), 0u) << tag;
        for (eng::GameObject* o : q->objects) EXPECT_FALSE(o->activeSelf()) << tag << " waits hidden";
    }
    // A digit comes out where it is asked for and shows its picture.
    eng::GameObject* digit = pooler.SpawnFromPool("Number7", {1, 2, 0}, {}, 1);
    ASSERT_TRUE(digit);
    EXPECT_TRUE(digit->activeSelf());
    auto* r = digit->GetComponent<eng::SpriteRenderer>();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->sprite().path(), "Graphic/Effects/Numbers/Number7");
    // Coins carry the tag the knight picks up.
    EXPECT_TRUE(pooler.FindPool("GoldenCoin")->front()->CompareTag("Coin"));
}

TEST_F(GameScenesTest, CameraStaysInItsBoxWhileTheKnightRunsAcrossTheField) {
    eng::TestScene t([](eng::Scene& s) { LevelScene::Build(s, 2); }, 1, 3, "Level");
    t.Frame();
    KnightController& k = *KnightController::Instance;
    eng::GameObject* cam = t.Find("Main Camera");
    ASSERT_TRUE(cam);
    CameraFollow& follow = *cam->GetComponent<CameraFollow>();
    EXPECT_EQ(follow.target, &k.transform());
    // Holds one direction for the given number of frames and returns the lowest and highest x the
    // camera reached, counting on the way the frames in which it left its box.
    auto run = [&](bool right, int frames) {
        if (right)
            k.OnButtonMoveRightPressed();
        else
            k.OnButtonMoveLeftPressed();
        // The starting values lie far outside any field, so the first frame replaces both.
        float lo = 1e9f, hi = -1e9f;
        int outside = 0;
        for (int i = 0; i < frames; ++i) {
            t.Frame();
            const eng::Vec3 p = cam->transform().position();
            lo = std::min(lo, p.x), hi = std::max(hi, p.x);
            // A frame adds one at most, however many sides are crossed, and a camera exactly on an
            // edge is inside. Counting gives one failure with a total instead of one for every
            // frame.
            outside += p.x < follow.xMin || p.x > follow.xMax || p.y < follow.yMin || p.y > follow.yMax;
        }
        EXPECT_EQ(outside, 0);
        k.OnButtonMoveRightUnPressed();
        k.OnButtonMoveLeftUnPressed();
        return std::pair{lo, hi};
    };
    // The run to the left gets 12 seconds against 8, because it starts at the right end and has to
    // cross the whole field, while the first starts from where the knight is placed.
    auto [lo1, hi1] = run(true, 60 * 8);
    EXPECT_FLOAT_EQ(hi1, follow.xMax) << "the camera reaches the right edge of its box";
    EXPECT_LE(k.transform().position().x, V::kKnightLimitX + 0.2f);
    auto [lo2, hi2] = run(false, 60 * 12);
    EXPECT_FLOAT_EQ(lo2, follow.xMin);
    (void)lo1, (void)hi2;
    // The knight stands on the ground, not through it.
    EXPECT_NEAR(k.transform().position().y, V::kGroundY + V::kKnightRootLift, 0.1f);
}

TEST_F(GameScenesTest, KingdomBuildsWithItsBuildingsAndPlays) {
    eng::LogCapture log;
    {
        eng::TestScene t([](eng::Scene& s) { KingdomScene::Build(s); }, 1, 1, "Kingdom");
        t.RunSeconds(2);
        // Level 0 marks the kingdom. It has a LevelManager like the levels but no EnemiesManager,
        // which is checked below.
        EXPECT_EQ(t.Get<LevelManager>().level, 0);
        ASSERT_TRUE(KnightController::Instance);
        for (const char* b : {"Armory", "PetShop", "BattleGate", "SkillHall", "TrophyHall"})
            EXPECT_TRUE(t.Find(b)) << b;
        EXPECT_TRUE(t.Find("btnEnter"));
        EXPECT_FALSE(t.FindComponent<EnemiesManager>());
    }
    EXPECT_TRUE(Complaints(log).empty()) << Complaints(log);
}

TEST_F(GameScenesTest, WalkingUpToABuildingOpensItForTheEnterButton) {
    eng::InputQueue::Get().Clear();
    eng::TestScene t([](eng::Scene& s) { KingdomScene::Build(s); }, 1, 1, "Kingdom");
    t.Frame();
    MenuManager& menu = t.Get<MenuManager>();
    KnightController& k = *KnightController::Instance;
    EXPECT_EQ(menu.place, "");
    // The battle gate stands at x = 0, the skill hall at 8, right of where he starts.
    k.OnButtonMoveRightPressed();
    // The right button stays down from here until the skill hall is reached, so the second wait
    // also shows that place changes from one building to the next as he walks by.
    ASSERT_TRUE(t.RunUntil([&] { return menu.place == "Battle"; }, 60 * 5))
        << "at x " << k.transform().position().x;
    EXPECT_NEAR(k.transform().position().x, 0, 1.5f);
    ASSERT_TRUE(t.RunUntil([&] { return menu.place == "Skill"; }, 60 * 5));
    k.OnButtonMoveRightUnPressed();
    // Entering the skill hall opens its screen.
    eng::ScriptedInput::Tap("Enter");
    t.RunFrames(3);
    ASSERT_TRUE(menu.imgSkill);
    EXPECT_TRUE(menu.imgSkill->activeInHierarchy());
    eng::InputQueue::Get().Clear();
}

TEST_F(GameScenesTest, RegistersTheSceneOrderAndTheNamedScenes) {
    // The scene list belongs to the process. Emptying it first means that only what
    // RegisterGameScenes adds is seen, and emptying it again at the end leaves nothing to later
    // tests.
    eng::SceneManager::Get().Reset();
    RegisterGameScenes();
    eng::SceneManager& sm = eng::SceneManager::Get();
    EXPECT_TRUE(sm.HasScene(0));
    EXPECT_TRUE(sm.HasScene(1));
    EXPECT_TRUE(sm.HasScene(2));
    // Level n is scene n + 1, so the 75 levels end at 76 and there must be no 77.
    EXPECT_TRUE(sm.HasScene(76));
    EXPECT_FALSE(sm.HasScene(77));
    EXPECT_TRUE(eng::NamedScenes::Has("kingdom"));
    EXPECT_TRUE(eng::NamedScenes::Has("level/1"));
    EXPECT_TRUE(eng::NamedScenes::Has("level/75"));
    eng::SceneManager::Get().Reset();
}

TEST_F(GameScenesTest, TheScenesChainFromTheLoadingScreenToALevelAndBack) {
    // The empty scene's 99 lies outside the registered list, so none of the waits below can
    // succeed before a real load has happened.
    eng::TestScene t([](eng::Scene&) {}, 1, 99, "Start");
    RegisterGameScenes();
    // The scene is asked for anew at each check because a load replaces it. For the same reason
    // LevelManager is fetched again after every change and never kept.
    auto reaches = [&](int index) {
        return t.RunUntil([&] { return t.scene().buildIndex() == index; }, 60 * 10);
    };
    t.LoadNow(0);
    ASSERT_TRUE(reaches(V::kKingdomScene)) << "the loading screen goes on to the kingdom";
    EXPECT_EQ(t.Get<LevelManager>().level, 0);
    GoToLevelScene(1);
    ASSERT_TRUE(reaches(V::kFirstLevelScene)) << "the first map level is open to a new player";
    EXPECT_EQ(t.Get<LevelManager>().level, 1);
    t.RunSeconds(1);
    t.Get<LevelManager>().OnButtonExitPressed();
    ASSERT_TRUE(reaches(V::kKingdomScene));
    EXPECT_TRUE(t.Find("BattleGate"));
}

// `castlewatch --scene NAME` starts the window at a named scene: the game goes on from there as
// from the loading screen, its scene list whole. A level's Retry after a loss plays it again,
// and the kingdom's map opens the first level.
TEST_F(GameScenesTest, AGameStartedAtANamedSceneGoesOnAsFromTheLoadingScreen) {
    struct Case {
        const char* name;
        int index;     // where the named start lands
        int level;     // 0: the kingdom
        int mapLevel;  // the save's furthest open level
    } const cases[] = {
        {"kingdom", V::kKingdomScene, 0, 1},
        {"level/1", V::kFirstLevelScene, 1, 1},
        {"level/12", V::kFirstLevelScene + 11, 12, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The save is the default one with only the furthest open level changed. It is written
        // before the scene starts, so the game finds it when it loads the profile, and it replaces
        // the one from the case before.
        GameInfos save = Constants::Table().GetDefaultGameInfos();
        save.mapLevel = c.mapLevel;
        ASSERT_TRUE(SaveLoadSystem::SaveGame(save));
        eng::LogCapture log;
        eng::TestScene t([](eng::Scene&) {}, 1, 99, "Start");
        RegisterGameScenes();
        ASSERT_TRUE(eng::NamedScenes::Start(c.name));
        auto reaches = [&](int index) {
            return t.RunUntil([&] { return t.scene().buildIndex() == index; }, 60 * 10);
        };
        ASSERT_TRUE(reaches(c.index));
        if (c.level == 0) {
            MenuManager& menu = t.Get<MenuManager>();
            // The place is set directly instead of walking there. Then come the enter button and
            // the click handler of the first child in the first stage's field, which is the button
            // of level 1.
            menu.EnterPlace("Battle");
            menu.OnButtonEnterPressed();
            UILevelsManager& map = t.Get<UILevelsManager>();
            (*map.StageField(1))->GetChild(0).GetComponent<eng::Button>()->onClick.Invoke();
            EXPECT_TRUE(reaches(V::kFirstLevelScene)) << "the map's first level";
        } else {
            t.Frame();
            EXPECT_EQ(LevelManager::Current(), c.level);
            // Twice the start health brings the castle down in one blow on any level, which leads
            // to the panel with the retry button.
            CastleController::Instance->takeDamage(2 * CastleController::Instance->GetStartHealth());
            LevelManager* lm = LevelManager::Instance;
            // Beside the revive offer or alone, whichever this machine's network gives.
            auto retry = [lm] {
                // The upper button is tried first, and null means that neither is shown yet. The
                // lambda uses lm from the scene being played, so it must not be called once the
                // level has loaded again.
                for (eng::GameObject* b : {lm->btnRetryUpper, lm->btnRetryLower})
                    if (b->activeInHierarchy()) return b;
                // The cast gives both returns the same type; a bare nullptr would not compile with
                // the return type deduced.
                return static_cast<eng::GameObject*>(nullptr);
            };
            ASSERT_TRUE(t.RunUntil([&] { return retry() != nullptr; }, 60 * 10));
            // Retry loads the scene with the same index, so the index cannot show that anything
            // happened. The count of loads can, and it has to be read before the tap.
            const std::uint64_t loads = eng::SceneManager::Get().loads();
            eng::ScriptedInput::TapWidget(*retry()->GetComponent<eng::Button>());
            ASSERT_TRUE(t.RunUntil([&] { return eng::SceneManager::Get().loads() > loads; }, 60 * 5))
                << "Retry loads the level again";
            EXPECT_EQ(t.scene().buildIndex(), c.index);
            t.Frame();
            EXPECT_EQ(LevelManager::Current(), c.level);
        }
        // The scene is still alive here, so this covers everything logged from the start up to now
        // but not its teardown.
        EXPECT_TRUE(Complaints(log).empty()) << Complaints(log);
    }
}

}  // namespace
