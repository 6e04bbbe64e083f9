// The wave sequencer and its waves: timing, the banner, the supply pig, the win and the
// bookkeeping of each wave's living enemies.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/TestScene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/enemies/MeleeController.h"
#include "game/level/EnemiesManager.h"
#include "game/level/LevelManager.h"
#include "game/level/PigController.h"
#include "game/level/PrincessController.h"
#include "game/level/WageManager.h"
#include "game/scenes/LevelLinks.h"

using eng::GameObject;
using eng::Scene;
using eng::TestScene;
using eng::Time;

namespace {

constexpr float kFrame = Time::kFrameSeconds;

// Stands in for any enemy: dying sends the same report an enemy sends, to the wave found
// on its object or an ancestor.
class FakeEnemy : public eng::Component {
public:
    // Reports at most once per enemy, so killing a wave twice can't lower its count twice. The
    // object stays active, so only the report tells the wave about the death.
    void Die() {
        if (dead) return;
        dead = true;
        if (auto* wave = gameObject().GetComponentInParent<WageManager>()) wave->DecreaseAliveEnemies();
    }
    bool dead = false;
};

// Counts how often its object is shown.
class ShowCounter : public eng::Component {
public:
    // Each showing of the pig begins a run, so this number stands for its runs. The fixture hides
    // the pig while building, and tests expect 0 until the first call for it.
    void OnEnable() override { ++shown; }
    int shown = 0;
};

std::shared_ptr<const eng::AnimatorController> PrincessAnimations() {
    auto loaded = eng::AnimatorController::Parse(
        R"({"parameters": [{"name": "isRunning", "type": "bool"}, {"name": "isBringOutHearts", "type": "bool"}],
            "states": [{"name": "Idle", "length": 1, "loop": true}]})",
        "waves-test");
    EXPECT_TRUE(loaded.controller) << loaded.error;
    return loaded.controller;
}

// Tests fill this with designated initializers, which must name the fields in the order declared
// here. Wave numbers in supplyWages count from 1: {1, 3} sends the pig after the first and the
// third wave.
struct Layout {
    std::vector<int> enemiesPerWave{2, 2, 2};
    std::vector<int> supplyWages;
    // Entries in `wages`; -1: one per wave object.
    int wageEntries = -1;
};

// A level with the real sequencer, level state, princess and pig, and fake enemies.
class WavesLevel {
public:
    // The layout is stored before the scene is made, because Build reads it during construction.
    // No frame is run here, so game times in the tests count from the start of the level.
    explicit WavesLevel(Layout layout = {}) : layout_(std::move(layout)) {
        t_ = std::make_unique<TestScene>([this](Scene& s) { Build(s); });
    }

    TestScene& t() { return *t_; }
    EnemiesManager& sequencer() { return t_->Get<EnemiesManager>(); }
    LevelManager& level() { return t_->Get<LevelManager>(); }
    // Counts from 0, while object names and banners count from 1: wave(0) is "Wage 1". This works
    // because the waves are the only children of the sequencer's object.
    GameObject& wave(int i) { return t_->Get("Waves").GetChild(static_cast<std::size_t>(i)); }
    WageManager& wageManager(int i) { return *wave(i).GetComponent<WageManager>(); }
    GameObject& banner() { return t_->Get("Banner"); }
    std::string bannerText() { return banner().GetComponent<eng::Text>()->text(); }
    GameObject& fireWorks() { return t_->Get("FireWorks"); }
    GameObject& winPanel() { return t_->Get("WinPanel"); }
    GameObject& pig() { return t_->Get("Pig"); }
    GameObject& pigFirework() { return t_->Get("PigFirework"); }
    int pigRuns() { return pig().GetComponent<ShowCounter>()->shown; }
    bool princessCelebrates() {
        return t_->Get("Princess").GetComponent<eng::Animator>()->GetBool("isBringOutHearts");
    }

