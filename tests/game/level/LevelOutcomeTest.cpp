/*
 * Plays the end of a level in a small hand-built scene and checks what the player would see, what
 * gets saved and which ad opens. Most tests construct a Battle, cause a win or a loss through the
 * castle, the knight or the wave manager, and then run frames to just before and just after a
 * delay. The game objects are reached through static Instance pointers that belong to the live
 * scene, while the fixture's ads sandbox holds the saves, the log and the online switch for the
 * whole test. Cases looped inside one test therefore share their saves, though each builds a new
 * scene. Tests in the kingdom use a smaller scene at build index 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestScene.h"
#include "engine/time/Time.h"
#include "game/knight/KnightController.h"
#include "game/level/CastleController.h"
#include "game/level/EnemiesManager.h"
#include "game/level/LevelManager.h"
#include "game/menus/LevelSceneLoader.h"
#include "game/profile/Constants.h"
#include "game/profile/KnightInfosController.h"
#include "game/profile/SaveLoadSystem.h"
#include "game/scenes/LevelLinks.h"
#include "game/services/BannerManager.h"
#include "game/services/InterstitialManager.h"
#include "game/services/NetWorkManager.h"
#include "game/services/RewardManager.h"
#include "game/services/SoundManager.h"
#include "tests/game/services/AdsSandbox.h"

namespace {

using adstest::AdsSandbox;
using adstest::kLoadSeconds;
using adstest::kVideoSeconds;
using eng::GameObject;
using eng::Scene;
using eng::TestScene;
using Panel = eng::ads::AdScreen::Panel;

// Rounds instead of truncating, because a product such as 0.15f * 60 may land a hair under a whole
// number and would then lose a frame. 0.05 s gives 3 frames and 0.1 s gives 6, the margins used
// around the deadlines below.
int Frames(float seconds) { return static_cast<int>(std::lround(seconds * 60)); }

// A level scene with everything its end touches: profile, castle (100 health below level 8),
// a sleeping knight, one wave, sound, the ads and network components, and every panel.
struct Battle {
    // The build index is the level plus one, so the default level 6 runs in scene 7 and the
    // kingdom, level 0, in scene 1. The lambda runs while the scene member is being constructed
    // and fills in the pointers declared before it.
    explicit Battle(int level = 6)
        : scene(
              [this](Scene& s) {
                  s.CreateObject("Constants").AddComponent<Constants>();
                  s.CreateObject("Profile").AddComponent<KnightInfosController>();
                  GameObject& k = s.CreateObject("Knight");
                  // Put to sleep before the controller is added, so the test sets
                  // KnightController::Instance by hand and a test that needs his health has to set
                  // that as well.
                  k.SetActive(false);
                  knight = &k.AddComponent<KnightController>();
                  KnightController::Instance = knight;
                  castle = &s.CreateObject("Castle").AddComponent<CastleController>();

                  GameObject& waves = s.CreateObject("Enemies");
                  // One child and one entry in wages make a level with a single wave, so one
                  // NotifyWageDefeated call is enough to finish it.
                  s.CreateObject("Wave1", &waves).SetActive(false);
                  waves.AddComponent<EnemiesManager>().wages.resize(1);

                  lm = &s.CreateObject("LevelManager").AddComponent<LevelManager>();
                  LevelLinks::Link(*lm);
                  // Each row ties a LevelManager field to a panel's object name and its first
                  // visibility. The names are the keys that Shown() looks up, so renaming one here
                  // means changing the tests too.
                  for (auto [field, name, shown] : {
                           std::tuple{&lm->uiBackground, "UI", true},
                           std::tuple{&lm->pauseBackground, "Pause", false},
                           std::tuple{&lm->imgWin, "Win", false},
                           std::tuple{&lm->btnToKingDom, "WinToKingdom", false},
                           std::tuple{&lm->btnRetry, "Retry", false},
                           std::tuple{&lm->imgLose, "Lose", false},
                           std::tuple{&lm->imgWatchAd, "WatchAdOffer", false},
                           std::tuple{&lm->btnWatchAd, "WatchAd", false},
                           std::tuple{&lm->btnToKingDomUpper, "Upper", false},
                           std::tuple{&lm->btnToKingDomLower, "Lower", false},
                       }) {
                      GameObject& panel = s.CreateObject(name);
                      panel.SetActive(shown);
                      *field = &panel;
                  }

                  GameObject& sound = s.CreateObject("Sound");
                  sm = &sound.AddComponent<SoundManager>();
                  LevelLinks::Link(*sm);
                  sm->musicSource = &s.CreateObject("Music", &sound).AddComponent<eng::AudioSource>();
                  sm->sfxSource = &s.CreateObject("Sfx", &sound).AddComponent<eng::AudioSource>();
                  sm->levelSound = &music;
                  sm->winSound = &win;
                  sm->defeatSound = &defeat;

                  GameObject& ads = s.CreateObject("Ads");
                  ads.AddComponent<InterstitialManager>();
                  LevelLinks::Link(ads.AddComponent<RewardManager>());
                  ads.AddComponent<NetWorkManager>();
              },
              1, level + 1) {
        // One frame lets the components start, so a test body begins with a running level.
        scene.Frame();
    }

    bool Shown(const char* name) const { return scene.Get(name).activeSelf(); }
    // Counts frames, not game time: while the time scale is 0 the frames still pass but the game's
    // clock does not move.
    void Run(float seconds) { scene.RunFrames(Frames(seconds)); }
    void BeatLastWave() { EnemiesManager::Instance->NotifyWageDefeated(); }
    // Deals the full starting health, which fells the castle from whatever health it has left,
    // provided no shield is up.
    void FellCastle() { castle->takeDamage(castle->GetStartHealth()); }
    // The castle falls and the lose panel has laid out its buttons.
    void LoseAndWaitForButtons() {
        FellCastle();
        // Both delays run one after the other, the second from the moment the panel appears. The
        // extra 0.1 s puts the check 6 frames past the deadline.
        Run(LevelManager::kLostPanelDelay + LevelManager::kLoseButtonsDelay + 0.1f);
    }
    KnightInfosController& profile() const { return *KnightInfosController::Instance; }
    // Not the opposite of OnlyWayBack(): before the lose panel lays out its buttons both are
    // false, so a test has to ask for the one it means. The offer comes with the lower kingdom
    // button, its absence with the upper one.
    bool Offered() const {
        return Shown("WatchAdOffer") && Shown("WatchAd") && Shown("Lower") && !Shown("Upper");
    }
    bool OnlyWayBack() const {
        return !Shown("WatchAdOffer") && !Shown("WatchAd") && !Shown("Lower") && Shown("Upper");
    }

    // The clips hold 60 s and 2 s worth of samples at 22050 per second. Two seconds keep the win
    // sound playing when the victory test counts one-shots shortly after the panel opens.
    eng::AudioClip music{"levelSound", 22050, std::vector<std::int16_t>(22050 * 60, 100)};
    eng::AudioClip win{"winSound", 22050, std::vector<std::int16_t>(22050 * 2, 100)};
    eng::AudioClip defeat{"defeatSound", 22050, std::vector<std::int16_t>(22050 * 2, 100)};
    LevelManager* lm = nullptr;
    SoundManager* sm = nullptr;
    KnightController* knight = nullptr;
    CastleController* castle = nullptr;
    // Must stay the last member. Members are initialised in declaration order, so the clips exist
    // and the pointers are already null when the scene's builder assigns them; declared earlier,
    // the scene would have its pointers reset to null afterwards. Destruction runs backwards, so
    // the scene also goes before the clips it plays.
    TestScene scene;
};

class LevelOutcomeTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The time scale is static and outlives the scene. A test that ends paused or under an
        // open ad would otherwise leave the next one with a stopped clock.
        eng::Time::SetTimeScale(1);
        // Any other logged line fails the test, so an unexpected warning shows up even where no
        // expectation looks for it.
        for (const std::string& line : ads.log.lines()) EXPECT_EQ(line, "File not found.");
    }
    // A fixture member, so it is made anew for each test and outlives the Battle objects, which
    // are locals of the test bodies.
    AdsSandbox ads;
};

// Three stars need at least 80 % of the health and two need at least 50 %; below that a win still
// gives one. Damage 20 leaves exactly 80 and keeps three stars, 20.1 drops to two, 51 leaves 49
// and gives one.
TEST_F(LevelOutcomeTest, StarsFollowTheCastlesRemainingHealth) {
    struct Case {
        float damage;  // of 100
        int stars;
    } const cases[] = {
        {0, 3}, {20, 3}, {20.1f, 2}, {50, 2}, {51, 1}, {99.5f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("damage " + std::to_string(c.damage));
        // A better old rating is kept, so without this the 3 stars saved by the first case would
        // hide the lower results of the later ones.
        ads.ForgetSave();
        Battle b;
        ASSERT_FLOAT_EQ(b.castle->GetStartHealth(), 100);
        if (c.damage > 0) b.castle->takeDamage(c.damage);
        EXPECT_EQ(b.lm->GetLevelStars(), c.stars);
        b.lm->ShowWinPanel();
        auto saved = SaveLoadSystem::LoadGame();
        ASSERT_TRUE(saved);
        // Ratings are stored from index 0, so level 6 is entry 5. The value is read back from the
        // save, not from the profile in memory.
        EXPECT_EQ((*saved->levelStars)[5], c.stars);
    }
}

// The next level opens only when the level won is the furthest one open: 12 with mapLevel 12 gives
// 13, while 5 with mapLevel 12 leaves 12. The second ShowWinPanel call finds level 12 already
// behind mapLevel 13.
TEST_F(LevelOutcomeTest, WinningTheFurthestLevelOpensTheNextOnceAndNeverPast75) {
    struct Case {
        int level;
        int mapLevel;
        int expected;
    } const cases[] = {
        {12, 12, 13},
        {5, 12, 12},   // replaying an older level opens nothing
        {75, 75, 75},  // the last level has no next
        {1, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " with mapLevel " + std::to_string(c.mapLevel));
        Battle b(c.level);
        // Set after the scene has started, so it replaces whatever the profile took over from the
        // save of the case before.
        b.profile().mapLevel = c.mapLevel;
        b.lm->ShowWinPanel();
        EXPECT_EQ(b.profile().mapLevel, c.expected);
        auto saved = SaveLoadSystem::LoadGame();
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->mapLevel, c.expected);
        // A second victory report in the same level does not open one more.
        b.lm->ShowWinPanel();
        EXPECT_EQ(b.profile().mapLevel, c.expected);
    }
}

// The saved rating is the larger of old and new. Damage 60 leaves 40 % and earns one star, so an
// old 3 or 2 stands; damage 30 leaves 70 % and lifts an old 1 to 2.
TEST_F(LevelOutcomeTest, ABetterOldRatingStays) {
    struct Case {
        int old;
        float damage;
        int expected;
    } const cases[] = {{3, 60, 3}, {1, 30, 2}, {0, 0, 3}, {2, 60, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE("old rating " + std::to_string(c.old));
        Battle b(9);
        (*b.profile().levelStars)[8] = c.old;
        // Here damage is a percentage, scaled by the real starting health, because the castle has
        // 100 health only below level 8 and this is level 9.
        if (c.damage > 0) b.castle->takeDamage(c.damage * b.castle->GetStartHealth() / 100);
        b.lm->ShowWinPanel();
        EXPECT_EQ((*SaveLoadSystem::LoadGame()->levelStars)[8], c.expected);
    }
}

TEST_F(LevelOutcomeTest, VictoryTimelineFromTheLastWave) {
    for (bool online : {true, false}) {
        SCOPED_TRACE(online ? "interstitial loaded" : "interstitial never loaded");
        ads.online = online;
        Battle b;
        // The sandbox is shared by both rounds of the loop and its count of saves goes on, so the
        // checks compare with this starting value.
        const int savesBefore = profile_test::Flushed(ads.saves);
        b.Run(3);  // the wave is on
        // Pressed on purpose, to show that the win panel lets go of both movement buttons and the
        // knight does not keep walking behind it.
        b.knight->isButtonMoveLeftPressed = true;
        b.knight->isButtonMoveRightPressed = true;
        b.BeatLastWave();
        // The level counts as won at once, but the panel and the save wait for
        // kCompleteLevelDelay. The checks sit 3 frames before and 3 frames after that moment.
        EXPECT_TRUE(b.lm->GetIsWon());
        b.Run(EnemiesManager::kCompleteLevelDelay - 0.05f);
        EXPECT_FALSE(b.Shown("Win"));
        EXPECT_EQ(profile_test::Flushed(ads.saves), savesBefore);

        b.Run(0.1f);
        EXPECT_TRUE(b.Shown("Win"));
        EXPECT_FALSE(b.Shown("UI"));
        EXPECT_EQ(profile_test::Flushed(ads.saves), savesBefore + 1);
        EXPECT_FALSE(b.knight->isButtonMoveLeftPressed);
        EXPECT_FALSE(b.knight->isButtonMoveRightPressed);
        EXPECT_TRUE(b.sm->musicSource->mute());
        EXPECT_EQ(b.sm->sfxSource->playingOneShots(), 1);  // the win sound

        // Pause is ignored once the level is won.
        b.lm->OnButtonPausePressed();
        EXPECT_EQ(eng::Time::timeScale(), 1);
        EXPECT_FALSE(b.Shown("Pause"));

        // The panel opened about 0.05 s ago, so this stops about 0.05 s short of the interstitial
        // and the next 0.1 s steps over it.
        b.Run(LevelManager::kInterstitialDelay - 0.1f);
        EXPECT_EQ(AdsSandbox::panel(), Panel::None);
        b.Run(0.1f);
        EXPECT_EQ(AdsSandbox::panel(), online ? Panel::Interstitial : Panel::None);
        EXPECT_FALSE(b.Shown("WinToKingdom") || b.Shown("Retry"));
        // Offline this reaches 0.05 s before the buttons are due. Online the clock stopped when
        // the interstitial opened, so these frames bring the buttons no closer.
        b.Run(LevelManager::kWinButtonsDelay - LevelManager::kInterstitialDelay - 0.1f);
        EXPECT_FALSE(b.Shown("WinToKingdom") || b.Shown("Retry"));
        if (online) {
            // Game time stands still under the interstitial: the buttons count on from its close.
            EXPECT_EQ(eng::Time::timeScale(), 0);
            b.Run(5);
            EXPECT_FALSE(b.Shown("WinToKingdom") || b.Shown("Retry"));
            AdsSandbox::runtime().ClosePanel();
            // The clock resumes at kInterstitialDelay, so this leads to 0.1 s before the buttons.
            // The last 0.15 s then ends 0.05 s past their time, or 0.1 s past it in the offline
            // round.
            b.Run(LevelManager::kWinButtonsDelay - LevelManager::kInterstitialDelay - 0.1f);
            EXPECT_EQ(eng::Time::timeScale(), 1);
            EXPECT_FALSE(b.Shown("WinToKingdom") || b.Shown("Retry"));
        }
        b.Run(0.15f);
        EXPECT_TRUE(b.Shown("WinToKingdom") && b.Shown("Retry"));
        // The buttons come without another save: the whole victory writes once, when the panel
        // opens.
        EXPECT_EQ(profile_test::Flushed(ads.saves), savesBefore + 1);
    }
}

// The buttons are checked 0.05 s before and after they are due, counted from the panel. Only the
// network decides which of the two layouts appears.
TEST_F(LevelOutcomeTest, LosePanelOffersTheReviveOnlyWithTheNetwork) {
    for (bool online : {true, false}) {
        SCOPED_TRACE(online ? "online" : "offline");
        ads.online = online;
        Battle b;
        b.FellCastle();
        b.Run(LevelManager::kLostPanelDelay + 0.05f);
        EXPECT_TRUE(b.Shown("Lose"));
        b.Run(LevelManager::kLoseButtonsDelay - 0.1f);
        EXPECT_FALSE(b.Shown("Upper") || b.Shown("Lower") || b.Shown("WatchAd"));
        b.Run(0.1f);
        EXPECT_EQ(b.Offered(), online);
        EXPECT_EQ(b.OnlyWayBack(), !online);
    }
}

TEST_F(LevelOutcomeTest, WatchedVideoRevivesTheCastleOnceAndShieldsIt) {
    Battle b;
    b.LoseAndWaitForButtons();
    ASSERT_TRUE(b.Offered());
    ASSERT_TRUE(b.sm->musicSource->mute());
    b.lm->OnButtonWatchAdPressed();
    ASSERT_EQ(AdsSandbox::panel(), Panel::RewardedVideo);
    // The reward comes when the video has run its length, while its panel is still open. The
    // castle is revived at that point and not at the closing, which is tested separately below.
    b.Run(kVideoSeconds + 0.05f);  // the reward arrives

    EXPECT_TRUE(b.lm->GetIsUsedRevive());
    EXPECT_FALSE(b.lm->GetCastleDead());
    EXPECT_FALSE(b.lm->GetKnightDead());
    // A revive restores 60 % of the starting health, here 60 of 100.
    EXPECT_FLOAT_EQ(b.castle->GetHealth(), 60);
    for (const char* panel : {"Lose", "WatchAdOffer", "WatchAd", "Upper", "Lower"})
        EXPECT_FALSE(b.Shown(panel)) << panel;
    EXPECT_FALSE(b.sm->musicSource->mute());

    // The closing after the reward changes nothing on the panel.
    AdsSandbox::runtime().ClosePanel();
    b.scene.Frame();
    EXPECT_FALSE(b.Shown("Upper"));

    // Shielded for 5 s from the reward.
    b.Run(CastleController::kReviveProtectionSeconds - 0.2f);
    // Still a little under 5 s after the reward, so the blow costs nothing. The same blow 0.3 s
    // later falls after the shield has ended and takes 60 down to 50.
    b.castle->takeDamage(10);
    EXPECT_FLOAT_EQ(b.castle->GetHealth(), 60);
    b.Run(0.3f);
    b.castle->takeDamage(10);
    EXPECT_FLOAT_EQ(b.castle->GetHealth(), 50);

    // A second fall: the way back only, though the network and a fresh video are there.
    b.LoseAndWaitForButtons();
    EXPECT_TRUE(b.Shown("Lose"));
    EXPECT_TRUE(b.OnlyWayBack());
    // Proves that the used revive withheld the offer and not a missing video.
    EXPECT_TRUE(AdsSandbox::video().IsLoaded());
}

TEST_F(LevelOutcomeTest, VideoClosedBeforeItsRewardGivesNoRevive) {
    Battle b;
    b.LoseAndWaitForButtons();
    b.lm->OnButtonWatchAdPressed();
    ASSERT_EQ(AdsSandbox::panel(), Panel::RewardedVideo);
    b.Run(kVideoSeconds / 2);
    AdsSandbox::runtime().ClosePanel();
    // Runs on for a full video length, so a reward still scheduled after the early closing would
    // have time to arrive and be noticed.
    b.Run(kVideoSeconds);

    EXPECT_FALSE(b.lm->GetIsUsedRevive());
    EXPECT_TRUE(b.lm->GetCastleDead());
    EXPECT_LE(b.castle->GetHealth(), 0);
    EXPECT_TRUE(b.Shown("Lose"));
    // An abandoned video also ends the offer: the panel falls back to the upper button and cannot
    // be asked again.
    EXPECT_TRUE(b.OnlyWayBack());
    EXPECT_TRUE(b.sm->musicSource->mute());
}

TEST_F(LevelOutcomeTest, ReviveAfterTheLastWaveWinsAtOnceWithoutInterstitial) {
    Battle b;
    b.Run(3);
    b.FellCastle();
    b.BeatLastWave();  // while the castle is down: no victory yet
    // A fallen castle blocks the win, yet the beaten wave is not forgotten. The revive below turns
    // it into a victory.
    EXPECT_FALSE(b.lm->GetIsWon());
    b.Run(LevelManager::kLostPanelDelay + LevelManager::kLoseButtonsDelay + 1);
    EXPECT_FALSE(b.Shown("Win"));
    const int saves = profile_test::Flushed(ads.saves);

    // Called directly in place of watching a video. No frame runs before the checks, so the win
    // panel and the save must both come within this call.
    b.lm->CompleteWatchingVideoReward();
    EXPECT_TRUE(b.Shown("Win"));
    EXPECT_FALSE(b.Shown("Lose"));
    EXPECT_EQ(profile_test::Flushed(ads.saves), saves + 1);
    EXPECT_EQ((*b.profile().levelStars)[5], 2);  // the revived castle stands at 60 %
    EXPECT_EQ(b.profile().mapLevel, 1);          // level 6 was not the furthest open

    b.Run(LevelManager::kWinButtonsDelay + 0.1f);
    EXPECT_TRUE(b.Shown("WinToKingdom") && b.Shown("Retry"));
    // The buttons are due later than the interstitial, so its moment has passed as well.
    EXPECT_EQ(AdsSandbox::panel(), Panel::None);
    // It was there to be shown; the revive alone kept it away.
    InterstitialManager::Instance->ShowAd();
    EXPECT_EQ(AdsSandbox::panel(), Panel::Interstitial);
}

TEST_F(LevelOutcomeTest, ReviveAfterTheKnightsDeathStandsHimUpAndEndsTheCastlesShield) {
    Battle b;
    // He sleeps in this scene, so his statistics are set by hand.
    b.knight->startHealth = b.knight->health = 100;
    // Without defense the blows count in full: 100 kills him, and the later 10 takes exactly 10.
    b.knight->defense = 0;
    b.castle->takeDamage(30);
    b.knight->TakeDamage(100);
    ASSERT_TRUE(b.lm->GetKnightDead());
    // Far longer than the 5 s of a revive shield, so what stops the next blow must be the shield
    // that lasts as long as he is down.
    b.Run(20);
    b.castle->takeDamage(10);
    ASSERT_FLOAT_EQ(b.castle->GetHealth(), 70);  // shielded for good while he is down
    ASSERT_TRUE(b.Offered());

    b.lm->CompleteWatchingVideoReward();
    EXPECT_FALSE(b.lm->GetKnightDead());
    EXPECT_TRUE(b.lm->GetIsUsedRevive());
    EXPECT_FALSE(b.knight->isDead);
    // The knight also returns with 60 % of his starting health.
    EXPECT_FLOAT_EQ(b.knight->health, 60);
    EXPECT_FLOAT_EQ(b.castle->GetHealth(), 70);  // the castle had not fallen: no castle revive
    EXPECT_FALSE(b.Shown("Lose"));

    // Both are shielded for 5 s, then take blows again.
    b.Run(CastleController::kReviveProtectionSeconds - 0.2f);
    // 4.8 s after the revive neither loses health; at 5.1 s both do. This shows that the castle's
    // open-ended shield was replaced by a timed one.
    b.castle->takeDamage(10);
    b.knight->TakeDamage(10);
    EXPECT_FLOAT_EQ(b.castle->GetHealth(), 70);
    EXPECT_FLOAT_EQ(b.knight->health, 60);
    b.Run(0.3f);
    b.castle->takeDamage(10);
    b.knight->TakeDamage(10);
    EXPECT_FLOAT_EQ(b.castle->GetHealth(), 60);
    EXPECT_FLOAT_EQ(b.knight->health, 50);

    // He falls again: no second offer.
    b.knight->TakeDamage(100);
    b.Run(LevelManager::kLostPanelDelay + LevelManager::kLoseButtonsDelay + 0.1f);
    EXPECT_TRUE(b.Shown("Lose"));
    EXPECT_TRUE(b.OnlyWayBack());
}

// Frames run during a pause but scheduled steps do not advance, and resuming continues the
// remaining wait instead of starting it again.
TEST_F(LevelOutcomeTest, PauseHoldsGameTimeAndEveryScheduledStep) {
    Battle b;
    b.FellCastle();
    const int saves = profile_test::Flushed(ads.saves);
    b.Run(1);
    b.lm->OnButtonPausePressed();
    EXPECT_EQ(eng::Time::timeScale(), 0);
    EXPECT_TRUE(b.Shown("Pause"));
    const float gameTime = eng::Time::time();
    b.Run(30);
    EXPECT_FLOAT_EQ(eng::Time::time(), gameTime);
    EXPECT_FALSE(b.Shown("Lose"));

    b.lm->OnButtonResumePressed();
    EXPECT_EQ(eng::Time::timeScale(), 1);
    EXPECT_FALSE(b.Shown("Pause"));
    EXPECT_EQ(profile_test::Flushed(ads.saves), saves);  // a map level saves at its end, not on resume
    // One second passed before the pause, so this stops 0.1 s short of the panel and the following
    // 0.15 s ends 0.05 s after it.
    b.Run(LevelManager::kLostPanelDelay - 1 - 0.1f);
    EXPECT_FALSE(b.Shown("Lose"));
    b.Run(0.15f);
    EXPECT_TRUE(b.Shown("Lose"));

    // The lose panel's own steps wait for the game too.
    b.lm->OnButtonPausePressed();
    b.Run(10);
    EXPECT_FALSE(b.Shown("Upper") || b.Shown("Lower"));
    b.lm->OnButtonResumePressed();
    // The panel had been open for about 0.05 s before the second pause, so a plain
    // kLoseButtonsDelay is enough to pass the deadline.
    b.Run(LevelManager::kLoseButtonsDelay);
    EXPECT_TRUE(b.Offered());
}

TEST_F(LevelOutcomeTest, ResumingInTheKingdomSavesWhatChangedWhilePaused) {
    GameObject* pause = nullptr;
    TestScene t(
        [&](Scene& s) {
            s.CreateObject("Constants").AddComponent<Constants>();
            s.CreateObject("Profile").AddComponent<KnightInfosController>();
            LevelManager& lm = s.CreateObject("LevelManager").AddComponent<LevelManager>();
            pause = &s.CreateObject("Pause");
            pause->SetActive(false);
            lm.pauseBackground = pause;
        },
        1, 1);
    // Starts the components, after which build index 1 has become level 0, the kingdom.
    t.Frame();
    LevelManager& lm = *LevelManager::Instance;
    ASSERT_EQ(lm.level, 0);
    lm.OnButtonPausePressed();
    EXPECT_TRUE(pause->activeSelf());
    KnightInfosController::Instance->musicVolume = 0.2f;  // the slider moved
    // Neither the pause nor the change itself writes anything; the save comes with the resume, and
    // only once.
    EXPECT_EQ(profile_test::Flushed(ads.saves), 0);
    lm.OnButtonResumePressed();
    EXPECT_FALSE(pause->activeSelf());
    EXPECT_EQ(eng::Time::timeScale(), 1);
    EXPECT_EQ(profile_test::Flushed(ads.saves), 1);
    EXPECT_FLOAT_EQ(SaveLoadSystem::LoadGame()->musicVolume, 0.2f);
}

TEST_F(LevelOutcomeTest, ExitFromThePauseGoesToTheKingdomWithoutTheInterstitial) {
    Battle b;
    int kingdomBuilds = 0;
    b.scene.Register(1, "Kingdom", [&](Scene&) { ++kingdomBuilds; });
    // Without this wait the ad might simply not have loaded yet, and finding no panel below would
    // prove nothing.
    b.Run(kLoadSeconds + 0.1f);  // the interstitial is ready
    b.lm->OnButtonPausePressed();
    b.lm->OnButtonExitPressed();
    // The clock is running again before the scene changes, so the kingdom does not start frozen.
    EXPECT_EQ(eng::Time::timeScale(), 1);
    // Released before the kingdom comes in.
    InterstitialManager::Instance->ShowAd();
    EXPECT_EQ(AdsSandbox::panel(), Panel::None);
    // The new scene is built in the next frame, not inside the button call.
    b.scene.Frame();
    EXPECT_EQ(kingdomBuilds, 1);
    EXPECT_EQ(b.scene.scene().buildIndex(), 1);
}

// A level opens if it is not above mapLevel, and its scene is the level plus one: level 5 with
// mapLevel 12 loads scene 6.
TEST_F(LevelOutcomeTest, LevelButtonsLoadOpenLevelsOnly) {
    struct Case {
        int target;
        int mapLevel;
        int expectedScene;  // -1: stays
    } const cases[] = {
        {6, 6, 7},   // retry
        {0, 1, 1},   // the kingdom is always open
        {7, 6, -1},  // locked
        {5, 12, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("to level " + std::to_string(c.target));
        Battle b;
        // Scene 8 is registered too, so locked level 7 stays closed because of the lock and not
        // for want of a scene.
        for (int index : {1, 6, 7, 8}) b.scene.Register(index, "scene", [](Scene&) {});
        b.profile().mapLevel = c.mapLevel;
        GoToLevelScene(c.target);
        b.scene.Frame();
        // A refused request leaves the battle where it was, in scene 7.
        EXPECT_EQ(b.scene.scene().buildIndex(), c.expectedScene < 0 ? 7 : c.expectedScene);
    }
}

TEST_F(LevelOutcomeTest, LeavingTheKingdomReleasesTheBanner) {
    TestScene t(
        [](Scene& s) {
            s.CreateObject("Constants").AddComponent<Constants>();
            s.CreateObject("Profile").AddComponent<KnightInfosController>();
            s.CreateObject("LevelManager").AddComponent<LevelManager>();
            s.CreateObject("Ads").AddComponent<BannerManager>();
        },
        1, 1);
    t.Register(2, "Level1", [](Scene&) {});
    t.RunSeconds(kLoadSeconds + 0.1f);
    ASSERT_EQ(AdsSandbox::runtime().screen().bannerCount, 1);
    // Level 1 is open in a new profile. The banner must be gone as soon as the call returns,
    // before the frame that swaps the scenes.
    GoToLevelScene(1);
    EXPECT_EQ(AdsSandbox::runtime().screen().bannerCount, 0);
    t.Frame();
    EXPECT_EQ(t.scene().buildIndex(), 2);
}

}  // namespace