    // The last death travels through the wave to the sequencer before this returns, so tests can
    // check the outcome on the next line without running a frame.
    void KillWave(int i) {
        for (GameObject* e : wave(i).children())
            if (auto* f = e->GetComponent<FakeEnemy>()) f->Die();
    }
    // Game time of the first frame at which `obj` is shown (-1 if not within `seconds`).
    float RunUntilShown(GameObject& obj, float seconds = 20.0f) {
        // Turns seconds into a frame limit at 60 frames a second. The default of 20 s leaves ample
        // room beyond the 7 s between waves.
        const bool shown = t_->RunUntil([&] { return obj.activeSelf(); }, static_cast<int>(seconds * 60));
        return shown ? Time::time() : -1.0f;
    }

private:
    void Build(Scene& s) {
        GameObject& lm = s.CreateObject("LevelManager");
        LevelManager& manager = lm.AddComponent<LevelManager>();
        LevelLinks::Link(manager);
        manager.level = 4;
        manager.imgWin = &s.CreateObject("WinPanel");
        manager.imgWin->SetActive(false);

        GameObject& princess = s.CreateObject("Princess");
        princess.AddComponent<eng::Animator>(PrincessAnimations());
        princess.AddComponent<PrincessController>();

        // Hidden at the start, as in a level: a pig shown at the start runs at once.
        GameObject& pig = s.CreateObject("Pig");
        pig.AddComponent<ShowCounter>();
        PigController& pc = pig.AddComponent<PigController>();
        // Tells the pig's two kinds of run apart: it is hidden here and the tests expect it to be
        // shown on a victory run only.
        pc.fireWork = &s.CreateObject("PigFirework", &pig);
        pc.fireWork->SetActive(false);
        pig.SetActive(false);

        GameObject& fireWorks = s.CreateObject("FireWorks");
        fireWorks.SetActive(false);
        GameObject& banner = s.CreateObject("Banner");
        // The sequencer is given just this text, not the banner, so showing the banner means
        // showing the object that carries the text.
        eng::Text& text = banner.AddComponent<eng::Text>();
        banner.SetActive(false);

        GameObject& waves = s.CreateObject("Waves");
        EnemiesManager& em = waves.AddComponent<EnemiesManager>();
        em.princess = &princess;
        em.pig = &pig;
        em.fireWorks = &fireWorks;
        em.txtWage = &text;
        em.supplyWages = layout_.supplyWages;
        // Normally three waves give three entries. A test can ask for fewer to make the list
        // disagree with the objects in the scene.
        const int entries =
            layout_.wageEntries < 0 ? static_cast<int>(layout_.enemiesPerWave.size()) : layout_.wageEntries;
        // The entries keep their default values; in these levels the length of the list is all
        // that differs.
        em.wages.resize(static_cast<std::size_t>(entries));
        for (std::size_t w = 0; w < layout_.enemiesPerWave.size(); ++w) {
            GameObject& wave = s.CreateObject("Wage " + std::to_string(w + 1), &waves);
            wave.AddComponent<WageManager>();
            for (int e = 0; e < layout_.enemiesPerWave[w]; ++e)
                s.CreateObject("Enemy", &wave).AddComponent<FakeEnemy>();
            // Hidden after the enemies are in place, so each wave first appears, complete, when
            // the sequencer shows it.
            wave.SetActive(false);
        }
    }

    Layout layout_;
    std::unique_ptr<TestScene> t_;
};

// Tolerance for "at this time": the frame that reaches the due time, or the one after.
constexpr float kWithinFrames = 2.5f * kFrame;

}  // namespace

TEST(Waves, ThreeWavesComeOnTimeUnderTheirBannersAndEndInVictory) {
    WavesLevel l;
    // The first wave 2.8 s into the level, numbered 1 of 3.
    const float first = l.RunUntilShown(l.wave(0));
    // The tolerance of two and a half frames is about 0.04 s, much less than the 0.1 s margins
    // used in the checks just before a due time.
    EXPECT_NEAR(first, 2.8f, kWithinFrames);
    EXPECT_FALSE(l.wave(1).activeSelf());
    EXPECT_TRUE(l.banner().activeSelf());
    EXPECT_EQ(l.bannerText(), "Wave 1/3");
    l.t().RunFrames(2);
    EXPECT_EQ(l.wageManager(0).GetTotalEnemies(), 2);

    // Beaten: the banner goes down and the second wave follows 7 s later, numbered 2 of 3.
    l.t().RunSeconds(1.0f);
    l.KillWave(0);
    const float beaten1 = Time::time();
    EXPECT_FALSE(l.banner().activeSelf());
    // The index moves on at the moment of defeat, not when the next wave appears 7 s later.
    // Counted from 0, a value of 1 means that the second wave is next.
    EXPECT_EQ(l.sequencer().GetCurrentWage(), 1);
    // Ends 0.1 s short of the pause, so a wave that came early would be caught here and a late one
    // by the time check after it.
    l.t().RunSeconds(6.9f);
    EXPECT_FALSE(l.wave(1).activeSelf());
    EXPECT_NEAR(l.RunUntilShown(l.wave(1)), beaten1 + 7.0f, kWithinFrames);
    EXPECT_TRUE(l.banner().activeSelf());
    EXPECT_EQ(l.bannerText(), "Wave 2/3");
    EXPECT_TRUE(l.wave(0).activeSelf()) << "a beaten wave stays where it is";

    // Gives the wave just shown a frame before its enemies report their deaths.
    l.t().Frame();
    l.KillWave(1);
    const float beaten2 = Time::time();
    EXPECT_NEAR(l.RunUntilShown(l.wave(2)), beaten2 + 7.0f, kWithinFrames);
    EXPECT_EQ(l.bannerText(), "Wave 3/3");

    // The last wave: the win is recorded at once, the fireworks and the panel 6 s later.
    l.t().Frame();
    EXPECT_FALSE(l.sequencer().AreAllWagesDefeated());
    l.KillWave(2);
    const float beaten3 = Time::time();
    // These follow without a frame in between: the win is settled inside the last enemy's report,
    // and only its display is delayed.
    EXPECT_TRUE(l.sequencer().AreAllWagesDefeated());
    EXPECT_TRUE(l.level().GetIsWon());
    EXPECT_TRUE(l.banner().activeSelf()) << "the banner stays up after the last wave";
    // No supply waves are set in this level, so the one run can only come from the victory.
    EXPECT_EQ(l.pigRuns(), 1) << "the pig brings the fireworks";
    EXPECT_TRUE(l.pigFirework().activeSelf());
    l.t().Frame();
    EXPECT_TRUE(l.princessCelebrates());
    l.t().RunSeconds(5.9f);
    EXPECT_FALSE(l.fireWorks().activeSelf());
    EXPECT_FALSE(l.winPanel().activeSelf());
    EXPECT_NEAR(l.RunUntilShown(l.fireWorks()), beaten3 + 6.0f, kWithinFrames);
    // The panel must be up in the same frame in which the fireworks are first seen.
    EXPECT_TRUE(l.winPanel().activeSelf());
}

TEST(Waves, PauseHoldsTheFirstWaveBack) {
    WavesLevel l;
    l.t().RunSeconds(2.0f);
    Time::SetTimeScale(0);
    // The frames still run, but game time stands at 2.0 s. A timer that ignored the time scale
    // would bring the wave during these ten seconds.
    l.t().RunSeconds(10.0f);
    EXPECT_FALSE(l.wave(0).activeSelf());
    Time::SetTimeScale(1);
    // Game time is now 2.0 + 0.9 = 2.9 s, just past the 2.8 s at which the first wave is due.
    l.t().RunSeconds(0.9f);
    EXPECT_TRUE(l.wave(0).activeSelf());
}

TEST(Waves, SupplyPigComesAfterTheChosenWavesIncludingTheLast) {
    // The castle falls during the last wave, so the pig's last run is a supply run, not the
    // victory run; it is told apart by the firework it carries only when the level is won.
    WavesLevel l({.enemiesPerWave = {1, 1, 1}, .supplyWages = {1, 3}});
    l.RunUntilShown(l.wave(0));
    l.t().Frame();
    EXPECT_EQ(l.pigRuns(), 0);
    l.KillWave(0);
    // The pig is sent by the report itself, so its run is counted before any further frame.
    EXPECT_EQ(l.pigRuns(), 1);
    EXPECT_TRUE(l.pig().activeSelf());

    l.RunUntilShown(l.wave(1));
    l.t().Frame();
    // This must hold for the counts to mean anything: a pig still running would not be shown anew
    // by a later call, and a new run would go uncounted.
    ASSERT_FALSE(l.pig().activeSelf()) << "the first run is over before the next wave";
    l.KillWave(1);
    EXPECT_EQ(l.pigRuns(), 1) << "no supply after the second wave";

    l.RunUntilShown(l.wave(2));
    l.t().Frame();
    // Set before the last wave falls, so no victory run follows. The pig's second run is then owed
    // to the 3 in supplyWages.
    l.level().SetCastleDead();
    l.KillWave(2);
    EXPECT_EQ(l.pigRuns(), 2);
    EXPECT_FALSE(l.pigFirework().activeSelf());
}

TEST(Waves, LastWaveBeatenWhileTheCastleIsDownWinsOnlyThroughARevive) {
    // Either loss alone must hold the win back, so the same course is played once with the castle
    // down and once with the knight down.
    for (bool castle : {true, false}) {
        SCOPED_TRACE(castle ? "castle down" : "knight down");
        WavesLevel l({.enemiesPerWave = {1, 2}, .supplyWages = {}});
        l.RunUntilShown(l.wave(0));
        l.t().Frame();
        l.KillWave(0);
        l.RunUntilShown(l.wave(1));
        l.t().Frame();
        if (castle)
            l.level().SetCastleDead();
        else
            l.level().SetKnightDead();
        l.KillWave(1);
        // Beating every wave and winning are separate facts: the sequencer is done, yet the level
        // isn't won.
        EXPECT_TRUE(l.sequencer().AreAllWagesDefeated());
        EXPECT_FALSE(l.level().GetIsWon());
        EXPECT_EQ(l.pigRuns(), 0);
        // Ten seconds run well past the 6 s after which a real victory would show its fireworks
        // and panel.
        l.t().RunSeconds(10.0f);
        EXPECT_FALSE(l.fireWorks().activeSelf());
        EXPECT_FALSE(l.winPanel().activeSelf());
        EXPECT_FALSE(l.princessCelebrates());
        // The revive grants the win held back, without fireworks.
        l.level().CompleteWatchingVideoReward();
        // Unlike an ordinary victory, the panel comes up within the call, without the 6 s wait.
        EXPECT_TRUE(l.winPanel().activeSelf());
        l.t().RunSeconds(10.0f);
        EXPECT_FALSE(l.fireWorks().activeSelf());
    }
}

TEST(Waves, WaveListShorterThanTheWaveObjectsStopsAtItsEnd) {
    // Set up before the level, so that a warning given while the scene is built or started is
    // caught as well.
    eng::LogCapture log;
    WavesLevel l({.enemiesPerWave = {1, 1, 1}, .supplyWages = {}, .wageEntries = 2});
    l.RunUntilShown(l.wave(0));
    l.t().Frame();
    l.KillWave(0);
    l.RunUntilShown(l.wave(1));
    // The total on the banner is the number of wave objects, three, not the two entries in the
    // list.
    EXPECT_EQ(l.bannerText(), "Wave 2/3");
    l.t().Frame();
    l.KillWave(1);
    // Fifteen seconds is more than twice the pause between waves, so -1 means that the third wave
    // isn't coming rather than that it is late.
    EXPECT_EQ(l.RunUntilShown(l.wave(2), 15.0f), -1.0f);
    EXPECT_FALSE(l.sequencer().AreAllWagesDefeated());
    bool warned = false;
    // Looks only for the object's name in quotes, which leaves the rest of the message free to
    // change.
    for (const auto& line : log.lines()) warned = warned || line.find("'Waves'") != std::string::npos;
    EXPECT_TRUE(warned) << "the mismatch is reported, naming the sequencer";
}

// ---- One wave's count ------------------------------------------------------------------------

namespace {

struct LoneWave {
    // A wave with the given enemy names, under a sequencer whose start is long past.
    explicit LoneWave(std::vector<std::string> names) {
        t = std::make_unique<TestScene>([names](Scene& s) {
            GameObject& waves = s.CreateObject("Waves");
            // Two entries and a second, empty wave keep the first from being the last. Beating it
            // then just moves the sequencer on, in a scene that has no level manager to record a
            // win.
            waves.AddComponent<EnemiesManager>().wages.resize(2);
            GameObject& wave = s.CreateObject("Wage 1", &waves);
            wave.AddComponent<WageManager>();
            for (const auto& n : names) s.CreateObject(n, &wave).AddComponent<FakeEnemy>();
            wave.SetActive(false);
            s.CreateObject("Wage 2", &waves).SetActive(false);
        });
        // Past the 2.8 s start, so the wave is already shown and has counted its enemies when a
        // test gets it.
        t->RunSeconds(3.0f);
    }
    GameObject& wave() { return t->Get("Waves").GetChild(0); }
    WageManager& manager() { return *wave().GetComponent<WageManager>(); }
    EnemiesManager& sequencer() { return t->Get<EnemiesManager>(); }
    std::unique_ptr<TestScene> t;
};

}  // namespace

TEST(Wage, SiegeTowerCountsTwiceAndTheWaveReportsOnceOnly) {
    LoneWave w({"Enemy", "SiegeTower (1)", "Enemy", "Enemy"});
    WageManager& m = w.manager();
    // Four objects give 1 + 2 + 1 + 1 = 5. The tower is recognised although its name carries the
    // suffix " (1)".
    EXPECT_EQ(m.GetTotalEnemies(), 5);
    EXPECT_EQ(m.GetNumberAliveEnemies(), 5);
    for (int i = 0; i < 4; ++i) m.DecreaseAliveEnemies();
    EXPECT_FALSE(m.GetIsWageDefeated());
    EXPECT_EQ(w.sequencer().GetCurrentWage(), 0);
    m.DecreaseAliveEnemies();
    EXPECT_TRUE(m.GetIsWageDefeated());
    EXPECT_EQ(w.sequencer().GetCurrentWage(), 1);
    // Stray reports after the end change nothing.
    m.DecreaseAliveEnemies();
    // The count stops at 0 instead of going negative, and the sequencer isn't moved on a second
    // time.
    m.DecreaseAliveEnemies();
    EXPECT_EQ(m.GetNumberAliveEnemies(), 0);
    EXPECT_EQ(w.sequencer().GetCurrentWage(), 1);
}

TEST(Wage, LaterEnemiesAreDrawnBehindEarlierOnesButShadowsStay) {
    // Each enemy has a body at 10, an arm at 12, a shadow at 5 and a hidden part at 40. The
    // different values show that parts are shifted by an amount and not set to one common order.
    auto withSprites = [](Scene& s, GameObject& wave) {
        for (int e = 0; e < 3; ++e) {
            GameObject& enemy = s.CreateObject("Enemy", &wave);
            enemy.AddComponent<eng::SpriteRenderer>(eng::Sprite{}, 10);
            s.CreateObject("arm", &enemy).AddComponent<eng::SpriteRenderer>(eng::Sprite{}, 12);
            s.CreateObject("shadow", &enemy).AddComponent<eng::SpriteRenderer>(eng::Sprite{}, 5);
            GameObject& hidden = s.CreateObject("spare", &enemy);
            hidden.AddComponent<eng::SpriteRenderer>(eng::Sprite{}, 40);
            hidden.SetActive(false);
        }
    };
    TestScene t([&](Scene& s) {
        GameObject& waves = s.CreateObject("Waves");
        waves.AddComponent<EnemiesManager>().wages.resize(1);
        GameObject& wave = s.CreateObject("Wage 1", &waves);
        wave.AddComponent<WageManager>();
        withSprites(s, wave);
        wave.SetActive(false);
    });
    t.RunSeconds(3.0f);
    GameObject& wave = t.Get("Waves").GetChild(0);
    ASSERT_TRUE(wave.activeSelf());
    // A null part means the body, whose renderer sits on the enemy object itself. Hidden parts are
    // found as well, which the check on "spare" needs.
    auto order = [&](int enemy, const char* part) {
        GameObject& e = wave.GetChild(static_cast<std::size_t>(enemy));
        GameObject* o = part ? e.FindChild(part) : &e;
        return o->GetComponent<eng::SpriteRenderer>()->sortingOrder();
    };
    // Each later enemy goes 35 further back. The bodies end up at 10, -25 and -60 and the arms at
    // 12, -23 and -58, so a whole enemy lies behind the one before it.
    const int drop[] = {0, 35, 70};
    for (int e = 0; e < 3; ++e) {
        SCOPED_TRACE(e);
        EXPECT_EQ(order(e, nullptr), 10 - drop[e]);
        EXPECT_EQ(order(e, "arm"), 12 - drop[e]);
        EXPECT_EQ(order(e, "shadow"), 5);
        EXPECT_EQ(order(e, "spare"), 40) << "hidden parts are left alone";
    }
}

TEST(Wage, RealEnemiesCountDownTheirWave) {
    TestScene t([](Scene& s) {
        s.CreateObject("LevelManager").AddComponent<LevelManager>();
        GameObject& waves = s.CreateObject("Waves");
        waves.AddComponent<EnemiesManager>().wages.resize(2);
        for (int w = 0; w < 2; ++w) {
            GameObject& wave = s.CreateObject("Wage", &waves);
            wave.AddComponent<WageManager>();
            for (float x : {-14.0f, 14.0f}) {
                GameObject& e = s.CreateObject("Enemy", &wave);
                e.transform().SetPosition({x, 0, 0});
                e.AddComponent<MeleeController>();
            }
            wave.SetActive(false);
        }
    });
    GameObject& first = t.Get("Waves").GetChild(0);
    ASSERT_TRUE(t.RunUntil([&] { return first.activeSelf(); }));
    t.Frame();
    first.GetChild(0).GetComponent<MeleeController>()->takeDamage(1000);
    EXPECT_EQ(first.GetComponent<WageManager>()->GetNumberAliveEnemies(), 1);
    t.RunSeconds(0.5f);
    first.GetChild(1).GetComponent<MeleeController>()->takeDamage(1000);
    EXPECT_TRUE(first.GetComponent<WageManager>()->GetIsWageDefeated());
    EXPECT_EQ(t.Get<EnemiesManager>().GetCurrentWage(), 1);
    // A little over the 7 s pause, so the second wave must be up by now: deaths of real enemies
    // carry the level forward too.
    t.RunSeconds(7.1f);
    EXPECT_TRUE(t.Get("Waves").GetChild(1).activeSelf());
}
